// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/convert/tpgrowshrinker.h"

#include "studio/model/raster/tpgmap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace studio;

namespace {

TEST(RowShrinker, FactorIsTheSmallestThatFitsTheBound)
{
    const struct
    {
        int64_t width, height, maxPixels;
        int factor;
    } cases[] = {
        { 100, 100, 10000, 1 }, // fits exactly
        { 101, 100, 10000, 2 },
        { 4100, 4100, kMaxShownPixels, 2 },
        { 11585, 11585, kMaxShownPixels, 3 },
        { 1, 1000000, 1000, 1000 }, // one column: only the height shrinks
        { 3, 3, 1, 3 },
        { 0, 5, 1, 1 }, // nothing to shrink
    };
    for (const auto &c : cases) {
        const int factor = ShrinkFactor(c.width, c.height, c.maxPixels);
        EXPECT_EQ(factor, c.factor) << c.width << "x" << c.height << " in " << c.maxPixels;
        if (c.width > 0) {
            EXPECT_LE(((c.width + factor - 1) / factor) * ((c.height + factor - 1) / factor),
                      c.maxPixels);
        }
    }
}

std::vector<int> Pixel(const TpgColorMap &map, int x, int y)
{
    const uint8_t *p = map.PixelAddress(x, y);
    return { p[0], p[1], p[2], p[3] };
}

// Three rows of three pixels shrunk by 2: blocks of 4, 2 (right and bottom edges) and 1.
TEST(RowShrinker, BlocksAverageTheirPixelsWeightedByAlpha)
{
    const std::vector<uint8_t> rows[] = {
        { 0, 0, 200, 255, /**/ 0, 0, 100, 255, /**/ 9, 9, 9, 255 },
        { 0, 0, 100, 255, /**/ 0, 200, 0, 0, /**/ 9, 9, 9, 255 },
        { 40, 0, 0, 255, /**/ 80, 0, 0, 255, /**/ 1, 2, 3, 0 },
    };
    TpgColorMap map;
    TpgRowShrinker shrinker(map, 3, 3, 2);
    for (const auto &row : rows)
        shrinker.AddRow(row.data());
    ASSERT_EQ(map.Width(), 2);
    ASSERT_EQ(map.Height(), 2);
    // The transparent green pixel adds nothing to the colour, only to the coverage.
    EXPECT_EQ(Pixel(map, 0, 0), (std::vector<int> { 0, 0, 133, 191 }));
    EXPECT_EQ(Pixel(map, 1, 0), (std::vector<int> { 9, 9, 9, 255 }));
    EXPECT_EQ(Pixel(map, 0, 1), (std::vector<int> { 60, 0, 0, 255 }));
    EXPECT_EQ(Pixel(map, 1, 1), (std::vector<int> { 0, 0, 0, 0 }));
}

TEST(RowShrinker, FactorOneKeepsEveryByte)
{
    const std::vector<uint8_t> row = { 1, 2, 3, 0, 4, 5, 6, 7 };
    TpgColorMap map;
    TpgRowShrinker shrinker(map, 2, 1, 1);
    shrinker.AddRow(row.data());
    ASSERT_EQ(map.Width(), 2);
    EXPECT_EQ(Pixel(map, 0, 0), (std::vector<int> { 1, 2, 3, 0 })); // transparent keeps colour
    EXPECT_EQ(Pixel(map, 1, 0), (std::vector<int> { 4, 5, 6, 7 }));
}

} // namespace
