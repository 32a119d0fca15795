// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgrasterbmp.h"

#include "studio/model/core/tpgerror.h"
#include "tests/studio/content/raster/rasterfixtures.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace studio;
using namespace rastertest;

namespace {

// Feeds hand-built bitmap files to TpgRasterBmp and compares the outcome with fixed bytes, an
// expected error text or what Qt's own BMP reader sees. A BmpLayout describes a file, MakeBmp
// turns it into bytes through Put16 and Put32, and Decode or ReadError runs the reader on them.
// MakeBmp does not check that a layout makes sense, so the same path also produces the broken
// headers. The writer is tested through Encode, by reading its files with Qt and by looking at
// header fields.
void Put16(QByteArray &bytes, uint16_t value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void Put32(QByteArray &bytes, uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

// A bitmap file as another program might write it: the info header of infoSize bytes (masks
// inside it from 52 bytes on, after it for the 40-byte one when given; 12 bytes is the OS/2
// header with 16-bit sizes and 3-byte palette entries), a palette, then the rows or run-length
// codes as given (rows already padded to four bytes).
struct BmpLayout
{
    // The cases fill this struct by position, so the order of the fields is part of every one of
    // them.
    uint32_t infoSize = 40;
    int32_t width = 2;
    int32_t height = 2; // negative: top-down
    uint16_t bitCount = 24;
    // 0 means plain rows, 1 RLE8, 2 RLE4 and 3 channel masks.
    uint32_t compression = 0;
    // In the order red, green, blue and then, where given, alpha.
    std::vector<uint32_t> masks;
    std::vector<uint32_t> palette; // 0x00RRGGBB
    QByteArray rows;
};

QByteArray MakeBmp(const BmpLayout &layout)
{
    // Built before the file header, since the file size and the offset of the rows depend on its
    // length.
    QByteArray info;
    Put32(info, layout.infoSize);
    if (layout.infoSize == 12) {
        Put16(info, uint16_t(layout.width));
        Put16(info, uint16_t(layout.height));
        Put16(info, 1);
        Put16(info, layout.bitCount);
        // On a little-endian machine 0x00RRGGBB lies in memory as B, G, R, 0, so its first three
        // bytes are the short palette entry.
        for (uint32_t color : layout.palette)
            info.append(QByteArray::fromRawData(reinterpret_cast<const char *>(&color), 3));
    } else {
        Put32(info, uint32_t(layout.width));
        // A negative height goes out as its two's complement and reads back negative, which marks
        // a top-down picture.
        Put32(info, uint32_t(layout.height));
        Put16(info, 1);
        Put16(info, layout.bitCount);
        Put32(info, layout.compression);
        Put32(info, uint32_t(layout.rows.size()));
        Put32(info, 2835);
        Put32(info, 2835);
        // For indexed pixels a count of 0 stands for the full palette, so an 8-bit layout without
        // a palette announces 256 entries it does not carry.
        Put32(info, uint32_t(layout.palette.size()));
        Put32(info, 0);
        for (uint32_t mask : layout.masks)
            Put32(info, mask);
        // Fills the larger headers with zeros: after 40 bytes and four masks, a 108-byte header
        // lacks 52. A size below 40 other than 12 is merely announced; the 40 bytes are written
        // all the same.
        if (layout.infoSize > 40)
            info.append(QByteArray(qsizetype(layout.infoSize) - info.size(), '\0'));
        for (uint32_t color : layout.palette)
            Put32(info, color);
    }
    QByteArray file("BM");
    Put32(file, uint32_t(14 + info.size() + layout.rows.size()));
    Put32(file, 0);
    // The rows start after the 14 bytes of the file header, the info header, the masks and the
    // palette; with a plain 40-byte header alone that is 54.
    Put32(file, uint32_t(14 + info.size()));
    return file + info + layout.rows;
}

// Takes ints because values above 127, such as 0xE0, would be narrowing errors in a list of signed
// chars.
QByteArray Row(std::initializer_list<int> bytes)
{
    QByteArray row;
    for (int b : bytes)
        row.append(char(b));
    return row;
}

// Index 0 is not black, so pixels the codes skip are told from black ones.
const std::vector<uint32_t> kRlePalette = { 0x00102030, 0x00FF0000, 0x0000FF00, 0x000000FF };

TEST(TpgRasterBmp, ReadsTheLayoutsOtherProgramsWrite)
{
    struct Case
    {
        const char *name;
        BmpLayout layout;
        TpgColorFormat format;
        // In the map's order, blue first: palette entry 0x00112233 appears as 0x33, 0x22, 0x11.
        std::vector<uint8_t> pixels; // the map's bytes, top row first
    };
    // In the plain 32-bit cases one nonzero fourth byte makes all of them alpha, so the 0 beside
    // 77 stays transparent; if all are 0 the picture is opaque. The 5-5-5 bytes 1F 7C form 0x7C1F,
    // red and blue at 31, which scales to 255. Packed indices start at the high bits: 0x12 0x00 is
    // 1, 2, 0, and in the 1-bit row 0xA0 sets pixels 0 and 2 and 0x40 pixel 9.
    const Case cases[] = {
        { "24-bit bottom-up",
          { 40, 2, 2, 24, 0, {}, {}, Row({ 1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0 }) },
          cfRGB8,
          { 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6 } },
        { "24-bit top-down",
          { 40, 2, -2, 24, 0, {}, {}, Row({ 1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0 }) },
          cfRGB8,
          { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 } },
        { "32-bit plain keeps its fourth bytes as alpha",
          { 40, 2, 1, 32, 0, {}, {}, Row({ 1, 2, 3, 0, 4, 5, 6, 77 }) },
          cfRGBA8,
          { 1, 2, 3, 0, 4, 5, 6, 77 } },
        { "32-bit plain with unused fourth bytes is opaque",
          { 40, 2, 1, 32, 0, {}, {}, Row({ 1, 2, 3, 0, 4, 5, 6, 0 }) },
          cfRGBA8,
          { 1, 2, 3, 255, 4, 5, 6, 255 } },
        { "32-bit V5 with masks in another order",
          { 124,
            1,
            1,
            32,
            3,
            { 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000 },
            {},
            Row({ 1, 2, 3, 4 }) },
          cfRGBA8,
          { 3, 2, 1, 4 } },
        { "32-bit V4 without an alpha mask is opaque",
          { 108, 1, 1, 32, 3, { 0x00FF0000, 0x0000FF00, 0x000000FF, 0 }, {}, Row({ 1, 2, 3, 4 }) },
          cfRGBA8,
          { 1, 2, 3, 255 } },
        { "32-bit plain header with masks after it",
          { 40, 1, 1, 32, 3, { 0x00FF0000, 0x0000FF00, 0x000000FF }, {}, Row({ 1, 2, 3, 4 }) },
          cfRGBA8,
          { 1, 2, 3, 255 } },
        { "16-bit 5-5-5",
          { 40, 1, 1, 16, 0, {}, {}, Row({ 0x1F, 0x7C, 0, 0 }) }, // red 31, green 0, blue 31
          cfRGB8,
          { 255, 0, 255 } },
        { "16-bit 5-6-5 masks",
          { 40, 1, 1, 16, 3, { 0xF800, 0x07E0, 0x001F }, {}, Row({ 0xE0, 0x07, 0, 0 }) },
          cfRGB8,
          { 0, 255, 0 } },
        { "8-bit palette, an index past it reads black",
          { 40, 3, 1, 8, 0, {}, { 0x00112233, 0x00445566 }, Row({ 1, 0, 9, 0 }) },
          cfRGB8,
          { 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0, 0, 0 } },
        { "4-bit palette",
          { 40, 3, 1, 4, 0, {}, { 0x00000000, 0x00FF0000, 0x0000FF00 }, Row({ 0x12, 0x00, 0, 0 }) },
          cfRGB8,
          { 0, 0, 255, 0, 255, 0, 0, 0, 0 } },
        { "1-bit palette",
          { 40, 10, 1, 1, 0, {}, { 0x00000000, 0x00FFFFFF }, Row({ 0xA0, 0x40, 0, 0 }) },
          cfRGB8,
          { 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0,   0,   0,
            0,   0,   0,   0, 0, 0, 0,   0,   0,   0, 0, 0, 255, 255, 255 } },
        { "OS/2 header, 24-bit",
          { 12, 2, 2, 24, 0, {}, {}, Row({ 1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0 }) },
          cfRGB8,
          { 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6 } },
        { "OS/2 header, 8-bit with a short 3-byte palette",
          { 12, 3, 1, 8, 0, {}, { 0x00112233, 0x00445566 }, Row({ 1, 0, 9, 0 }) },
          cfRGB8,
          { 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0, 0, 0 } },
        // Runs, indices as they are, a line end, a move and the end: skipped pixels keep
        // index 0, a run past the row is cut.
        { "RLE8",
          { 40,
            4,
            2,
            8,
            1,
            {},
            kRlePalette,
            Row({ 3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 0, 1, 3, 0, 1 }) },
          cfRGB8,
          { 0x30, 0x20, 0x10, 255, 0, 0,   0x30, 0x20, 0x10, 0x30, 0x20, 0x10,
            0,    0,    255,  0,   0, 255, 0,    0,    255,  0,    255,  0 } },
        { "RLE4",
          { 40, 6, 1, 4, 2, {}, kRlePalette, Row({ 3, 0x12, 0, 3, 0x31, 0x20, 0, 1 }) },
          cfRGB8,
          { 0, 0, 255, 0, 255, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0 } },
        { "RLE8 moved past the top",
          { 40, 2, 1, 8, 1, {}, kRlePalette, Row({ 5, 1, 0, 2, 0, 5, 3, 2, 0, 1 }) },
          cfRGB8,
          { 0, 0, 255, 0, 0, 255 } },
        { "RLE8 cut short inside its indices",
          { 40, 3, 1, 8, 1, {}, kRlePalette, Row({ 1, 2, 0, 5, 3 }) },
          cfRGB8,
          { 0, 255, 0, 0x30, 0x20, 0x10, 0x30, 0x20, 0x10 } },
    };
    // The RLE8 codes start at the bottom row: 3, 1 is three pixels of index 1, then 0, 3 announces
    // the indices 2, 3, 1, of which only the 2 still fits in the row of four. After the line end,
    // 0, 2, 1, 0 moves one pixel right, and 1, 3 sets that pixel to index 3. In RLE4 a run
    // alternates two indices, so 3, 0x12 gives 1, 2, 1. The stretch cut short promises five
    // indices but has one, and not even that one is drawn.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = MakeBmp(c.layout);
        // Asked first so that a refusal shows its text and ends the test; Decode would throw.
        ASSERT_EQ(ReadError(TpgRasterBmp(), file), "");
        const TpgColorMap map = Decode(TpgRasterBmp(), file);
        EXPECT_TRUE(SameColorFormat(map.ColorFormat(), c.format));
        EXPECT_EQ(Bytes(map), c.pixels);
    }
}

// Each would, taken at its word, read past the bytes present or allocate without bound.
TEST(TpgRasterBmp, HostileHeadersAreRefusedBeforeAnythingIsAllocated)
{
    const QByteArray row = Row({ 1, 2, 3, 4, 5, 6, 0, 0 });
    struct Case
    {
        const char *name;
        BmpLayout layout;
    };
    // Some numbers behind the names: 1000 x 1000 pixels of 24 bits need 3000000 bytes where 8 are
    // present, and 10000 x 10000 would come from two bytes of codes. INT32_MIN has no positive
    // counterpart in 32 bits, so the height cannot simply be negated. The layout with masks past
    // the data selects masks with a 40-byte header and then ends.
    const Case cases[] = {
        { "huge dimensions", { 40, 100000, 100000, 24, 0, {}, {}, row } },
        { "rows past the data", { 40, 1000, 1000, 24, 0, {}, {}, row } },
        { "zero width", { 40, 0, 1, 24, 0, {}, {}, row } },
        { "negative width", { 40, -2, 1, 24, 0, {}, {}, row } },
        { "most negative height", { 40, 2, INT32_MIN, 24, 0, {}, {}, row } },
        { "unknown bit count", { 40, 2, 1, 7, 0, {}, {}, row } },
        { "run-length coding top-down", { 40, 2, -1, 8, 1, {}, kRlePalette, row } },
        { "RLE4 codes for 8-bit pixels", { 40, 2, 1, 8, 2, {}, kRlePalette, row } },
        { "a large picture from a few codes",
          { 40, 10000, 10000, 8, 1, {}, kRlePalette, Row({ 0, 1 }) } },
        { "no codes at all", { 40, 2, 1, 8, 1, {}, kRlePalette, QByteArray() } },
        { "OS/2 header with 32 bits", { 12, 1, 1, 32, 0, {}, {}, row } },
        { "unknown header size", { 20, 2, 1, 24, 0, {}, {}, row } },
        { "palette past the data", { 40, 2, 1, 8, 0, {}, {}, QByteArray() } },
        { "masks past the data", { 40, 2, 1, 32, 3, {}, {}, QByteArray() } },
    };
    // All refusals share one text, so a case proves that the file is refused but not which check
    // did it.
    for (const Case &c : cases)
        EXPECT_EQ(ReadError(TpgRasterBmp(), MakeBmp(c.layout)), "Could not read file") << c.name;

    QByteArray offsetBeyond = MakeBmp({ 40, 2, 1, 24, 0, {}, {}, row });
    // Byte 10 of the file header, after the signature, the size and a reserved field, holds the
    // offset of the rows; the value is positive as a signed number but far past the end of the
    // file.
    qToLittleEndian<uint32_t>(0x7FFFFFF0, offsetBeyond.data() + 10);
    EXPECT_EQ(ReadError(TpgRasterBmp(), offsetBeyond), "Could not read file");
    // Two inputs without a usable file header: the right signature with nothing after it, and
    // enough bytes with the wrong signature.
    EXPECT_EQ(ReadError(TpgRasterBmp(), "BM"), "Could not read file");
    EXPECT_EQ(ReadError(TpgRasterBmp(), "PK\x03\x04 not a bitmap at all"), "Could not read file");
}

TEST(TpgRasterBmp, AFailedReadLeavesTheMapAsItWas)
{
    TpgColorMap map = NoiseMap(cfRGB8, 3, 3);
    QBuffer buffer;
    buffer.setData(MakeBmp({ 40, 1000, 1000, 24, 0, {}, {}, Row({ 1, 2, 3, 0 }) }));
    buffer.open(QIODevice::ReadOnly);
    // Calls the format directly, because Decode reads into a map of its own and could not show
    // what happens to the caller's.
    EXPECT_THROW(TpgRasterBmp().LoadFromStream(buffer, map), TpgError);
    EXPECT_EQ(Bytes(map), Bytes(NoiseMap(cfRGB8, 3, 3)));
}

// Other readers must see the alpha of what we write (the V5 header's alpha mask), and we must
// read what they write.
TEST(TpgRasterBmp, FilesAreExchangedWithQtsReaderAndWriter)
{
    const TpgColorMap rgba = NoiseMap(cfRGBA8, 5, 3);
    const QImage image = QImage::fromData(Encode(TpgRasterBmp(), rgba), "BMP");
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(image.hasAlphaChannel());
    // Brings whatever format Qt chose to straight alpha, so that pixels compare value by value.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const uint8_t *pixel = rgba.PixelAddress(x, y);
            const QRgb seen = argb.pixel(x, y);
            EXPECT_EQ(qAlpha(seen), pixel[3]) << x << "," << y;
            // Colour is compared only where the pixel is opaque: a reader that goes through
            // premultiplied pixels rounds colour under partial alpha and loses it under zero.
            if (pixel[3] == 255) {
                EXPECT_EQ(seen, qRgba(pixel[2], pixel[1], pixel[0], 255)) << x << "," << y;
            }
        }
    }

