// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgrasterpng.h"

#include "studio/model/core/tpgerror.h"
#include "tests/studio/content/raster/rasterfixtures.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace studio;
using namespace rastertest;

namespace {

// Reads PNGs written by Qt, by TpgRasterPng and by the interlacing fixture, and compares the
// resulting maps with Qt's reader or with known bytes. The header bytes of the fixtures are
// checked first, so a case cannot quietly test another kind of PNG. The refusal tests rewrite the
// size in the IHDR chunk and then its checksum, in that order, since the checksum covers the size.
QByteArray QtPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The IHDR chunk's colour type and bit depth tell what kind of PNG a fixture really is.
int ColorType(const QByteArray &png)
{
    return uint8_t(png[25]);
}

int BitDepth(const QByteArray &png)
{
    // The signature takes 8 bytes, the chunk's length and type 4 each, so the IHDR data starts at
    // 16: width at 16, height at 20, bit depth at 24 and colour type at 25.
    return uint8_t(png[24]);
}

// Column 0 is fully transparent, column 1 half transparent and the others opaque, so one picture
// covers the three kinds of alpha.
QImage Source()
{
    QImage image(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y,
                           qRgba(x * 60, y * 120, 200 - x * 40,
                                 x == 0       ? 0
                                     : x == 1 ? 128
                                              : 255));
    return image;
}

QImage Palette()
{
    QImage image(3, 2, QImage::Format_Indexed8);
    // Entry 1 is green but fully transparent, and entry 2 is half-transparent blue. The index (x +
    // y) % 3 puts every entry into both rows.
    image.setColorTable({ qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 0), qRgba(0, 0, 255, 128) });
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, uint((x + y) % 3));
    return image;
}

