// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <vector>

// A laid-out report: pages of positioned items in inches from the page's top-left corner,
// y growing downwards. The canvas produces it once; the painter devices (PDF, printer, JPEG
// pages) and the document writers (rich text, spreadsheet, text, HTML) all read the same
// items, so every output shows one layout.
namespace report {

struct ReportFont
{
    QString family;
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont &) const = default;
};

enum class ItemKind { Text, Line, Rect, Image };

enum class Justify { Left, Center, Right };

struct ReportItem
{
    ItemKind kind = ItemKind::Text;

    // Text: x, y are the left end of the baseline; width, ascent and descent are the measured
    // extent, so writers can place and size the text without fonts of their own.
    // Line: (x, y) to (x2, y2). Rect and Image: left x, top y, right x2, bottom y2.
    double x = 0;
    double y = 0;
    double x2 = 0;
    double y2 = 0;

    // Text
    QString text;
    ReportFont font;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    // Text printed into a tab cell: the cell's edges and justification, so a table's columns
    // can be read as the cells, not as texts of varying width; no cell while cellRight is not
    // right of cellLeft.
    double cellLeft = 0;
    double cellRight = 0;
    Justify cellJustify = Justify::Left;
    bool inCell() const { return cellRight > cellLeft; }

    QColor color = Qt::black;   // text colour, line and rectangle outline
    double penWidth = 0;        // lines and outlines, in points; 0 draws no outline
    QColor fill;                // rectangles; invalid for no fill
    QImage image;               // Image
};

struct ReportPage
{
    double width = 8.5;   // inches
    double height = 11;
    std::vector<ReportItem> items;
};

struct ReportDocument
{
    QString title;
    std::vector<ReportPage> pages;
};

} // namespace report