    // Seven RGB pixels take 21 bytes, so the rows Qt writes carry three bytes of padding that our
    // reader has to skip.
    QImage qtPicture(7, 4, QImage::Format_RGB888);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            qtPicture.setPixel(x, y, qRgb(x * 30, y * 60, 99));
    QByteArray qtFile;
    QBuffer buffer(&qtFile);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(qtPicture.save(&buffer, "BMP"));
    const TpgColorMap map = Decode(TpgRasterBmp(), qtFile);
    ASSERT_EQ(map.Width(), 7);
    ASSERT_EQ(map.Height(), 4);
    const uint8_t *pixel = map.PixelAddress(6, 3);
    // The last column and row: 6 x 30 = 180 and 3 x 60 = 180.
    EXPECT_EQ(qRgb(pixel[2], pixel[1], pixel[0]), qRgb(180, 180, 99));
}

// Rows of random runs and random stretches of indices as they are, each row ending in a line
// end and the last in the picture end; four: two indices a byte (RLE4).
QByteArray RandomRleCodes(bool four, int width, int height, std::mt19937 &random)
{
    const int indexLimit = four ? 16 : 256;
    QByteArray codes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const int left = width - x;
            // A stretch of indices needs at least three, since 0, 1 and 2 after a zero byte mean
            // line end, picture end and move.
            if (left >= 3 && random() % 2) {
                const int count = std::min(left, 3 + int(random() % 30));
                codes.append(char(0));
                codes.append(char(count));
                QByteArray indices;
                for (int i = 0; i < count; ++i) {
                    const int index = int(random() % indexLimit);
                    if (!four)
                        indices.append(char(index));
                    else if (i % 2 == 0)
                        indices.append(char(index << 4));
                    else
                        indices.back() = char(indices.back() | index);
                }
                codes.append(indices);
                // Stretches are padded to an even number of bytes, not of indices: five RLE4
                // indices take three bytes and one of padding.
                if (indices.size() % 2)
                    codes.append(char(0));
                x += count;
            } else {
                // Limited to what is left of the row, so x ends exactly at the width and no code
                // runs over the edge, where readers might differ.
                const int count = std::min(left, 1 + int(random() % 40));
                codes.append(char(count));
                // Any byte will do: one index in RLE8, two alternating ones in RLE4.
                codes.append(char(random() % 256));
                x += count;
            }
        }
        codes.append(char(0));
        codes.append(char(y + 1 < height ? 0 : 1));
    }
    return codes;
}

