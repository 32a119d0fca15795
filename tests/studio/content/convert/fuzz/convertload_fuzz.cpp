// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The PSD and TIFF readers under libFuzzer: both read every input, once within the studio's
// bound and once within a bound of a few pixels, so the shrinking runs on small inputs too.
// Any bytes must either read into a whole RGBA map within the bound or be refused with a
// TpgError; a crash, a hang, a sanitizer report or another exception is a finding.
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

// A bound small enough that most inputs that read are shrunk.
constexpr int64_t kSmallBound = 16;

void CheckWhole(const TpgColorMap &map, int64_t maxPixels)
{
    if (!SameColorFormat(map.ColorFormat(), cfRGBA8) || map.IsEmpty()
        || map.ByteSize() != map.PixelCount() * 4) {
        std::fprintf(stderr, "a picture read into a map of another format or size\n");
        std::abort();
    }
    if (map.PixelCount() > maxPixels) {
        std::fprintf(stderr, "a picture read beyond its bound\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (auto read : { &ReadPsd, &ReadTiff }) {
        for (const int64_t maxPixels : { kMaxShownPixels, kSmallBound }) {
            TpgColorMap map;
            try {
                read(bytes, map, maxPixels, {});
            } catch (const TpgError &) {
                continue;
            }
            CheckWhole(map, maxPixels);
        }
    }
    return 0;
}
