// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The presentation file reader under libFuzzer. Any bytes must read, as a document or as a
// refused header; a crash, a hang, a leak or a sanitizer report is a finding. A file that
// reads must also write, and what it writes must read and write again to the same bytes.
#include "client/presentations/document/presentationfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PresFileReadResult read = ReadPresentationBytes(bytes);
    if (read.header.check != PresFileCheck::Ok)
        return 0;

    const bool asTemplate = read.header.kind == PresFileKind::Template;
    const QByteArray first = WritePresentationBytes(read.document, asTemplate, read.itemFiles);
    const PresFileReadResult again = ReadPresentationBytes(first);
    if (again.header.check != PresFileCheck::Ok || !(again.document == read.document)
        || again.itemFiles != read.itemFiles) {
        std::fprintf(stderr, "a written file reads differently\n");
        std::abort();
    }
    if (WritePresentationBytes(again.document, asTemplate, again.itemFiles) != first) {
        std::fprintf(stderr, "a read file writes differently the second time\n");
        std::abort();
    }
    return 0;
}
