// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgrasterjpg.h"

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

// Encodes maps as JPEG and decodes picture bytes through TpgRasterJpg, checking colours, accepted
// picture kinds and refusals. JpegAt sets the quality first, because the format is then moved into
// Encode. Decoded maps are expected as cfRGB8 with blue first, and colours are compared with a
// small tolerance because JPEG is lossy. The dimension tests overwrite two header fields of a
// well-formed file, so those fields are the reason for the refusal.
QByteArray JpegAt(int quality, const TpgColorMap &map)
{
    TpgRasterJpg format;
    format.SetQuality(quality);
    return Encode(std::move(format), map);
}

TEST(TpgRasterJpg, HigherQualityWritesMoreBytes)
{
    const TpgColorMap map = NoiseMap(cfRGB8, 64, 48);
    EXPECT_GT(JpegAt(95, map).size(), JpegAt(10, map).size());
    // Out-of-range qualities are held to the scale rather than refused.
    EXPECT_EQ(JpegAt(400, map), JpegAt(100, map));
    EXPECT_EQ(JpegAt(-5, map), JpegAt(0, map));
}

TEST(TpgRasterJpg, ColoursComeBackInTheirChannels)
{
    struct Case
    {
        const char *name;
        TpgColorFormat format;
    };
    for (const Case &c : { Case { "RGB", cfRGB8 }, Case { "RGBA, alpha dropped", cfRGBA8 } }) {
        SCOPED_TRACE(c.name);
        TpgColorMap map;
        map.SetColorFormat(c.format);
        map.SetSize(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                uint8_t *pixel = map.PixelAddress(x, y);
                pixel[0] = 30; // blue
                pixel[1] = 120; // green
                pixel[2] = 220; // red
                // Only the RGBA case has a fourth byte to write. The low alpha of 7 would show up
                // if it were multiplied into the colours: red 220 would come back as about 6.
                if (c.format.layout == 3)
                    pixel[3] = 7;
            }
        const TpgColorMap back = Decode(TpgRasterJpg(), JpegAt(95, map));
        ASSERT_TRUE(SameColorFormat(back.ColorFormat(), cfRGB8));
        const uint8_t *pixel = back.PixelAddress(8, 8);
        // The three values lie at least 90 apart, so swapped channels cannot pass within a
        // tolerance of 3.
        EXPECT_LE(std::abs(pixel[0] - 30), 3);
        EXPECT_LE(std::abs(pixel[1] - 120), 3);
        EXPECT_LE(std::abs(pixel[2] - 220), 3);
    }
}

TEST(TpgRasterJpg, GreyPicturesReadAsRgb)
{
    // Qt stores this format as a one-component JPEG, so the reader has to spread the single value
    // over three channels.
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(QColor(90, 90, 90));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(grey.save(&buffer, "JPEG", 100));
    const TpgColorMap map = Decode(TpgRasterJpg(), jpeg);
    ASSERT_TRUE(SameColorFormat(map.ColorFormat(), cfRGB8));
    const uint8_t *pixel = map.PixelAddress(4, 4);
    for (int c = 0; c < 3; ++c)
        EXPECT_LE(std::abs(pixel[c] - 90), 2);
}

