// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgimagecopies.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"

#include <QImage>
#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace studio {

namespace {

// Moves pixels between QImage and TpgColorMap a row at a time, and recolours images in place. The
// converters first check what they are given, then size the destination, then run a row copier or
// ConvertPixels on each line. CheckRasterSize stands apart and merely tests a size.
constexpr bool kLittleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

// A QImage row of 0xAARRGGBB values to the map's little-endian bytes, and back.
void copyArgbRow(const uint8_t *source, int width, uint8_t *destination)
{
    // Low byte first, 0x80FF0000 lies as 00 00 FF 80, already the map's blue, green, red, alpha;
    // so the row is copied whole.
    if constexpr (kLittleEndian) {
        std::memcpy(destination, source, size_t(width) * 4);
    } else {
        for (int x = 0; x < width; ++x)
            qToLittleEndian<uint32_t>(reinterpret_cast<const uint32_t *>(source)[x],
                                      destination + 4 * x);
    }
}

void copyArgbRowBack(const uint8_t *source, int width, uint8_t *destination)
{
    if constexpr (kLittleEndian) {
        std::memcpy(destination, source, size_t(width) * 4);
    } else {
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t *>(destination)[x]
                = qFromLittleEndian<uint32_t>(source + 4 * x);
    }
}

// R, G, B to B, G, R (its own inverse).
void swapRgbRow(const uint8_t *source, int width, uint8_t *destination)
{
    for (int x = 0; x < width; ++x, source += 3, destination += 3) {
        const uint8_t first = source[0];
        destination[0] = source[2];
        destination[1] = source[1];
        destination[2] = first;
    }
}

void sizeMap(TpgColorMap &map, const TpgColorFormat &format, int width, int height)
{
    map.SetColorFormat(format);
    map.SetSize(width, height);
}

} // namespace

void FillBitmap(QImage &image, uint32_t color)
{
    if (image.width() == 0 || image.height() == 0)
        return;
    const int width = image.width();
    const uint8_t red = uint8_t(color >> 16), green = uint8_t(color >> 8), blue = uint8_t(color);
    if (image.format() == QImage::Format_RGB888) {
        for (int y = 0; y < image.height(); ++y) {
            uint8_t *row = image.scanLine(y);
            if (red == green && green == blue) {
                std::memset(row, red, size_t(width) * 3);
                continue;
            }
            for (int x = 0; x < width; ++x, row += 3) {
                row[0] = red;
                row[1] = green;
                row[2] = blue;
            }
        }
    } else if (image.format() == QImage::Format_ARGB32) {
        image.fill(color);
    }
}

void InvertAlpha(QImage &image)
{
    if (image.format() != QImage::Format_ARGB32)
        return;
    // scanLine detaches an image that shares its pixels, so other copies keep their alpha.
    for (int y = 0; y < image.height(); ++y) {
        // Flipping the eight alpha bits gives 255 minus the value: 0x40 becomes 0xBF. The colour
        // bits stay.
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] ^= 0xFF000000u;
    }
}

void BitmapToColorMap(const QImage &image, TpgColorMap *map)
{
    if (image.isNull() || !map)
        return;
    const int width = image.width();
    if (image.format() == QImage::Format_ARGB32) {
        sizeMap(*map, cfRGBA8, width, image.height());
        for (int y = 0; y < image.height(); ++y)
            copyArgbRow(image.constScanLine(y), width, map->ScanLine(y));
        return;
    }
    if (image.format() != QImage::Format_RGB888) {
        // The converted image is RGB888, so this calls itself once at most; if the conversion
        // gives a null image, the check at the top leaves the map as it was.
        BitmapToColorMap(image.convertToFormat(QImage::Format_RGB888), map);
        return;
    }
    sizeMap(*map, cfRGB8, width, image.height());
    for (int y = 0; y < image.height(); ++y)
        swapRgbRow(image.constScanLine(y), width, map->ScanLine(y));
}

void BitmapToColorMapAs(const QImage &image, const TpgColorFormat &sourceFormat, TpgColorMap *map,
                        const TpgColorFormat &targetFormat)
{
    if (image.isNull() || !map)
        return;
    // Tested before sizeMap, so a refused image leaves the map unchanged. A 4-byte format asks for
    // a depth of 32; an image of 1 bit per pixel matches no format.
    if (BytesPerPixel(sourceFormat) * 8 != image.depth())
        throw TpgError("Unsupported Color Depth");
    sizeMap(*map, targetFormat, image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        ConvertPixels(sourceFormat, targetFormat, image.constScanLine(y), image.width(),
                      map->ScanLine(y));
}

void ColorMapToBitmap(const TpgColorMap &map, QImage &image)
{
    const bool rgb = SameColorFormat(map.ColorFormat(), cfRGB8);
    if (!rgb && !SameColorFormat(map.ColorFormat(), cfRGBA8))
        throw TpgError("Unsupported Color Depth");
    // An empty map gives a null image, not an error, but only in one of the two formats, as the
    // format is tested first.
    if (map.IsEmpty()) {
        image = QImage();
        return;
    }
    // QImage pads rows to 4 bytes, so 5 RGB pixels take 16 bytes rather than 15; hence the copy
    // row by row through scanLine.
    image = QImage(map.Width(), map.Height(), rgb ? QImage::Format_RGB888 : QImage::Format_ARGB32);
    if (image.isNull())
        throw TpgError("Out of memory");
    for (int y = 0; y < map.Height(); ++y) {
        if (rgb)
            swapRgbRow(map.ScanLine(y), map.Width(), image.scanLine(y));
        else
            copyArgbRowBack(map.ScanLine(y), map.Width(), image.scanLine(y));
    }
}

void CheckRasterSize(int64_t width, int64_t height)
{
    // Each side is tested alone before the product: two sides of at most 2^27 multiply to at most
    // 2^54, which fits in 64 bits. 16384 x 8192 is exactly the limit and passes.
    if (width <= 0 || height <= 0 || width > kMaxRasterPixels || height > kMaxRasterPixels
        || width * height > kMaxRasterPixels)
        throw TpgError("Could not read file");
}

} // namespace studio