// Every kind of PNG reads as RGBA with the colours and transparency Qt's own reader sees.
TEST(TpgRasterPng, EveryKindOfPictureReadsAsRgbaWithItsTransparency)
{
    struct Case
    {
        const char *name;
        QImage image;
        int colorType;
        int bitDepth;
    };
    const Case cases[] = {
        { "palette with transparency", Palette(), 3, 8 },
        { "two-colour palette", Source().convertToFormat(QImage::Format_Mono), 3, 1 },
        { "grey", Source().convertToFormat(QImage::Format_Grayscale8), 0, 8 },
        { "16-bit grey", Source().convertToFormat(QImage::Format_Grayscale16), 0, 16 },
        { "RGB", Source().convertToFormat(QImage::Format_RGB32), 2, 8 },
        { "RGBA", Source(), 6, 8 },
        { "16-bit RGBA", Source().convertToFormat(QImage::Format_RGBA64), 6, 16 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray png = QtPng(c.image);
        ASSERT_EQ(ColorType(png), c.colorType);
        ASSERT_EQ(BitDepth(png), c.bitDepth);
        const TpgColorMap map = Decode(TpgRasterPng(), png);
        ASSERT_TRUE(SameColorFormat(map.ColorFormat(), cfRGBA8));
        // ARGB32 is not premultiplied and has 8 bits a channel, so the 16-bit cases can be
        // compared with the map byte for byte.
        const QImage expected = QImage::fromData(png).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(map.Width(), expected.width());
        ASSERT_EQ(map.Height(), expected.height());
        for (int y = 0; y < map.Height(); ++y)
            for (int x = 0; x < map.Width(); ++x) {
                const uint8_t *pixel = map.PixelAddress(x, y);
                const QRgb want = expected.pixel(x, y);
                EXPECT_EQ(pixel[3], qAlpha(want)) << x << "," << y;
                // The colour under a fully transparent pixel cannot be seen, so the two readers
                // may differ there.
                if (qAlpha(want) == 0)
                    continue;
                // One step of difference leaves room for rounding when 16-bit channels are reduced
                // to 8 bits.
                EXPECT_LE(std::abs(pixel[2] - qRed(want)), 1) << x << "," << y;
                EXPECT_LE(std::abs(pixel[1] - qGreen(want)), 1) << x << "," << y;
                EXPECT_LE(std::abs(pixel[0] - qBlue(want)), 1) << x << "," << y;
            }
    }
}

TEST(TpgRasterPng, PalettePicturesKeepTheTransparencyOfTheirEntries)
{
    const TpgColorMap map = Decode(TpgRasterPng(), QtPng(Palette()));
    // Pixels are blue, green, red, alpha. The second row starts at index 1, so its first pixel is
    // 0, 255, 0, 0: the transparent entry keeps its green.
    EXPECT_EQ(Bytes(map),
              (std::vector<uint8_t> { 0, 0,   255, 255, 0,   255, 0, 0,   255, 0, 0,   128,
                                      0, 255, 0,   0,   255, 0,   0, 128, 0,   0, 255, 255 }));
}

TEST(TpgRasterPng, RgbMapsAreWrittenWithoutAlphaAndRgbaMapsWithIt)
{
    const QByteArray rgb = Encode(TpgRasterPng(), NoiseMap(cfRGB8, 4, 4));
    const QByteArray rgba = Encode(TpgRasterPng(), NoiseMap(cfRGBA8, 4, 4));
    // In a PNG header, colour type 2 is RGB and 6 is RGB with alpha.
    EXPECT_EQ(ColorType(rgb), 2);
    EXPECT_EQ(ColorType(rgba), 6);
    const QImage seen = QImage::fromData(rgba, "PNG").convertToFormat(QImage::Format_ARGB32);
    const TpgColorMap map = NoiseMap(cfRGBA8, 4, 4);
    const uint8_t *pixel = map.PixelAddress(2, 3);
    EXPECT_EQ(seen.pixel(2, 3), qRgba(pixel[2], pixel[1], pixel[0], pixel[3]));
}

TEST(TpgRasterPng, InterlacedPicturesReadWhole)
{
    // Neither 13 nor 11 is a multiple of 8, so the interlacing passes end in incomplete 8 x 8
    // cells.
    const TpgColorMap map = NoiseMap(cfRGBA8, 13, 11);
    const QByteArray png = InterlacedPng(map);
    ASSERT_EQ(uint8_t(png[28]), 1); // Adam7
    EXPECT_EQ(Bytes(Decode(TpgRasterPng(), png)), Bytes(map));
    EXPECT_EQ(ReadError(TpgRasterPng(), png.left(png.size() / 2)), "Could not read file");
}

// A picture announced far larger than the cap is refused from its header alone.
TEST(TpgRasterPng, HugeDimensionsInTheHeaderAreRefused)
{
    // 0x7FFFFFFF is the largest side PNG allows; squared and taken three bytes a pixel, it no
    // longer fits a signed 64-bit number.
    for (uint32_t side : { 50000u, 1000000u, 0x7FFFFFFFu }) {
        QByteArray png = Encode(TpgRasterPng(), NoiseMap(cfRGB8, 4, 4));
        qToBigEndian(side, png.data() + 16);
        qToBigEndian(side, png.data() + 20);
        // The checksum covers the 4 type bytes and 13 data bytes from offset 12 and is stored at
        // 29. Left stale, it would be a reason of its own to refuse the file.
        qToBigEndian(PngCrc(png.mid(12, 17)), png.data() + 29);
        EXPECT_EQ(ReadError(TpgRasterPng(), png), "Could not read file") << side;
    }
}

// Within the cap, but its few bytes of image data cannot hold the picture: refused before the
// map is made for it, so the map is as it was.
TEST(TpgRasterPng, AHeaderItsImageDataCannotFillIsRefusedUpFront)
{
    QByteArray png = Encode(TpgRasterPng(), NoiseMap(cfRGBA8, 4, 4));
    // 10000 x 10000 RGBA pixels are 400 MB, and deflate shrinks data by about 1032 to 1 at best,
    // so an honest file would need several hundred kilobytes.
    qToBigEndian<uint32_t>(10000, png.data() + 16);
    qToBigEndian<uint32_t>(10000, png.data() + 20);
    qToBigEndian(PngCrc(png.mid(12, 17)), png.data() + 29);
    TpgColorMap map = NoiseMap(cfRGB8, 3, 3);
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(TpgRasterPng().LoadFromStream(buffer, map), TpgError);
    EXPECT_EQ(map.Width(), 3);
    EXPECT_EQ(Bytes(map), Bytes(NoiseMap(cfRGB8, 3, 3)));
}

} // namespace
