// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The catalog-picture container's reader under libFuzzer. Any bytes must unpack or be left as
// they are; a crash or a sanitizer report is a finding, and so is a refused stream that was
// changed, or an unpacked picture that does not pack back to the stream it came from.
#include "common/tvpcontainer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray stream = input;
    if (!Tvp::unpack(stream)) {
        if (stream != input) {
            std::fprintf(stderr, "a refused stream was changed\n");
            std::abort();
        }
        return 0;
    }
    if (Tvp::pack(stream) != input) {
        std::fprintf(stderr, "an unpacked picture packs to other bytes\n");
        std::abort();
    }
    return 0;
}
