// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/raster/tpgmap.h"

#include "studio/model/core/tpgerror.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

using namespace studio;

namespace {

// A 2 x 2 RGBA bitmap: (0,0) 0x10203040, (1,0) 0x50607080, (0,1) 0x90A0B0C0, (1,1) 0xD0E0F0FF.
TpgBitmap twoByTwo()
{
    // The format is set before the size and the flag is cleared last, because a size change marks
    // the map. Tests that expect Modified() to stay false after a refused call rely on starting
    // from this unmarked state.
    TpgBitmap bitmap;
    bitmap.SetColorFormat(cfRGBA8);
    bitmap.SetSize(2, 2);
    bitmap.SetPixel(0, 0, 0x10203040);
    bitmap.SetPixel(1, 0, 0x50607080);
    bitmap.SetPixel(0, 1, 0x90A0B0C0);
    bitmap.SetPixel(1, 1, 0xD0E0F0FF);
    bitmap.SetModified(false);
    return bitmap;
}

// Modified() follows the shape of the map and not its content. Each step clears the flag first, so
// that the next check sees the effect of one call alone.
TEST(TpgMap, SizeChangesMarkABitmapAndTheSameSizeDoesNot)
{
    TpgBitmap bitmap;
    bitmap.SetColorFormat(cfRGB8);
    bitmap.SetModified(false);
    bitmap.SetSize(3, 2);
    EXPECT_TRUE(bitmap.Modified());
    // Rows are packed without padding: 3 pixels * 3 bytes * 2 rows = 18.
    EXPECT_EQ(bitmap.ByteSize(), 18);

    bitmap.SetModified(false);
    bitmap.SetSize(3, 2);
    EXPECT_FALSE(bitmap.Modified());
    bitmap.SetPixel(1, 1, 0xFF112233);
    EXPECT_FALSE(bitmap.Modified()) << "pixel writes do not mark";

    // Going down to 0 x 0 is a size change like any other, so it marks the map even though no
    // bytes are left.
    bitmap.SetSize(0, 0);
    EXPECT_TRUE(bitmap.Modified());
    EXPECT_EQ(bitmap.ByteSize(), 0);
    bitmap.SetModified(false);
    bitmap.Fill(7);
    EXPECT_FALSE(bitmap.Modified()) << "filling an empty map does nothing";
}

TEST(TpgMap, ASizeThatCannotBeHeldLeavesTheMapAsItWas)
{
    TpgBitmap bitmap = twoByTwo();
    // The width times the height still fits a signed 64-bit number, about 4.6e18, but four bytes
    // per pixel bring it to about 1.8e19, past the limit of 9.2e18. The byte count therefore has
    // to be checked before the last multiplication and not after it.
    EXPECT_THROW(bitmap.SetSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()),
                 TpgError);
    EXPECT_THROW(bitmap.SetSize(-1, 5), TpgError);
    // The refused calls must have changed neither the size, the bytes nor the flag, so a caller
    // can catch the error and go on using the map.
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.GetPixel(1, 1), 0xD0E0F0FFu);
    EXPECT_FALSE(bitmap.Modified());
}

TEST(TpgMap, ReadsClampIntoTheMapAndAnEmptyMapReadsTransparentBlack)
{
    TpgBitmap bitmap;
    bitmap.SetColorFormat(cfRGBA8);
    bitmap.SetSize(10, 10);
    bitmap.SetPixel(0, 9, 0x11223344);
    // Each coordinate is clamped by itself: -5 becomes column 0 and 1000 becomes row 9, which is
    // the one pixel written above.
    EXPECT_EQ(bitmap.GetPixel(-5, 1000), 0x11223344u);

    TpgBitmap empty;
    empty.SetColorFormat(cfRGBA8);
    TpgColorValue pixel;
    // The value is filled with a pattern first, so zeros afterwards prove that the call wrote the
    // whole value and did not just return early.
    pixel.fill(0xEE);
    empty.GetPixelClamped(3, 3, pixel);
    EXPECT_EQ(pixel, TpgColorValue {});
    pixel.fill(0xEE);
    empty.SampleBilinear(500, 500, pixel);
    EXPECT_EQ(pixel, TpgColorValue {});
    EXPECT_EQ(empty.GetPixel(0, 0), 0u);
    // An empty map has no row to point at, so code that walks rows by pointer has to expect null
    // here.
    EXPECT_EQ(empty.ScanLine(0), nullptr);
}

