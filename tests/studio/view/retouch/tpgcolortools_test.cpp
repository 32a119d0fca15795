// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgcolortools.h"

#include "retouchfixtures.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

using test::MakePhoto;
using test::PixelOf;
using test::SetPixelOf;

// Pins down the colour arithmetic of the retouch tools with worked values: the distance between
// two colours, the weighted blend of two colours and the replacement of near colours in a bitmap.
// The replacement rests on the other two ideas, as a pixel's distance from the reference, taken as
// a share of the limit, becomes the weight of a blend from the replacement back to the reference.
TEST(ColorDistance, SumsTheFourBytesAlike)
{
    struct Case
    {
        uint32_t a, b;
        int distance;
    };
    const Case cases[] = {
        { 0xFF000000, 0xFFFFFFFF, 765 }, // opaque black and white
        { 0x00123456, 0xFF123456, 255 }, // alpha alone
        { 0x00000000, 0xFFFFFFFF, 1020 }, { 0x80402010, 0x80402010, 0 },
        { 0x01020304, 0x04030201, 8 }, // each byte on its own, no borrow between them
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ColorDistance(c.a, c.b), c.distance) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(ColorDistance(c.b, c.a), c.distance);
    }
}

TEST(BlendByWeight, GoesFromTheFirstColourToTheSecondBytewise)
{
    struct Case
    {
        uint32_t a, b;
        int weight;
        uint32_t blended;
    };
    const Case cases[] = {
        { 0x12345678, 0x9ABCDEF0, 0, 0x12345678 },
        { 0x12345678, 0x9ABCDEF0, 255, 0x9ABCDEF0 },
        { 0x00000000, 0xFFFFFFFF, 128, 0x80808080 },
        // Toward a smaller byte: 255 * 127 div 255; the bytes do not carry into each other.
        { 0x00FF00FF, 0xFF00FF00, 128, 0x807F807F },
        // Integer division, not rounding: 200 * 254 div 255 = 199.2.
        { 0x000000C8, 0x00000000, 1, 0x000000C7 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(BlendByWeight(c.a, c.b, c.weight), c.blended) << c.weight;
}

TEST(ReplaceColorInMap, ReplacesNearColoursWithASoftEdgeTowardTheReference)
{
    const uint32_t reference = 0xFFFFFFFF;
    const uint32_t replacement = 0x00000000;
    struct Case
    {
        const char *name;
        uint32_t pixel;
        int limit;
        uint32_t result;
    };
    // Within the limit the result depends only on the distance, not on the pixel's own bytes:
    // 0xFFFFFFCC is 51 away, so all four bytes become 0x82. Limit 0 leaves no range to divide by
    // and still has to replace an exact match. No distance is below 0, so -1 matches nothing.
    const Case cases[] = {
        { "limit 0: exact match", 0xFFFFFFFF, 0, replacement },
        { "limit 0: one away stays", 0xFFFFFFFE, 0, 0xFFFFFFFE },
        { "exact match within a limit", 0xFFFFFFFF, 100, replacement },
        { "at the limit: the reference itself", 0xFFFFFF9B, 100, reference },
        { "beyond the limit stays", 0xFFFFFF9A, 100, 0xFFFFFF9A },
        // d = 253 of 510: weight 126.5 rounds to the even 126.
        { "weight half way rounds to even", 0xFFFFFF02, 510, 0x7E7E7E7E },
        // d = 51 of 100: weight 130.05 -> 130.
        { "inside the edge", 0xFFFFFFCC, 100, 0x82828282 },
        { "negative limit replaces nothing", 0xFFFFFFFF, -1, 0xFFFFFFFF },
    };
    for (const Case &c : cases) {
        auto photo = MakePhoto(2, 1, c.pixel);
        // Its distance from white is 255 + 3 * 127 = 636, above the largest limit in the table,
        // 510.
        SetPixelOf(*photo, 1, 0, 0x00808080); // far from the reference
        ReplaceColorInMap(photo.get(), reference, replacement, c.limit);
        EXPECT_EQ(PixelOf(*photo, 0, 0), c.result) << c.name;
        EXPECT_EQ(PixelOf(*photo, 1, 0), 0x00808080u) << c.name;
    }
}

TEST(ReplaceColorInMap, LeavesOtherPixelFormatsAndMissingBitmapsAlone)
{
    TpgBitmap rgb;
    rgb.SetColorFormat(cfRGB8);
    rgb.SetSize(2, 2);
    rgb.Fill(0xFF);
    // 1020 is the largest possible distance, 4 * 255, so only the pixel format can keep these
    // bytes unchanged.
    ReplaceColorInMap(&rgb, 0xFFFFFFFF, 0, 1020);
    for (int i = 0; i < rgb.ByteSize(); ++i)
        EXPECT_EQ(rgb.Bits()[i], 0xFF);
    ReplaceColorInMap(nullptr, 0, 0, 0);
}

} // namespace
} // namespace studio
