// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listpricetable.h"

#include "client/base/accounttype.h"
#include "client/base/pricecodes.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/print/dmprint.h"
#include "client/search/matchlist/listrecords.h"
#include "common/protocol/productrecordfields.h"
#include "platform/report/reportcanvas.h"

#include <QList>

#include <cmath>
#include <utility>

namespace {

constexpr double kCellMargin = 0.08;
// Every cell boxed: the canvas draws a line shared by two rows once, and the last row's
// bottom closes the table.
constexpr int kCellBoxed = 1 | 2 | 4 | 8;

report::TabStop cellStop(double x, report::Justify justify, double width)
{
    return { .x = x,
             .justify = justify,
             .width = width,
             .margin = kCellMargin,
             .boxLines = kCellBoxed,
             .shade = 100 };
}

} // namespace

// Builds the table row by row: the tab stops are set once, then every PrintTab fills the next
// cell. A row therefore has to print its label and one cell per entry of columns, in that order,
// before NewLines ends it.
void PrintListPriceTable(TdmPrint &print, report::ReportCanvas &canvas,
                         const QByteArray &record, const QByteArray &supplierRecord,
                         const ListPriceTableLayout &layout)
{
    using namespace ProductField;
    print.NewLines(canvas, 1);
    QList<int> columns;
    // Keeps the indexes of the price columns in use, not their count, since prices and pieces are
    // read at the same offsets. Quantities 50, 0 and 250 give columns 0 and 2.
    for (int j = 0; j < PriceColumns; ++j) {
        if (GetTabFieldInt(record, Quantity + j) >= 1)
            columns << j;
    }
    if (columns.isEmpty()) {
        print.NewLines(canvas, 1);
        return;
    }
    // A tenth of the printable width for the label and for each column: a page 8.5 wide with
    // margins of 0.5 gives 0.75.
    const double width = (canvas.PageWidth() - canvas.LeftMargin() - canvas.RightMargin()) / 10;
    const report::TabStop label
        = cellStop(canvas.LeftMargin() + layout.x, report::Justify::Left, width);
    const auto price = [&](int j, char kind) {
        return FormatAdjustedPrice(GetTabFieldFloat(record, CatalogPrice + j),
                                   GetTabFieldFloat(record, NetPrice + j), kind, true);
    };

    canvas.SetPenColor(Qt::black);
    canvas.SetPenWidth(TdmPrint::kRulePenWidth);
    canvas.SetTabFill(Qt::white);
    // Stops left from earlier printing would come before the table's own, so they are cleared
    // first.
    canvas.ClearTabs();
    canvas.SetTab(label);
    // Only the label stop has a position; the column stops pass NaN for x and give just their
    // width.
    for (qsizetype n = 0; n < columns.size(); ++n)
        canvas.SetTab(cellStop(std::nan(""), report::Justify::Center, width));

    canvas.PrintTab(QStringLiteral("Quantity"));
    for (const int j : columns) {
        QString quantity = BlankIfZero(RecordField(record, Quantity + j));
        const int pieces = GetTabFieldInt(record, PiecesPerUnit + j);
        // A quantity of 100 with 12 pieces per unit prints as 100(12); with 1 piece or none it
        // stays 100.
        if (pieces > 1)
            quantity += u'(' + QString::number(pieces) + u')';
        canvas.PrintTab(quantity);
    }
    // The price basis goes on the quantity row, to the right of the table, and its newLines ends
    // that row.
    print.PrintText(canvas, DescribePriceBasis(supplierRecord, false),
                    { .x = 6.5 * layout.unit, .newLines = 1 });

    const QString priceLabel = QStringLiteral("Price (") + Settings.CurrencySymbol + u')';
    // Price code K replaces the catalog prices with one note across all columns: four columns of
    // 0.75 make a cell 3.0 wide. The Net and Profit rows below still print their amounts.
    if (GetPriceCodeLetter(GetTabField(record, PriceCode), 1) == 'K') {
        PrintNotCodedPriceRow(
            canvas, label, cellStop(std::nan(""), report::Justify::Center, width * columns.size()),
            priceLabel, IsSubtype7());
    } else {
        canvas.PrintTab(priceLabel);
        for (const int j : columns)
            canvas.PrintTab(price(j, 'P'));
    }
    // Printed before the line break so that the code lands on the price row, at the same x as the
    // price basis above it.
    if (layout.priceCode)
        print.PrintText(canvas, RecordField(record, PriceCode), { .x = 6.5 * layout.unit });
    print.NewLines(canvas, 1);

    if (layout.nets) {
        for (const auto &[rowLabel, kind] : { std::pair { QStringLiteral("Net"), 'N' },
                                              std::pair { QStringLiteral("Profit"), 'R' } }) {
            canvas.PrintTab(rowLabel);
            for (const int j : columns)
                canvas.PrintTab(price(j, kind));
            print.NewLines(canvas, 1);
        }
    }
    // Has to come after the last row, whichever that is, as the rows before it depend on
    // layout.nets.
    canvas.FinishTabBox(TdmPrint::kRulePenWidth);
    print.NewLines(canvas, 1);
}

// Prints the label and a single wide cell in place of the price columns. It does not end the row,
// so the caller can still add the price code to it and then breaks the line itself.
void PrintNotCodedPriceRow(report::ReportCanvas &canvas, const report::TabStop &label,
                           const report::TabStop &cell, const QString &priceLabel, bool subtype7)
{
    // The column stops are set aside here and put back at the end; without that the caller's Net
    // and Profit rows would print into the two stops of this row.
    canvas.SaveTabs();
    canvas.ClearTabs();
    canvas.SetTab(label);
    canvas.SetTab(cell);
    canvas.PrintTab(priceLabel);
    canvas.PrintTab(subtype7 ? QStringLiteral("PLEASE CONTACT DISTRIBUTOR")
                             : QStringLiteral("NOT CODED - SEE NET PRICING"));
    canvas.RestoreTabs();
}