// Sample positions count in 1/256 of a pixel, and the centre of pixel n lies at 256 n + 128.
// Position 256 is thus 128 past the centre of pixel 0, a fraction of one half. For alpha at (256,
// 128) that gives (0x10 * 128 + 0x50 * 128) * 256 >> 16 = 0x30.
TEST(TpgMap, BilinearSamplingUsesFixedPointFractions)
{
    const TpgBitmap bitmap = twoByTwo();
    struct Case
    {
        int x, y;
        uint32_t expected;
    };
    // Each channel: ((a (256 - fx) + b fx) (256 - fy) + (c (256 - fx) + d fx) fy) >> 16.
    const Case cases[] = {
        { 128, 128, 0x10203040 }, // pixel centre (0,0)
        { 384, 128, 0x50607080 }, // pixel centre (1,0)
        { 0, 0, 0x10203040 }, // before the first centre: clamped
        { 256, 128, 0x30405060 }, // halfway between (0,0) and (1,0)
        { 128, 256, 0x50607080 }, // halfway between (0,0) and (0,1)
        { 256, 256, 0x7080909F }, // the middle of all four (blue 639 / 4, cut)
        { 5000, 5000, 0xD0E0F0FF }, // beyond the last: the last pixel
    };
    for (const Case &c : cases) {
        TpgColorValue pixel;
        bitmap.SampleBilinear(c.x, c.y, pixel);
        // Rebuilds the packed number used by GetPixel and SetPixel: byte 0 of the value is blue,
        // the lowest eight bits, and byte 3 is alpha, the highest.
        const uint32_t value = uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8
            | uint32_t(pixel[2]) << 16 | uint32_t(pixel[3]) << 24;
        EXPECT_EQ(value, c.expected) << c.x << "," << c.y;
    }
}

TEST(TpgMap, AssignAndFormatConversion)
{
    TpgBitmap source = twoByTwo();
    TpgBitmap copy;
    // The target has neither a format nor a size yet, so both have to come from the source. It
    // ends up marked although the source is not: the flag tells of a change to the target and is
    // not copied along.
    copy.Assign(source);
    EXPECT_TRUE(copy.Modified());
    EXPECT_EQ(copy.GetPixel(1, 0), 0x50607080u);

    TpgByteMap mask;
    mask.SetSize(2, 2);
    EXPECT_THROW(copy.Assign(mask), TpgError) << "not a colour map";
    TpgByteMap otherMask;
    EXPECT_THROW(otherMask.Assign(source), TpgError) << "other bytes per pixel";

    TpgBitmap rgb;
    rgb.SetColorFormat(cfRGB8);
    rgb.SetSize(1, 1);
    // A 24-bit pixel has no place for alpha, so the 0xFF expected below can only come from the
    // conversion.
    rgb.SetPixel(0, 0, 0x00ABCDEF);
    rgb.SetModified(false);
    ConvertColorFormat(&rgb, cfRGBA8);
    EXPECT_TRUE(rgb.Modified());
    EXPECT_EQ(rgb.BytesPerPixel(), 4);
    EXPECT_EQ(rgb.GetPixel(0, 0), 0xFFABCDEFu) << "opaque after conversion";
}

TEST(TpgMap, NewSizesKeepTheBytesAndZeroTheAddedOnes)
{
    TpgBitmap bitmap = twoByTwo();
    // With the width unchanged the old rows keep their places, and the new third row starts as
    // zeros.
    bitmap.SetSize(2, 3);
    EXPECT_EQ(bitmap.GetPixel(1, 1), 0xD0E0F0FFu);
    EXPECT_EQ(bitmap.GetPixel(0, 2), 0u);
    EXPECT_EQ(bitmap.GetPixel(1, 2), 0u);

    // Shrinking to one pixel gives up the other three for good. Growing again must not bring their
    // old values back, even if the memory still holds them.
    bitmap.SetSize(1, 1);
    bitmap.SetSize(2, 2);
    EXPECT_EQ(bitmap.GetPixel(0, 0), 0x10203040u);
    for (const auto &[x, y] : { std::pair(1, 0), std::pair(0, 1), std::pair(1, 1) })
        EXPECT_EQ(bitmap.GetPixel(x, y), 0u) << x << "," << y;

    // 24-bit maps keep room to become 32-bit: growing back into bytes written before zeroes them.
    TpgBitmap rgb;
    rgb.SetColorFormat(cfRGB8);
    rgb.SetSize(2, 2);
    rgb.Fill(0x55);
    rgb.SetSize(1, 1);
    // Changing the format this way keeps the raw bytes and only adds a zero for the new alpha.
    // ConvertColorFormat, by contrast, gives an opaque alpha.
    rgb.SetColorFormat(cfRGBA8);
    rgb.SetSize(2, 2);
    EXPECT_EQ(rgb.GetPixel(0, 0), 0x00555555u) << "three bytes kept, the added fourth 0";
    for (const auto &[x, y] : { std::pair(1, 0), std::pair(0, 1), std::pair(1, 1) })
        EXPECT_EQ(rgb.GetPixel(x, y), 0u) << "RGB, " << x << "," << y;

    // A copy of another size and format takes all of the source, none of what was there.
    TpgBitmap copy;
    copy.SetColorFormat(cfRGB8);
    copy.SetSize(5, 5);
    copy.Fill(0x77);
    // The source is a temporary that is gone after this statement, so the checks below read bytes
    // the copy holds for itself. Its former 5 * 5 * 3 = 75 bytes have to shrink to 2 * 2 * 4 = 16.
    copy.Assign(twoByTwo());
    EXPECT_EQ(copy.ByteSize(), 16);
    EXPECT_EQ(copy.GetPixel(0, 1), 0x90A0B0C0u);
}

