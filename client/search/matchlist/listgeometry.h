// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QRect>
#include <QSize>

// The match list's views and the geometry of their grids. Each view has a template cell of a
// fixed size (the size the form was designed with); a page is as many cells as the list area
// holds, neighbours overlapping by two pixels so that their borders coincide.

enum ListViewKind : int {
    lvList = 0,
    lvLargeTile = 1,
    lvMediumTile = 2,
    lvSmallTile = 3,
    lvSideBySide = 4,
    // The product detail window stands in for the list.
    lvDetail = 5,
};

// A page never holds more cells.
inline constexpr int MaxListCells = 75;
// Neighbouring cells share this many pixels.
inline constexpr int ListCellOverlap = 2;

struct ListViewTemplate
{
    QSize panel;
    // The picture's square and its place in the panel.
    QRect picture;
};

// The template of a list view (0 to 4); lvList for anything else.
const ListViewTemplate &ListTemplate(int view);
inline bool IsTileView(int view)
{
    return view == lvLargeTile || view == lvMediumTile || view == lvSmallTile;
}

struct ListGrid
{
    int columns = 0;
    int rows = 0;
    int cells = 0;

    bool operator==(const ListGrid &) const = default;
};

// The grid the list area holds in the view, at most MaxListCells cells. An area too small
// for one cell still gets one, so a list always has a page to show.
ListGrid ComputeGrid(int view, QSize area);

// Cell i of the grid over the list area. lvList keeps its template height share and the
// area's width; lvSideBySide cells are as high as the compare header (compareHeight).
QRect ListCellRect(int view, const ListGrid &grid, const QRect &area, int i, int compareHeight);

// The length a scroll bar takes of s pixels so that it ends on the grid: s less its remainder
// by divisions, less two pixels a division.
int FitScrollLength(int s, int divisions);

// The left of button k (1-based) of n spread over a window width, centred on k/n of it and
// shifted 50 pixels to the left.
int ListButtonLeft(int k, int n, int windowWidth, int buttonWidth);
