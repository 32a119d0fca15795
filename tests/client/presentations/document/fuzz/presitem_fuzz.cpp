// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The item file reader (the current layout) under libFuzzer. Any bytes must read; a crash, a
// hang, a leak or a sanitizer report is a finding, and so is an item that reads differently
// once written, or writes differently the second time.
#include "client/presentations/document/presentationitemfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PresentationItem item = ReadItemBytes(bytes, kCurrentItemLayout).item;
    const QByteArray first = WriteItemBytes(item);
    const PresentationItem again = ReadItemBytes(first, kCurrentItemLayout).item;
    if (!(again == item)) {
        std::fprintf(stderr, "a written item reads differently\n");
        std::abort();
    }
    if (WriteItemBytes(again) != first) {
        std::fprintf(stderr, "a read item writes differently the second time\n");
        std::abort();
    }
    return 0;
}
