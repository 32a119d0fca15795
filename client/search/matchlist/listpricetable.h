// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

class QString;
class TdmPrint;
namespace report {
class ReportCanvas;
struct TabStop;
}

// Where the extended list report puts a product's price table and what it holds.
struct ListPriceTableLayout
{
    double x = 0; // the label column's left edge, from the left margin
    double unit = 0; // an eighth of the printable width: notes stand at 6.5 units
    bool nets = true; // the net and profit rows
    bool priceCode = true; // the price code beside the price row
};

// The price table of a product record: a boxed label column and one column a tenth of the
// printable width for each price column whose quantity is at least 1, with the quantity row
// (pieces per unit in parentheses) and the supplier's price basis beside it, the price row
// (one cell over every column for a price code whose first letter is 'K') and the net and
// profit rows. A product without a quantity gets no table. Ends with one line feed.
void PrintListPriceTable(TdmPrint &print, report::ReportCanvas &canvas,
                         const QByteArray &productRecord, const QByteArray &supplierRecord,
                         const ListPriceTableLayout &layout);

// The price row of prices that are not coded: priceLabel in the label cell, then one cell over
// every price column saying so ("PLEASE CONTACT DISTRIBUTOR" for subtype 7, "NOT CODED - SEE
// NET PRICING" otherwise). label and cell are the stops of the label column and of that wide
// cell; the table's own stops are back in place afterwards.
void PrintNotCodedPriceRow(report::ReportCanvas &canvas, const report::TabStop &label,
                           const report::TabStop &cell, const QString &priceLabel, bool subtype7);
