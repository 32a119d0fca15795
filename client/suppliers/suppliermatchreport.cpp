// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliermatchreport.h"

#include "client/print/dmprint.h"
#include "client/session/displayhelpers.h"
#include "platform/report/reportcanvas.h"

namespace {

using F = SupplierListRow;

// Gives a field as the Latin-1 bytes that PickPhoneNumber() is called with; characters outside
// Latin-1 do not survive the conversion.
QByteArray wire(const SupplierListRow &row, F::Field f)
{
    return row.at(f).toLatin1();
}

} // namespace

void DrawSupplierListReport(TdmPrint &print, report::ReportCanvas &canvas,
                            const SupplierListReportInput &input,
                            const SupplierListReportSource &source)
{
    canvas.SetTitle(QStringLiteral("TAVO Zidede Supplier List"));
    if (!print.CheckPageSize(canvas, { .width = SupplierListReportMinWidth,
                                       .height = SupplierListReportMinHeight })) {
        canvas.Abort();
        return;
    }
    print.SetMargins(canvas);
    // One eighth of the width between the margins; the columns below are multiples of it, so they
    // scale with the paper. A printable width of 7.5 gives u = 0.9375, which puts the last column
    // at 6.5 * u = 6.09375.
    const double u = (canvas.PageWidth() - canvas.LeftMargin() - canvas.RightMargin()) / 8;

    int printed = 0;
    // rowsToPrint carries the limit for range 'F'; the loop itself tests only for 'S'.
    for (qsizetype i = 0; i < input.entries.size() && printed < input.rowsToPrint; ++i) {
        const SupplierMatchEntry &entry = input.entries.at(i);
        // Untagged entries are passed over before they are counted, so they use up neither
        // rowsToPrint nor space on the page.
        if (input.range == 'S' && !entry.Selected)
            continue;
        // The page is changed before the row that needs a new one, not after the twelfth, so
        // exactly 12 rows leave no blank page behind. With 25 rows the header is printed at counts
        // 0, 12 and 24, making three pages.
        if (printed % SupplierReportRowsPerPage == 0) {
            if (printed > 0) {
                print.PrintFooter(canvas);
                print.NewPage(canvas);
            }
            print.PrintHeader(canvas, { .title = QStringLiteral("Supplier Match List"),
                                        .subtitle = input.description,
                                        .pageNumber = QString::number(canvas.CurrentPage()),
                                        .pageCount = QString::number(input.pageCount) });
            // Twelve suppliers of four lines each fit a Letter page's body at this size.
            print.SetFontSize(canvas, SupplierListReportPoints);
        }
        // Counted before the row is fetched, so a supplier without a row still takes its place and
        // the page breaks stay in step with input.pageCount.
        ++printed;
        // Asked again for each supplier, as the connection may go while the report runs; an empty
        // connect counts as connected.
        if (source.connect && !source.connect())
            return;
        const std::optional<SupplierListRow> row
            = source.fetchRow ? source.fetchRow(entry.SupplierId) : std::nullopt;
        if (!row)
            continue;
        const QString number = row->at(F::Number);
        // value() yields default facts when the list has no item i, which prints 0 matches instead
        // of reading past the end.
        const int matches = input.facts.value(i).MatchCount;
        // The number is the place in the whole list, so a report of tagged suppliers can have
        // gaps: entries 2 and 5 print as [2] and [5].
        print.PrintText(canvas, u'[' + QString::number(i + 1) + u']', { .x = 0 });
        print.PrintText(canvas, row->at(F::LineName), { .x = 0.5 * u });
        print.PrintText(canvas,
                        QStringLiteral("Phone  : ")
                            + PickPhoneNumber(wire(*row, F::Phone), wire(*row, F::AltPhone)),
                        { .x = 4.5 * u });
        print.PrintText(canvas, QStringLiteral("  Matches: ") + QString::number(matches),
                        { .x = 6.5 * u, .newLines = 1 });
        print.PrintText(canvas,
                        row->at(F::Company) + QStringLiteral(" (") + row->at(F::City)
                            + QStringLiteral(", ") + row->at(F::State) + u')',
                        { .x = 0.5 * u });
        print.PrintText(canvas,
                        QStringLiteral("Fax    : ")
                            + PickPhoneNumber(wire(*row, F::Fax), wire(*row, F::AltFax)),
                        { .x = 4.5 * u });
        print.PrintText(canvas, QStringLiteral("  TAVO#    ") + number,
                        { .x = 6.5 * u, .newLines = 1 });
        print.PrintText(canvas, row->at(F::Email), { .x = 0.5 * u });
        print.PrintText(canvas,
                        QStringLiteral("Pers.ID: ")
                            + (source.personalId ? source.personalId(number) : QString()),
                        { .x = 4.5 * u });
        // Two line feeds leave a blank line after the three printed ones, the fourth line of each
        // supplier's block.
        print.PrintText(canvas, QStringLiteral("  Rating:   ") + row->at(F::Rating),
                        { .x = 6.5 * u, .newLines = 2 });
        if (source.yield)
            source.yield();
    }
    // Closes the last page; the page break in the loop prints a footer only for the page it
    // leaves.
    print.PrintFooter(canvas);
}
