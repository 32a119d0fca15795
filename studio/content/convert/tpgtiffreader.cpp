// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/convert/tpgtiffreader.h"

#include "studio/content/convert/tpgrowshrinker.h"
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

// The most pixels decoded at once: the rows of whole strips or tiles, so each is decoded once.
// A file whose one strip holds more is refused.
constexpr int64_t kMaxBandPixels = int64_t(1) << 24;

// The most samples a pixel may have: colour, alpha and a generous number of extra channels.
// libtiff sizes its buffers by the samples a file declares, so a few bytes declaring tens of
// thousands make every row megabytes to clear.
constexpr uint16_t kMaxSamplesPerPixel = 64;

// The file's orientations that libtiff turns upside down to give rows from the top: it does so
// within each band it is asked for, so such a file is read from its last band up.
bool flippedVertically(uint16_t orientation)
{
    return orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_BOTLEFT
        || orientation == ORIENTATION_RIGHTBOT || orientation == ORIENTATION_LEFTBOT;
}

// libtiff's pixel is R, G, B, A from the low byte up, its colours multiplied by the alpha
// (also for a file that stores them unmultiplied); the map's bytes are B, G, R, A, not
// multiplied. Turned over in place.
void toStraightBgra(uint32_t *pixels, int64_t count)
{
    const auto unmultiply = [](uint32_t colour, uint32_t alpha) {
        return alpha == 0 ? uint8_t(0)
                          : uint8_t(std::min<uint32_t>(255, (colour * 255 + alpha / 2) / alpha));
    };
    auto *out = reinterpret_cast<uint8_t *>(pixels);
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t pixel = pixels[i];
        const uint32_t alpha = TIFFGetA(pixel);
        if (alpha == 255) {
            // Most pictures are opaque throughout: nothing to divide.
            out[i * 4 + 0] = uint8_t(TIFFGetB(pixel));
            out[i * 4 + 1] = uint8_t(TIFFGetG(pixel));
            out[i * 4 + 2] = uint8_t(TIFFGetR(pixel));
            out[i * 4 + 3] = 255;
            continue;
        }
        out[i * 4 + 0] = unmultiply(TIFFGetB(pixel), alpha);
        out[i * 4 + 1] = unmultiply(TIFFGetG(pixel), alpha);
        out[i * 4 + 2] = unmultiply(TIFFGetR(pixel), alpha);
        out[i * 4 + 3] = uint8_t(alpha);
    }
}

struct RgbaImageEnd
{
    void operator()(TIFFRGBAImage *image) const { TIFFRGBAImageEnd(image); }
};

} // namespace

void ReadTiff(const QByteArray &data, TpgColorMap &map, int64_t maxPixels,
              const TpgProgress &progress)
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
    uint16_t samples = 0;
    if (!TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples)
        || samples > kMaxSamplesPerPixel)
        fail();
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tiff.get(), message))
        fail();
    uint32_t bandRows = 0;
    if (TIFFIsTiled(tiff.get()) ? !TIFFGetField(tiff.get(), TIFFTAG_TILELENGTH, &bandRows)
                                : !TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ROWSPERSTRIP, &bandRows))
        fail();
    bandRows = std::clamp<uint32_t>(bandRows, 1, height);
    if (int64_t(width) * bandRows > kMaxBandPixels)
        fail();

    TIFFRGBAImage image {};
    if (!TIFFRGBAImageBegin(&image, tiff.get(), 1, message))
        fail();
    const std::unique_ptr<TIFFRGBAImage, RgbaImageEnd> end(&image);
    image.req_orientation = ORIENTATION_TOPLEFT;
    const bool flipped = flippedVertically(image.orientation);

    TpgColorMap result;
    TpgRowShrinker shrinker(result, width, height, ShrinkFactor(width, height, maxPixels));
    std::vector<uint32_t> band(size_t(width) * bandRows);
    const uint32_t bands = (height + bandRows - 1) / bandRows;
    for (uint32_t i = 0; i < bands; ++i) {
        ReportProgress(progress, int64_t(i) * bandRows, height);
        const uint32_t first = (flipped ? bands - 1 - i : i) * bandRows;
        const uint32_t rows = std::min(bandRows, height - first);
        image.row_offset = int(first);
        image.col_offset = 0;
        if (!TIFFRGBAImageGet(&image, band.data(), width, rows))
            fail();
        toStraightBgra(band.data(), int64_t(width) * rows);
        for (uint32_t row = 0; row < rows; ++row)
            shrinker.AddRow(reinterpret_cast<const uint8_t *>(band.data() + size_t(row) * width));
    }
    ReportProgress(progress, height, height);
    map.Assign(result);
    map.Changed();
}

} // namespace studio
