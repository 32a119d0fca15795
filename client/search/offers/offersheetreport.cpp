// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/offers/offersheetreport.h"

#include "client/base/accounttype.h"
#include "client/base/texthelpers.h"
#include "client/catalog/supplierrecord.h"
#include "client/print/dmprint.h"
#include "client/services/persidutils.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/win1252codec.h"
#include "platform/report/reportcanvas.h"

namespace {

// Lays out the printed sheet of one special offer: its title, categories, expiry and description
// above a rule, the supplier's contact details below it. Drawing runs strictly from top to bottom,
// as each call advances the position by the line count it is given. Two small helpers convert the
// special's bytes and pick supplier fields by number. The page size has to be accepted before
// anything is drawn.
constexpr double kValueOffset = 1.0;

} // namespace

void DrawSpecialSheet(TdmPrint &print, report::ReportCanvas &canvas,
                      const SpecialRecord &special, const QByteArray &supplier)
{
    canvas.SetTitle(QStringLiteral("TAVO Zidede Special Offer"));
    // An unsuitable page aborts the whole report, so no partly drawn sheet comes out.
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    print.SetMargins(canvas);
    print.PrintHeader(canvas, { .title = QStringLiteral("Special Offer") });

    // A column is an eighth of the printable width.
    const double column = (canvas.PageWidth() - canvas.LeftMargin() - canvas.RightMargin()) / 8;
    // Prints a caption and its value, then moves down newLines lines. Passing 0 stays on the line,
    // so that the next call can print further right with its own x.
    const auto row = [&](const QString &label, const QString &value, int newLines,
                         double x = 0) {
        print.PrintLabelValue(canvas, { .label = label, .x = x, .valueOffset = kValueOffset,
                                        .value = value, .newLines = newLines });
    };
    const auto sp = [](const QByteArray &field) { return Win1252Codec::toUnicode(field); };
    const SupplierRecord supplierRecord(supplier);
    const auto su = [&](int n) { return supplierRecord.text(n); };

    row(QStringLiteral("Title:"), sp(special.title), 2);
    row(QStringLiteral("Categories:"), sp(special.categories), 2);
    row(QStringLiteral("Expires On:"), sp(special.expires), 2);

    const QString specialLabel = QStringLiteral("Special:");
    print.PrintText(canvas, specialLabel, { .x = 0, .newLines = 1 });
    // Underlines the caption only: the rule starts at the left margin and is as long as the text
    // is wide.
    print.PrintRuleAt(canvas, { .newLines = 1,
                                .xFrom = canvas.LeftMargin(),
                                .xTo = canvas.LeftMargin() + canvas.TextWidth(specialLabel) });
    print.NewLines(canvas, 1);
    // The description is indented by half a column, a sixteenth of the printable width, on both
    // sides.
    print.PrintMemo(canvas, sp(special.description).trimmed(),
                    { .left = column / 2, .right = column / 2 }, 0);
    print.NewLines(canvas, 4);
    print.PrintRule(canvas, 1);
    print.NewLines(canvas, 1);

    const QString supplierNumber = su(SupplierField::Number);
    // For this account type the company name is left out. The number after it still prints at the
    // sixth column, and it ends the line in either case.
    if (!IsSubtype7())
        row(QStringLiteral("Supplier:"), su(SupplierField::CompanyName), 0);
    print.PrintText(canvas, QStringLiteral("TAVO# ") + supplierNumber,
                    { .x = 6 * column, .newLines = 1 });
    // The right indent of two columns keeps a long line name within the first six.
    print.PrintLabelMemo(canvas, { .label = QStringLiteral("Line Name:"),
                                   .x = 0,
                                   .memoOffset = kValueOffset,
                                   .text = su(SupplierField::LineName),
                                   .rightIndent = 2 * column });
    row(QStringLiteral("Personal ID:"), PersonalIdForSupplier(supplierNumber), 1);
    print.NewLines(canvas, 1);

    // Telephone and fax lines are pairs: the first call passes 0 lines and the second prints from
    // the middle of the page, 4 of 8 columns, before moving down.
    row(QStringLiteral("Telephone:"), su(SupplierField::Phone), 0);
    row(QStringLiteral("Toll-Free Tel:"), su(SupplierField::TollFreePhone), 1, 4 * column);
    row(QStringLiteral("Fax:"), su(SupplierField::Fax), 0);
    row(QStringLiteral("Toll-Free Fax:"), su(SupplierField::TollFreeFax), 2, 4 * column);
    row(QStringLiteral("Email:"), su(SupplierField::Email).toLower(), 1);
    row(QStringLiteral("Web Address:"), su(SupplierField::Web).toLower(), 2);
    row(QStringLiteral("Mail Address:"), su(SupplierField::MailStreet), 1);
    // The empty caption lines this up under the street. The parts join as "Springfield, IL
    // 62701", followed by whatever CountrySuffix gives for the country.
    row(QString(),
        su(SupplierField::MailCity) + QStringLiteral(", ") + su(SupplierField::MailState)
            + QStringLiteral("  ") + su(SupplierField::MailZip)
            + CountrySuffix(su(SupplierField::MailCountry)),
        1);
    print.PrintFooter(canvas);
}
