// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgimagecopies.h"

#include "studio/model/core/tpgerror.h"
#include "tests/studio/content/raster/rasterfixtures.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

using namespace studio;
using rastertest::Bytes;
using rastertest::NoiseMap;

namespace {

// Checks the copies between TpgColorMap and QImage, the fill and alpha helpers for images, and the
// size limit for decoders. The point that recurs is byte order: a map pixel is B, G, R and, with
// alpha, A in memory, while qRgb and qRgba take red first. The tests are independent of each
// other: each builds its own maps and images, runs one or two copies and compares bytes, pixels or
// the error raised.
bool SameFormat(const TpgColorMap &map, const TpgColorFormat &format)
{
    return SameColorFormat(map.ColorFormat(), format);
}

TEST(TpgImageCopies, ColorMapsRoundTripThroughImagesByteForByte)
{
    struct Case
    {
        const char *name;
        TpgColorFormat format;
        QImage::Format imageFormat;
    };
    const Case cases[] = {
        { "RGB", cfRGB8, QImage::Format_RGB888 },
        { "RGBA", cfRGBA8, QImage::Format_ARGB32 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A 13 pixel RGB row has 39 bytes, which QImage pads to 40; a copy that took the image for
        // one block without padding would shift the rows after the first.
        const TpgColorMap map = NoiseMap(c.format, 13, 7);
        QImage image;
        ColorMapToBitmap(map, image);
        ASSERT_EQ(image.format(), c.imageFormat);
        ASSERT_EQ(image.size(), QSize(13, 7));
        // Starts without a format or size, so both must come from the image.
        TpgColorMap back;
        BitmapToColorMap(image, &back);
        EXPECT_TRUE(SameFormat(back, c.format));
        EXPECT_EQ(Bytes(back), Bytes(map));
    }
}

TEST(TpgImageCopies, MapBytesAreBlueGreenRedAlphaInTheImage)
{
    TpgColorMap rgb;
    rgb.SetColorFormat(cfRGB8);
    rgb.SetSize(1, 1);
    const uint8_t bgr[] = { 0x10, 0x20, 0x30 };
    std::copy(bgr, bgr + 3, rgb.Bits());
    QImage image;
    ColorMapToBitmap(rgb, image);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0x30, 0x20, 0x10));

    TpgColorMap rgba;
    rgba.SetColorFormat(cfRGBA8);
    rgba.SetSize(1, 1);
    const uint8_t bgra[] = { 0x10, 0x20, 0x30, 0x40 };
    std::copy(bgra, bgra + 4, rgba.Bits());
    // The image still holds the RGB pixel from above; the copy has to replace its format as well
    // as its contents.
    ColorMapToBitmap(rgba, image);
    EXPECT_EQ(image.pixel(0, 0), qRgba(0x30, 0x20, 0x10, 0x40));
}

TEST(TpgImageCopies, ImagesOfEveryOtherFormatBecomeRgbMaps)
{
    struct Case
    {
        const char *name;
        QImage::Format format;
        TpgColorFormat expected;
    };
    const Case cases[] = {
        { "RGB888", QImage::Format_RGB888, cfRGB8 },
        { "ARGB32 keeps alpha", QImage::Format_ARGB32, cfRGBA8 },
        { "RGB32", QImage::Format_RGB32, cfRGB8 },
        { "premultiplied", QImage::Format_ARGB32_Premultiplied, cfRGB8 },
        { "grey", QImage::Format_Grayscale8, cfRGB8 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(3, 2, QImage::Format_ARGB32);
        // The colours are opaque, so premultiplying leaves them as they are and a map that drops
        // alpha loses nothing.
        image.fill(qRgba(200, 100, 50, 255));
        // One pixel differs from the fill, so reading the wrong row or column shows.
        image.setPixel(1, 1, qRgba(10, 20, 30, 255));
        image = image.convertToFormat(c.format);
        TpgColorMap map;
        BitmapToColorMap(image, &map);
        ASSERT_TRUE(SameFormat(map, c.expected));
        ASSERT_EQ(map.Width(), 3);
        ASSERT_EQ(map.Height(), 2);
        // Taken after the conversion: for the grey case the expected value is the grey the image
        // now holds, not 10, 20, 30.
        const QRgb expected = image.pixel(1, 1);
        const uint8_t *pixel = map.PixelAddress(1, 1);
        EXPECT_EQ(pixel[0], qBlue(expected));
        EXPECT_EQ(pixel[1], qGreen(expected));
        EXPECT_EQ(pixel[2], qRed(expected));
    }
}

TEST(TpgImageCopies, AlphaBytesOfA32BitImageAreKept)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    // Colour under zero alpha must survive too: 1, 2, 3 with alpha 0 comes out as 3, 2, 1, 0, not
    // as four zeros.
    image.setPixel(0, 0, qRgba(1, 2, 3, 0));
    image.setPixel(1, 0, qRgba(4, 5, 6, 128));
    TpgColorMap map;
    BitmapToColorMap(image, &map);
    EXPECT_EQ(Bytes(map), (std::vector<uint8_t> { 3, 2, 1, 0, 6, 5, 4, 128 }));
}

TEST(TpgImageCopies, NullImagesAndMapsAreLeftAlone)
{
    TpgColorMap map = NoiseMap(cfRGB8, 2, 2);
    BitmapToColorMap(QImage(), &map);
    // With no map to compare, this call only has to return without writing through the null
    // pointer.
    BitmapToColorMap(QImage(2, 2, QImage::Format_RGB888), nullptr);
    BitmapToColorMapAs(QImage(), cfRGBA8, &map, cfRGB8);
    EXPECT_EQ(Bytes(map), Bytes(NoiseMap(cfRGB8, 2, 2)));
}

