// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/convert/tpgtiffreader.h"

#include "studio/content/raster/tpgimagecopies.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"

#include <QByteArray>

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace studio {

namespace {

[[noreturn]] void fail()
{
    throw TpgError("Could not read file");
}

// The file as libtiff's client stream: reads only, bounded by the bytes held.
struct MemoryStream
{
    const char *data;
    toff_t size;
    toff_t pos = 0;
};

tmsize_t readStream(thandle_t handle, void *buffer, tmsize_t count)
{
    auto *s = static_cast<MemoryStream *>(handle);
    if (count < 0)
        return -1;
    const toff_t left = s->pos < s->size ? s->size - s->pos : 0;
    const toff_t n = std::min<toff_t>(toff_t(count), left);
    if (n > 0)
        std::memcpy(buffer, s->data + s->pos, size_t(n));
    s->pos += n;
    return tmsize_t(n);
}

tmsize_t writeStream(thandle_t, void *, tmsize_t)
{
    return -1;
}

toff_t seekStream(thandle_t handle, toff_t offset, int whence)
{
    auto *s = static_cast<MemoryStream *>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = s->pos;
    else if (whence == SEEK_END)
        base = s->size;
    // Offsets arrive unsigned; a negative one wraps round and is refused as past any file.
    const toff_t target = base + offset;
    if (target < base && int64_t(offset) >= 0)
        return toff_t(-1);
    if (int64_t(target) < 0)
        return toff_t(-1);
    s->pos = target;
    return s->pos;
}

int closeStream(thandle_t)
{
    return 0;
}

toff_t sizeStream(thandle_t handle)
{
    return static_cast<MemoryStream *>(handle)->size;
}

int mapStream(thandle_t, void **, toff_t *)
{
    return 0;
}

void unmapStream(thandle_t, void *, toff_t) { }

// libtiff reports through handlers that print to stderr; a failed read is told by its return
// values, so the reports are dropped.
int quietHandler(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

struct TiffCloser
{
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};

} // namespace

void ReadTiff(const QByteArray &data, TpgColorMap &map)
{
    MemoryStream stream { data.constData(), toff_t(data.size()) };
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, quietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quietHandler, nullptr);
    std::unique_ptr<TIFF, TiffCloser> tiff(
        TIFFClientOpenExt("memory", "rm", &stream, readStream, writeStream, seekStream, closeStream,
                          sizeStream, mapStream, unmapStream, options));
    TIFFOpenOptionsFree(options);
    if (!tiff)
        fail();

    uint32_t width = 0;
    uint32_t height = 0;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width)
        || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height))
        fail();
    CheckRasterSize(width, height);
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tiff.get(), message))
        fail();

    std::vector<uint32_t> pixels(size_t(width) * height);
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, pixels.data(), ORIENTATION_TOPLEFT,
                                   1))
        fail();

    TpgColorMap result;
    result.SetColorFormat(cfRGBA8);
    result.SetSize(int(width), int(height));
    // libtiff's pixel is R, G, B, A from the low byte up, its colours multiplied by the alpha
    // (also for a file that stores them unmultiplied); the map's bytes are B, G, R, A, not
    // multiplied.
    const auto unmultiply = [](uint32_t colour, uint32_t alpha) {
        return alpha == 0 ? uint8_t(0)
                          : uint8_t(std::min<uint32_t>(255, (colour * 255 + alpha / 2) / alpha));
    };
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t *out = result.ScanLine(int(y));
        const uint32_t *in = pixels.data() + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t alpha = TIFFGetA(in[x]);
            out[x * 4 + 0] = unmultiply(TIFFGetB(in[x]), alpha);
            out[x * 4 + 1] = unmultiply(TIFFGetG(in[x]), alpha);
            out[x * 4 + 2] = unmultiply(TIFFGetR(in[x]), alpha);
            out[x * 4 + 3] = uint8_t(alpha);
        }
    }
    map.Assign(result);
    map.Changed();
}

} // namespace studio
