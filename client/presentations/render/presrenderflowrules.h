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

// A tile row ends with its last column, with a tile that asks for a page break after itself,
// and after every tile when each item starts a page.
bool EndsTileRow(int tilesInRow, int perRow, bool pageBreakAfter, bool eachItemOnNewPage);
