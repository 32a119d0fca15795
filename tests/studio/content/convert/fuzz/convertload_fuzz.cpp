// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The PSD and TIFF readers under libFuzzer: both read every input. Any bytes must either read
// into a whole RGBA map or be refused with a TpgError; a crash, a hang, a sanitizer report or
// another exception is a finding.
#include "studio/content/convert/tpgpsdreader.h"
#include "studio/content/convert/tpgtiffreader.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace studio;

namespace {

void CheckWhole(const TpgColorMap &map)
{
    if (!SameColorFormat(map.ColorFormat(), cfRGBA8) || map.IsEmpty()
        || map.ByteSize() != map.PixelCount() * 4) {
        std::fprintf(stderr, "a picture read into a map of another format or size\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (auto read : { &ReadPsd, &ReadTiff }) {
        TpgColorMap map;
        try {
            read(bytes, map);
        } catch (const TpgError &) {
            continue;
        }
        CheckWhole(map);
    }
    return 0;
}
