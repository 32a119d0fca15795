// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The picture readers under libFuzzer: every registered format reads the input. Any bytes
// must either read into a whole RGB or RGBA map or be refused with a TpgError; a crash, a
// hang, a sanitizer report or another exception is a finding.
#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"

#include <QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace studio;

namespace {

// The registry is looked up by the mime types the studio knows, so a format appears here as
// soon as it registers; one listed under two types is read once.
std::vector<const TpgRasterFormatFactory *> Formats()
{
    RegisterRasterFormats();
    std::vector<const TpgRasterFormatFactory *> formats;
    for (const char *mimeType :
         { "image/bmp", "image/png", "image/gif", "image/jpeg", "image/jpg" }) {
        const TpgRasterFormatFactory *format = FindRasterFormat(mimeType);
        if (format && std::find(formats.begin(), formats.end(), format) == formats.end())
            formats.push_back(format);
    }
    if (formats.empty()) {
        std::fprintf(stderr, "no picture format is registered\n");
        std::abort();
    }
    return formats;
}

void CheckWhole(const TpgColorMap &map)
{
    const bool colorFormat
        = SameColorFormat(map.ColorFormat(), cfRGB8) || SameColorFormat(map.ColorFormat(), cfRGBA8);
    if (!colorFormat || map.ByteSize() != map.PixelCount() * map.BytesPerPixel()) {
        std::fprintf(stderr, "a picture read into a map of another format or size\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<const TpgRasterFormatFactory *> formats = Formats();

    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const TpgRasterFormatFactory *format : formats) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        TpgColorMap map;
        try {
            LoadBitmapFromStream(buffer, map, format);
        } catch (const TpgError &) {
            continue;
        }
        CheckWhole(map);
    }
    return 0;
}
