// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listgeometry.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// Panel sizes as designed; the pictures sit near the panel's top left, below the tag box in
// the tiles.
const ListViewTemplate kTemplates[] = {
    { QSize(781, 61), QRect(714, 2, 57, 57) },
    { QSize(169, 160), QRect(20, 24, 129, 129) },
    { QSize(124, 160), QRect(16, 22, 91, 91) },
    { QSize(124, 106), QRect(24, 22, 75, 75) },
    { QSize(186, 464), QRect(28, 40, 129, 129) },
};

} // namespace

const ListViewTemplate &ListTemplate(int view)
{
    // lvDetail is 5 and has no entry of its own, so without this fallback it would read past the
    // end of the five templates.
    return kTemplates[view >= lvList && view <= lvSideBySide ? view : lvList];
}

ListGrid ComputeGrid(int view, QSize area)
{
    // Two pixels come off the template size because each further cell advances by the panel less
    // the overlap. Large tiles in an 800 by 600 area give 800 / 167 = 4 columns and 600 / 158 = 3
    // rows, 12 cells.
    const QSize t = ListTemplate(view).panel;
    ListGrid grid;
    switch (view) {
    case lvSideBySide:
        grid.columns = area.width() / (t.width() - ListCellOverlap);
        grid.rows = 1;
        break;
    case lvLargeTile:
    case lvMediumTile:
    case lvSmallTile:
        grid.columns = area.width() / (t.width() - ListCellOverlap);
        grid.rows = area.height() / (t.height() - ListCellOverlap);
        break;
    default:
        grid.columns = 1;
        grid.rows = area.height() / (t.height() - ListCellOverlap);
        break;
    }
    grid.columns = std::max(grid.columns, 1);
    grid.rows = std::max(grid.rows, 1);
    // Only cells is capped. Small tiles in 1920 by 1080 give 15 columns and 10 rows but 75 cells,
    // so loop over cells and not over columns times rows.
    grid.cells = std::min(grid.columns * grid.rows, MaxListCells);
    return grid;
}

QRect ListCellRect(int view, const ListGrid &grid, const QRect &area, int i, int compareHeight)
{
    // Cells take an equal share of the area rather than the template size; the lower limit of 1
    // keeps a default ListGrid from dividing by zero.
    const int cw = area.width() / std::max(grid.columns, 1);
    const int ch = area.height() / std::max(grid.rows, 1);
    switch (view) {
    case lvSideBySide:
        return QRect(area.left() + i * (cw - ListCellOverlap), area.top(), cw, compareHeight);
    case lvList:
        return QRect(area.left(), area.top() + i * (ch - ListCellOverlap), area.width(), ch);
    default: {
        // Cells fill row by row: with 4 columns, cell 5 is in column 1 of row 1.
        const int column = i % std::max(grid.columns, 1);
        const int row = i / std::max(grid.columns, 1);
        return QRect(area.left() + (cw - ListCellOverlap) * column,
                     area.top() + row * (ch - ListCellOverlap), cw, ch);
    }
    }
}

int FitScrollLength(int s, int divisions)
{
    if (divisions <= 0)
        return s;
    // For s = 100 and 7 divisions this is 100 - 2 - 14 = 84, again a multiple of 7.
    return s - s % divisions - 2 * divisions;
}

int ListButtonLeft(int k, int n, int windowWidth, int buttonWidth)
{
    return k * windowWidth / n - buttonWidth / 2 - 50;
}