TEST(TpgImageCopies, OnlyRgbAndRgbaMapsBecomeImages)
{
    const TpgColorFormat refused[] = { TpgColorFormat {}, cfRGBA8Premultiplied, { 1, 0, 0, 0, 0 } };
    for (const TpgColorFormat &format : refused) {
        TpgColorMap map;
        map.SetColorFormat(format);
        map.SetSize(2, 2);
        QImage image;
        try {
            ColorMapToBitmap(map, image);
            // Reached only when the copy did not throw. The try block is there because the message
            // is checked, not just the type.
            ADD_FAILURE() << "format layout " << int(format.layout) << " was accepted";
        } catch (const TpgError &error) {
            EXPECT_STREQ(error.what(), "Unsupported Color Depth");
        }
    }
}

TEST(TpgImageCopies, ConvertingCopyReadsRowsInTheGivenFormat)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(qRgba(200, 100, 50, 128));
    TpgColorMap map;
    // Premultiplying by alpha 128 gives 200 x 128 / 255 = 100, 100 becomes 50 and 50 becomes 25,
    // stored blue first as 25, 50, 100, 128.
    BitmapToColorMapAs(image, cfRGBA8, &map, cfRGBA8Premultiplied);
    ASSERT_TRUE(SameFormat(map, cfRGBA8Premultiplied));
    const uint8_t *pixel = map.PixelAddress(1, 1);
    EXPECT_EQ((std::vector<uint8_t> { pixel, pixel + 4 }),
              (std::vector<uint8_t> { 25, 50, 100, 128 }));

    QImage rgb(2, 2, QImage::Format_RGB888);
    rgb.fill(QColor(200, 100, 50));
    BitmapToColorMapAs(rgb, cfRGB8, &map, cfRGBA8);
    // The address is fetched again because the second copy gave the map another format.
    pixel = map.PixelAddress(0, 0);
    // The 24-bit image holds R, G, B; read as the map's B, G, R they come out swapped.
    EXPECT_EQ((std::vector<uint8_t> { pixel, pixel + 4 }),
              (std::vector<uint8_t> { 200, 100, 50, 255 }));
}

// A source format wider than the image's pixels would read past the end of each row.
TEST(TpgImageCopies, ConvertingCopyRefusesASourceFormatOfAnotherPixelSize)
{
    const QImage image(4, 4, QImage::Format_RGB888);
    TpgColorMap map;
    // A row of four RGB888 pixels has 12 bytes, four RGBA pixels need 16. The reverse, a narrower
    // source format, is refused as well.
    EXPECT_THROW(BitmapToColorMapAs(image, cfRGBA8, &map, cfRGBA8), TpgError);
    EXPECT_THROW(
        BitmapToColorMapAs(image.convertToFormat(QImage::Format_ARGB32), cfRGB8, &map, cfRGB8),
        TpgError);
}

TEST(TpgImageCopies, FillSetsEveryPixelOf24And32BitImagesOnly)
{
    QImage rgb(3, 2, QImage::Format_RGB888);
    // The colour is 0xAARRGGBB; a 24-bit image has no place for the alpha 0x80 and takes only the
    // rest.
    FillBitmap(rgb, 0x80102030);
    EXPECT_EQ(rgb.pixel(2, 1), qRgb(0x10, 0x20, 0x30));
    FillBitmap(rgb, 0xFF404040); // the byte-wise fill of a grey
    EXPECT_EQ(rgb.pixel(2, 1), qRgb(0x40, 0x40, 0x40));

    QImage argb(3, 2, QImage::Format_ARGB32);
    FillBitmap(argb, 0x80102030);
    EXPECT_EQ(argb.pixel(2, 1), 0x80102030u);
    // Alpha becomes 255 minus itself, 0x80 to 0x7F, and the colour bytes stay.
    InvertAlpha(argb);
    EXPECT_EQ(argb.pixel(0, 0), 0x7F102030u);

    // RGB32 also has 32 bits a pixel, yet both helpers leave it alone: the format decides, not the
    // depth.
    QImage other(3, 2, QImage::Format_RGB32);
    other.fill(qRgb(1, 2, 3));
    FillBitmap(other, 0xFF102030);
    InvertAlpha(other);
    EXPECT_EQ(other.pixel(1, 1), qRgb(1, 2, 3));
}

TEST(TpgImageCopies, DecodersRefuseSizesOutsideTheCap)
{
    struct Case
    {
        int64_t width, height;
        bool allowed;
    };
    // The limit itself is allowed and one pixel more is not. The side 1 << 14 is small, but its
    // square, 268435456 pixels, is too many. The last case has a product of 2 to the power 80,
    // which no int64_t holds, so it must be refused without relying on the plain product.
    const Case cases[] = {
        { 1, 1, true },
        { 4000, 3000, true },
        { kMaxRasterPixels, 1, true },
        { kMaxRasterPixels + 1, 1, false },
        { 1 << 14, 1 << 14, false },
        { 0, 10, false },
        { 10, -1, false },
        { int64_t(1) << 40, int64_t(1) << 40, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        if (c.allowed)
            EXPECT_NO_THROW(CheckRasterSize(c.width, c.height));
        else
            EXPECT_THROW(CheckRasterSize(c.width, c.height), TpgError);
    }
}

} // namespace
