// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/render/presrenderer.h"
#include "client/presentations/render/presrenderflowrules.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

class PresentationGrid;

// What an item's blocks print, decided apart from the drawing so that the measuring pass and
// the page agree and the rules can be read (and tested) as plain data. Texts are the item's
// 8-bit bytes read as Windows-1252.

// The tile of column `column` (from 0) of a row of perRow tiles 0.5 inch apart across the
// printable width.
PresRenderer::TileGeometry TileGeometryFor(double printableWidth, int perRow, int column);

// The wrapped text pieces of an item; each text is empty when the piece does not print (no
// value, or its print option off).
enum class ItemPiece { ItemNumber, Description, Colors, Imprint, Packaging, Additional, Notes };
QString ItemPieceText(ItemPiece piece, const PresentationItem &item,
                      const PresentationDocument &document, const PresRenderOptions &options);
// Packaging, additional information and notes stand one line below what comes before.
bool ItemPieceHasLineBefore(ItemPiece piece);

// An item picture at 75 dots per inch, shrunk (never enlarged) into a box. present: the
// picture's header gives a size; image is null when its pixels do not decode (the place is
// left empty) and is decoded no larger than the fitted size needs at 150 to 300 dots per inch
// (a JPEG at the half, quarter or eighth of its size that covers 150).
struct ItemPictureFit
{
    bool present = false;
    double width = 0;
    double height = 0;
    QImage image;
};
ItemPictureFit FitItemPicture(const QByteArray &data, double maxWidth, double maxHeight);

// The grid's columns (1-6) and optional rows for an item whose quantities and prices are
// already trimmed.
struct PriceGridPlan
{
    std::vector<int> columns;
    bool catalogRow = false;
    bool discountRow = false;
};
PriceGridPlan PlanPriceGrid(const PresentationItem &item, const PresentationGrid &grid,
                            const PresOptions &options);

// An amount as printed, with the document's currency mark before it once: an amount typed
// with that mark ("$12.50", "-$3.00") prints as typed.
QString WithCurrencyMark(const QString &mark, const QString &amount);

// One row of the grid: its label and one cell per planned column. boxBefore: the block above
// is closed and an empty line left before this row.
struct PriceGridRow
{
    QString label;
    QStringList cells;
    bool boxBefore = false;
};
std::vector<PriceGridRow> PriceGridRowTexts(const PresentationItem &item,
                                            const PresentationGrid &grid,
                                            const PresentationDocument &document,
                                            const PresRenderOptions &options,
                                            const PriceGridPlan &plan);

// How many of count columns of width columnWidth fit beside the label in areaWidth.
int PriceColumnsThatFit(int count, double columnWidth, double labelWidth, double areaWidth);

// x of the price code line, from the left margin, so that it ends at the grid's right edge.
double PriceCodeX(double gridLeft, double leftMargin, double labelWidth, int count,
                  double columnWidth, double codeWidth);

// "Price Includes: ..." and "Additional Charges...: ..."; empty when there is nothing.
QString PriceIncludesText(const PresentationItem &item);
QString AdditionalChargesText(const PresentationItem &item, const PresentationDocument &document,
                              bool includePriceCodes);

// The supplier block: printed for an item with a TAVO ID above 0 when supplier information is
// included; its lines, also those whose values are empty.
bool PrintsSupplierBlock(const PresentationItem &item, const PresRenderOptions &options);
QStringList SupplierBlockLines(const PresentationItem &item);