// Conversions run in place, a row at a time: pixels that grow, shrink or keep their size must
// each come out as the pixel converted alone, in every row.
TEST(TpgMap, ColorFormatConversionConvertsEveryRowInPlace)
{
    struct Case
    {
        const char *name;
        TpgColorFormat from;
        TpgColorFormat to;
    };
    const Case cases[] = {
        { "grows", cfRGB8, cfRGBA8 },
        { "shrinks", cfRGBA8, cfRGB8 },
        { "same size", cfRGBA8, cfRGBA8Premultiplied },
    };
    // Several rows are needed to show an overwrite. When 3-byte pixels grow to 4, a row goes from
    // 15 to 20 bytes, so writing row 0 first would destroy the first 5 bytes of row 1 before they
    // are read.
    constexpr int kWidth = 5;
    constexpr int kHeight = 7;
    for (const Case &c : cases) {
        TpgBitmap bitmap;
        bitmap.SetColorFormat(c.from);
        bitmap.SetSize(kWidth, kHeight);
        // Green depends on x alone and blue on y alone, so no two pixels are equal and a misplaced
        // one shows up. All the terms stay within one byte, the largest being red with 6 * 31 + 4
        // * 7 = 214, so none spills into its neighbour.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                bitmap.SetPixel(x, y,
                                uint32_t(0x40 + 16 * y) << 24 | uint32_t(y * 31 + x * 7) << 16
                                    | uint32_t(x * 40) << 8 | uint32_t(200 - y * 20));
        // The untouched copy has to be taken before the conversion, which overwrites its own
        // input.
        const TpgBitmap original = [&] {
            TpgBitmap copy;
            copy.Assign(bitmap);
            return copy;
        }();
        ConvertColorFormat(&bitmap, c.to);
        ASSERT_TRUE(SameColorFormat(bitmap.ColorFormat(), c.to)) << c.name;
        EXPECT_EQ(bitmap.ByteSize(), int64_t(kWidth) * kHeight * BytesPerPixel(c.to)) << c.name;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                TpgColorValue before;
                TpgColorValue expected;
                original.GetPixelClamped(x, y, before);
                ConvertColorValue(c.from, c.to, before, expected);
                TpgColorValue after;
                bitmap.GetPixelClamped(x, y, after);
                // The complete values are compared, so after shrinking to three bytes the entries
                // past the third must agree as well.
                EXPECT_EQ(after, expected) << c.name << " at " << x << "," << y;
            }
        }
    }

    // A conversion that cannot be made raises and leaves the bitmap as it was.
    TpgBitmap bitmap = twoByTwo();
    constexpr TpgColorFormat kSixteenBit { 3, 1, 0, 0, 0 };
    EXPECT_THROW(ConvertColorFormat(&bitmap, kSixteenBit), TpgError);
    EXPECT_TRUE(SameColorFormat(bitmap.ColorFormat(), cfRGBA8));
    EXPECT_EQ(bitmap.GetPixel(1, 1), 0xD0E0F0FFu);
    EXPECT_FALSE(bitmap.Modified());
}

TEST(TpgMap, ByteAddressingStaysInsideTheMap)
{
    TpgByteMap mask;
    mask.SetSize(3, 3);
    mask.SetByte(2, 2, 9);
    // Byte access does not clamp as pixel reads do: outside the map a write is dropped and a read
    // gives 0. The column has to be checked by itself, because a bare y * 3 + x would turn (3, 0)
    // into the valid place of (0, 1).
    mask.SetByte(3, 0, 1);
    mask.SetByte(-1, 0, 1);
    EXPECT_EQ(mask.GetByte(2, 2), 9);
    EXPECT_EQ(mask.GetByte(3, 0), 0);
    EXPECT_EQ(mask.GetByte(0, -1), 0);
}

TEST(TpgMap, WindowColoursPackWithAnOpacity)
{
    const uint32_t red = 0x000000FF; // 0x00BBGGRR
    // Red and blue trade places between the two layouts, so the lowest byte of the input becomes
    // the third byte of the result, below the opacity.
    EXPECT_EQ(ColorToARGB(red, 128), 0x80FF0000u);
    uint8_t opacity = 0;
    uint32_t bgr = 0;
    SplitARGB(0x80FF0000u, opacity, bgr);
    EXPECT_EQ(opacity, 128);
    EXPECT_EQ(bgr, red);
}

} // namespace
