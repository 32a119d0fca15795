// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listgeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(ListGeometryTest, GridOfEachViewInTheListArea)
{
    const struct
    {
        int view;
        QSize area;
        ListGrid expected;
    } cases[] = {
        { lvLargeTile, { 900, 500 }, { 5, 3, 15 } },
        { lvSmallTile, { 900, 500 }, { 7, 4, 28 } },
        { lvList, { 900, 500 }, { 1, 8, 8 } },
        { lvMediumTile, { 900, 500 }, { 7, 3, 21 } },
        { lvSideBySide, { 900, 500 }, { 4, 1, 4 } },
        // More than 75 small tiles fit: the page still holds 75.
        { lvSmallTile, { 2000, 1200 }, { 16, 11, 75 } },
        // Too small for a whole cell: one cell, never an empty page.
        { lvLargeTile, { 100, 100 }, { 1, 1, 1 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "view " << c.view << " area " << c.area.width()
                                          << "x" << c.area.height());
        EXPECT_EQ(ComputeGrid(c.view, c.area), c.expected);
    }
}

TEST(ListGeometryTest, NeighbouringCellsShareTheirBorders)
{
    const QRect area(10, 40, 900, 500);
    const ListGrid grid = ComputeGrid(lvLargeTile, area.size());
    // cw = 180, ch = 166; cells overlap by two pixels.
    EXPECT_EQ(ListCellRect(lvLargeTile, grid, area, 0, 0), QRect(10, 40, 180, 166));
    EXPECT_EQ(ListCellRect(lvLargeTile, grid, area, 1, 0), QRect(188, 40, 180, 166));
    EXPECT_EQ(ListCellRect(lvLargeTile, grid, area, 5, 0), QRect(10, 204, 180, 166));
    const ListGrid rows = ComputeGrid(lvList, area.size());
    EXPECT_EQ(ListCellRect(lvList, rows, area, 2, 0), QRect(10, 40 + 2 * 60, 900, 62));
    const ListGrid side = ComputeGrid(lvSideBySide, area.size());
    EXPECT_EQ(ListCellRect(lvSideBySide, side, area, 1, 480), QRect(10 + 223, 40, 225, 480));
}

TEST(ListGeometryTest, ButtonsSpreadOverTheWindowWidth)
{
    // Width 952, buttons 113 wide, the supplier button shown: six divisions.
    int lefts[5];
    for (int k = 1; k <= 5; ++k)
        lefts[k - 1] = ListButtonLeft(k, 6, 952, 113);
    EXPECT_EQ(std::vector<int>(std::begin(lefts), std::end(lefts)),
              (std::vector<int> { 52, 211, 370, 528, 687 }));
    // Without it, fifths.
    EXPECT_EQ(ListButtonLeft(1, 5, 952, 113), 84);
}

TEST(ListGeometryTest, ScrollBarEndsOnTheGrid)
{
    EXPECT_EQ(FitScrollLength(500, 8), 500 - 4 - 16);
    EXPECT_EQ(FitScrollLength(480, 3), 480 - 0 - 6);
}

} // namespace