// Qt's reader takes these layouts too: whatever we read must be what it reads.
TEST(TpgRasterBmp, RunLengthAndOs2FilesReadAsQtReadsThem)
{
    // A fixed seed, and the standard defines the generator's sequence, so each run tests the same
    // files. Adding or moving a draw changes all the data after it.
    std::mt19937 random(37);
    std::vector<uint32_t> palette(256);
    // The mask clears the top byte, which is not part of the colour in a palette entry.
    for (uint32_t &color : palette)
        color = random() & 0xFFFFFF;
    const std::vector<uint32_t> palette16(palette.begin(), palette.begin() + 16);
    QByteArray os2Rows;
    // Rows of 22 one-byte pixels are padded to 24; the padding is random as well and must not
    // reach the map.
    for (int i = 0; i < 24 * 9; ++i)
        os2Rows.append(char(random() % 256));
    const struct
    {
        const char *name;
        BmpLayout layout;
    } cases[] = {
        { "RLE8", { 40, 37, 11, 8, 1, {}, palette, RandomRleCodes(false, 37, 11, random) } },
        { "RLE4", { 40, 29, 13, 4, 2, {}, palette16, RandomRleCodes(true, 29, 13, random) } },
        { "OS/2 8-bit", { 12, 22, 9, 8, 0, {}, palette, os2Rows } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = MakeBmp(c.layout);
        const QImage qt = QImage::fromData(file, "BMP");
        ASSERT_FALSE(qt.isNull());
        ASSERT_EQ(ReadError(TpgRasterBmp(), file), "");
        const TpgColorMap map = Decode(TpgRasterBmp(), file);
        ASSERT_EQ(map.Width(), qt.width());
        ASSERT_EQ(map.Height(), qt.height());
        for (int y = 0; y < map.Height(); ++y)
            for (int x = 0; x < map.Width(); ++x) {
                const uint8_t *pixel = map.PixelAddress(x, y);
                // qRgb sets alpha to 255, so the same is forced on Qt's pixel and only the colours
                // count.
                ASSERT_EQ(qRgb(pixel[2], pixel[1], pixel[0]), qt.pixel(x, y) | 0xFF000000u)
                    << x << "," << y;
            }
    }
}

TEST(TpgRasterBmp, RgbMapsAreWrittenAs24BitRowsPaddedToFourBytes)
{
    const QByteArray file = Encode(TpgRasterBmp(), NoiseMap(cfRGB8, 5, 3));
    // The bit count lies 14 bytes into the info header, which itself starts at byte 14.
    EXPECT_EQ(qFromLittleEndian<uint16_t>(file.constData() + 28), 24);
    // Five RGB pixels take 15 bytes and are padded to 16, so the file has 14 + 40 + 48 = 102
    // bytes.
    EXPECT_EQ(file.size(), 14 + 40 + 3 * 16);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(file.constData() + 2), uint32_t(file.size()));
}

} // namespace
