// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierlistreport.h"

#include "client/base/settings.h"
#include "client/print/dmprint.h"
#include "client/session/displayhelpers.h"
#include "common/win1252codec.h"
#include "platform/report/reportcanvas.h"

namespace {

// Prints the supplier list as one block of lines per supplier. DrawSupplierPersonalInfoReport
// works out how many lines a block needs, changes the page if they do not fit, then prints the
// block through TdmPrint; the functions before it phrase the representative, address and group.
// Counting and printing are separate steps over the same fields, so a line added to one has to be
// added to the other. Record texts are Windows-1252 bytes and are converted where they are used.
constexpr double kBodyPoints = 10;

QString text(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

void bodyFont(report::ReportCanvas &canvas)
{
    canvas.SetFont({ .family = Settings.FontName, .pointSize = kBodyPoints });
}

} // namespace

QString RepresentativeText(const SupplierReportRecord &s)
{
    QString rep = text(s.rep);
    if (s.repDetail1.isEmpty() && s.repDetail2.isEmpty())
        return rep;
    // The separator stands only between two details: "A" with "x" and "y" gives "A (x; y)", with
    // "y" alone "A (y)".
    const QString separator
        = !s.repDetail1.isEmpty() && !s.repDetail2.isEmpty() ? QStringLiteral("; ") : QString();
    return rep + QStringLiteral(" (") + text(s.repDetail1) + separator + text(s.repDetail2)
        + QLatin1Char(')');
}

QString AddressLine(const SupplierReportRecord &s)
{
    QString line = text(s.street) + QStringLiteral(", ") + text(s.city) + QStringLiteral(", ")
        + text(s.state) + QLatin1Char(' ') + text(s.zip);
    // The comparison is exact, so a country written in another way, such as "USA", is printed.
    if (!s.country.isEmpty() && s.country != "US")
        line += QStringLiteral(", ") + text(s.country);
    return line;
}

QString GroupText(int group)
{
    if (group < 1)
        return {};
    QString result = QStringLiteral("Group ") + QString::number(group);
    // Groups count from 1 and labels from 0, so group 3 reads label 2. A group beyond the labels
    // still prints its number.
    if (group <= int(Settings.PrefGroupLabel.size())) {
        const QString &label = Settings.PrefGroupLabel[size_t(group - 1)];
        if (!label.isEmpty())
            result += QStringLiteral(" - ") + label;
    }
    return result;
}

void DrawSupplierPersonalInfoReport(TdmPrint &print, report::ReportCanvas &canvas,
                            const QList<SupplierReportRecord> &suppliers,
                            const SupplierListFields &fields)
{
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    print.SetMargins(canvas);
    canvas.SetTitle(QStringLiteral("TAVO Zidede Supplier List"));
    bodyFont(canvas);
    // An eighth of the printable width is the unit for the columns: with a width of 8, text starts
    // at 0, 0.5, 4 and 6.
    const double u = (canvas.PageWidth() - canvas.LeftMargin() - canvas.RightMargin()) / 8;
    // Used for both counting and printing the note, so that the counted lines wrap at the same
    // width as the printed ones.
    const TdmPrint::Indents noteIndents { .left = 0.5 * u, .right = 0.5 * u };

    // First line, contact's second line and the empty line, then one a ticked field.
    int baseLines = 3;
    // All four ticked gives 7, the lines such a block prints. The contact's second line is counted
    // even when unticked, so a block may reserve one line too many but not one too few. The group
    // shares the first line and adds nothing.
    for (const bool ticked : { fields.address, fields.contactInfo, fields.csRep, fields.myInfo })
        baseLines += ticked ? 1 : 0;

    int onPage = 0;
    int running = 0;
    for (const SupplierReportRecord &s : suppliers) {
        // Left empty when notes are unticked or the supplier has none, so the later steps need to
        // test only this text.
        const QString note = fields.persNote && !s.note.isEmpty()
            ? QStringLiteral("Note: ") + text(s.note)
            : QString();
        const int needed
            = baseLines + (note.isEmpty() ? 0 : print.MemoLineCount(canvas, note, noteIndents));
        // A block taller than a whole page starts on the page it finds, rather than leaving
        // an empty page behind.
        if (onPage > 0 && print.BodyLinesLeft(canvas) < needed) {
            // The footer belongs to the page being left, so it comes before NewPage. Setting
            // onPage to 0 then brings the header for the new page.
            print.PrintFooter(canvas);
            print.NewPage(canvas);
            onPage = 0;
        }
        if (onPage == 0) {
            print.PrintHeader(canvas,
                              { .title = QStringLiteral("Supplier List"),
                                .pageNumber = QString::number(canvas.CurrentPage()) });
            // Set again so that the block prints in the body font whatever the header used.
            bodyFont(canvas);
        }

        // The number runs on through the whole report; only onPage starts again with each page.
        print.PrintText(canvas, QStringLiteral("[%1]").arg(++running), { .x = 0 });
        canvas.SetBold(true);
        print.PrintText(canvas, text(s.name), { .x = 0.5 * u });
        canvas.SetBold(false);
        print.PrintText(canvas, QStringLiteral("TAVO# ") + QString::number(s.tavoNumber),
                        { .x = 4 * u });
        if (fields.prefGroup)
            print.PrintText(canvas, GroupText(s.prefGroup), { .x = 6 * u });
        print.NewLines(canvas, 1);
        if (fields.address)
            print.PrintText(canvas, AddressLine(s), { .x = 0.5 * u, .newLines = 1 });
        if (fields.contactInfo) {
            print.PrintText(canvas,
                            QStringLiteral("Phone: ") + PickPhoneNumber(s.phone, s.altPhone),
                            { .x = 0.5 * u });
            print.PrintText(canvas, QStringLiteral("Fax: ") + PickPhoneNumber(s.fax, s.altFax),
                            { .x = 4 * u, .newLines = 1 });
            print.PrintText(canvas, QStringLiteral("Email: ") + text(s.email),
                            { .x = 0.5 * u, .newLines = 1 });
        }
        if (fields.csRep) {
            print.PrintText(canvas, QStringLiteral("CS Rep: ") + RepresentativeText(s),
                            { .x = 0.5 * u, .newLines = 1 });
        }
        if (fields.myInfo) {
            print.PrintText(canvas, QStringLiteral("Customer #: ") + text(s.customerNumber),
                            { .x = 0.5 * u });
            // A count below 1 leaves the value blank after its caption instead of printing 0.
            const QString onHand
                = s.catalogsOnHand < 1 ? QString() : QString::number(s.catalogsOnHand);
            print.PrintText(canvas, QStringLiteral("Catalog on Hand: ") + onHand,
                            { .x = 4 * u, .newLines = 1 });
        }
        if (!note.isEmpty())
            print.PrintMemo(canvas, note, noteIndents, 0);
        print.NewLines(canvas, 1);
        ++onPage;
    }
    // The loop prints a footer only when it changes pages, so the last page still needs one. An
    // empty list gets neither header nor footer.
    if (onPage > 0)
        print.PrintFooter(canvas);
}
