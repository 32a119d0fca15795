// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

class ProductRecord;
class QString;
class TdmPrint;
namespace report {
class ReportCanvas;
struct TabStop;
} // namespace report

// How a report places a product's price table and which rows it holds. The product list's
// extended report and the product detail report draw the same table; they differ in where it
// stands and in the rows around the prices.
struct PriceTableLayout
{
    enum class Style {
        // At x, columns a tenth of the printable width, shaded cells, the quantity as written,
        // the supplier's price basis beside the quantities, a blank line before and after.
        List,
        // Centred, columns as wide as the widest quantity or price needs, cells not shaded,
        // kept on one page, "Quantity" marked when a column has pieces per unit, the price
        // basis centred under the table.
        Detail,
    };
    Style style = Style::List;
    double x = 0; // List: the label column's left edge, from the left margin
    double unit = 0; // an eighth of the printable width
    double codeX = 6.5; // where a price code stands, in units from the left margin
    bool codes = true; // the price code beside the price row (and the list price and run rows)
    bool nets = true; // the net and profit rows
    bool listPrices = false; // the list price row, when it differs from the price row
    bool runCharges = false; // the additional colour run charges, when there are any
    bool subtype7 = false; // not-coded prices say "PLEASE CONTACT DISTRIBUTOR"
};

// The price table of a product record: a boxed label column and one column for each price
// column whose quantity is at least 1, with the quantity row (pieces per unit in
// parentheses), the price row (one cell over every column for a price code whose first letter
// is 'K') and the rows the layout asks for. A product without a quantity gets no table.
void PrintPriceTable(TdmPrint &print, report::ReportCanvas &canvas, const ProductRecord &product,
                     const QByteArray &supplierRecord, const PriceTableLayout &layout);

// The price row of prices that are not coded: priceLabel in the label cell, then one cell over
// every price column saying so ("PLEASE CONTACT DISTRIBUTOR" for subtype 7, "NOT CODED - SEE
// NET PRICING" otherwise). label and cell are the stops of the label column and of that wide
// cell; the table's own stops are back in place afterwards.
void PrintNotCodedPriceRow(report::ReportCanvas &canvas, const report::TabStop &label,
                           const report::TabStop &cell, const QString &priceLabel, bool subtype7);
