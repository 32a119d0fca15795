// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationdocument.h"

#include <QString>

struct PresRenderOptions;

// The flow's decisions as plain functions of the numbers they look at, so the page-break and
// tile-row rules can be checked without drawing anything.

// The layout an item is drawn in: the distributor report draws every item as a summary.
PresLayout DrawnLayout(PresLayout chosen, bool distributorReport);

// Tiles per row as the window offers them (2 to 4); a file's other values are brought inside.
int TilesPerRow(const PresentationDocument &document);

// The text of the "Include Private Information" question, empty when nothing private is
// included (or the rendering is the distributor report, which is private by nature).
QString PrivateInformationText(const PresRenderOptions &options);

// What decides whether an item starts a new page before it is drawn.
struct ItemBreakCheck
{
    double y = 0; // the current line
    double bodyTop = 0;
    double remaining = 0; // page height - y - bottom margin
    double measuredHeight = 0;
    PresLayout layout = PresLayout::Standard; // as drawn
    bool distributorReport = false;
    bool keepOnSamePage = false;
    bool eachItemOnNewPage = false;
    bool closingOnFirstPage = false;
    bool firstPosition = false; // the item is the first of the list
};
bool BreakBeforeItem(const ItemBreakCheck &check);

// After an item: its own "Page break after this item", once something is on the page (below
// the body's top, or beside an open tile row); never in the distributor report.
bool BreakAfterItem(double y, double bodyTop, bool tileRowOpen, bool pageBreakAfter,
                    bool distributorReport);

// The row of tiles being filled. bottom is the lowest y its tiles reached, 0 while none.
struct TileRowState
{
    double top = 0;
    double bottom = 0;
    int column = 0;
};
struct TileRowStep
{
    double y = 0; // where the flow goes on
    bool closed = false; // the row ended: the caller leaves three new lines under it
};
// A tile just ended at y. The row closes when it is full or the tile is the list's last;
// otherwise the next tile starts at the row's top in the next column.
TileRowStep EndTile(TileRowState &row, double y, int perRow, bool lastPosition);