TEST(TpgRasterJpg, CmykPicturesReadAsRgbWithAdobesInversion)
{
    // The inks are in the order C, M, Y, K, and a channel is (255 - ink) * (255 - K) / 255. Red
    // has C 0 and K 0, giving 255; the dark grey has only K 155, giving 100 in each channel.
    const uint8_t redInks[] = { 0, 255, 255, 0 };
    const uint8_t redInksInverted[] = { 255, 0, 0, 255 };
    const uint8_t darkGreyInks[] = { 0, 0, 0, 155 };
    struct Case
    {
        const char *name;
        const uint8_t *stored;
        bool adobe;
        int red, green, blue;
    };
    const Case cases[] = {
        { "plain red", redInks, false, 255, 0, 0 },
        { "Adobe red", redInksInverted, true, 255, 0, 0 },
        { "plain dark grey", darkGreyInks, false, 100, 100, 100 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TpgColorMap map = Decode(TpgRasterJpg(), CmykJpeg(16, 8, c.stored, c.adobe));
        ASSERT_TRUE(SameColorFormat(map.ColorFormat(), cfRGB8));
        ASSERT_EQ(map.Width(), 16);
        const uint8_t *pixel = map.PixelAddress(5, 5);
        EXPECT_LE(std::abs(pixel[2] - c.red), 3);
        EXPECT_LE(std::abs(pixel[1] - c.green), 3);
        EXPECT_LE(std::abs(pixel[0] - c.blue), 3);
    }
}

// Each scan is decoded over the whole picture, so a crafted file of many thousand scans keeps
// the reader busy for as long as its author likes: the read stops at a bound no real picture
// reaches.
TEST(TpgRasterJpg, AbsurdNumbersOfScansAreRefused)
{
    const TpgColorMap grey = Decode(TpgRasterJpg(), ManyScanJpeg(false)); // 704 scans
    EXPECT_EQ(grey.Width(), 16);
    // 2112 is three times 704, so the bound lies between a count that must still read and one that
    // must not.
    EXPECT_EQ(ReadError(TpgRasterJpg(), ManyScanJpeg(true)), "Could not read file"); // 2112
}

// A mime type that says JPEG over another picture still reads it.
TEST(TpgRasterJpg, OtherPictureFormatsAreReadAsWell)
{
    const TpgColorMap rgba = NoiseMap(cfRGBA8, 6, 5);
    const TpgColorMap map = Decode(TpgRasterJpg(), Encode(TpgRasterPng(), rgba));
    ASSERT_TRUE(SameColorFormat(map.ColorFormat(), cfRGB8));
    ASSERT_EQ(map.Width(), 6);
    ASSERT_EQ(map.Height(), 5);
    EXPECT_EQ(ReadError(TpgRasterJpg(), "neither a JPEG nor anything else"), "Could not read file");
}

// The frame header's dimensions are checked before libjpeg allocates for them.
TEST(TpgRasterJpg, HugeDimensionsInTheFrameHeaderAreRefused)
{
    QByteArray jpeg = JpegAt(90, NoiseMap(cfRGB8, 16, 16));
    // FF C0 starts a baseline frame header: two marker bytes, two of length, one of precision,
    // then the height at +5 and the width at +7, both big-endian.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    // libjpeg itself takes sides up to 65500, so 65000 is left for the reader's own check to
    // refuse.
    qToBigEndian<uint16_t>(65000, jpeg.data() + frame + 5);
    qToBigEndian<uint16_t>(65000, jpeg.data() + frame + 7);
    EXPECT_EQ(ReadError(TpgRasterJpg(), jpeg), "Could not read file");
}

// Within the cap, but far too few bytes for its blocks: refused before the map is made for it.
TEST(TpgRasterJpg, AFrameItsDataCannotFillIsRefusedUpFront)
{
    QByteArray jpeg = JpegAt(90, NoiseMap(cfRGB8, 16, 16));
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    // 8000 x 8000 needs 1000 x 1000 blocks of 8 x 8 for a full-size component, while the data was
    // written for 16 x 16 pixels.
    qToBigEndian<uint16_t>(8000, jpeg.data() + frame + 5);
    qToBigEndian<uint16_t>(8000, jpeg.data() + frame + 7);
    // The map starts with known contents and LoadFromStream is called directly, so that the map
    // can be inspected after the throw. The last check relies on NoiseMap giving the same bytes
    // for the same arguments.
    TpgColorMap map = NoiseMap(cfRGB8, 3, 3);
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(TpgRasterJpg().LoadFromStream(buffer, map), TpgError);
    EXPECT_EQ(map.Width(), 3);
    EXPECT_EQ(Bytes(map), Bytes(NoiseMap(cfRGB8, 3, 3)));
}

} // namespace
