// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/clientreports.h"

#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/print/dmprint.h"

#include "platform/report/reportcanvas.h"

namespace {

// Draws the client address book and the single-client sheet, and sends them out through the shared
// print service dmPrint. The two Draw functions work on a canvas handed to them; the Print and
// Export functions wrap them in a callback, so printed and exported reports come from the same
// layout code. The address book flows through Columns, which narrows the canvas's margins to the
// current column and moves to the next column or page when lines run short. Both drawings check
// the page size first, then set the margins, and end with a footer.
constexpr double kColumnGap = 0.25;
// More than kLinesBeforeLine, so that a caption is not started at the foot of a column with little
// room for its lines.
constexpr int kLinesBeforeCard = 10;
constexpr int kLinesBeforeLine = 6;
constexpr double kLabelWidth = 0.75;

// The address book's two columns: each is the canvas's margins narrowed to it, so the
// print service's x (from the left margin) stays the column's own.
class Columns
{
public:
    // The canvas must already have the page's own margins, as they are kept here for restore().
    // With a page width of 8.5 and margins of 0.5, a column is (8.5 - 0.5 - 0.5 - 0.25) / 2 =
    // 3.625 wide.
    Columns(TdmPrint &print, report::ReportCanvas &canvas)
        : m_print(print)
        , m_canvas(canvas)
        , m_left(canvas.LeftMargin())
        , m_right(canvas.RightMargin())
        , m_width((canvas.PageWidth() - m_left - m_right - kColumnGap) / 2)
    {
        header();
    }

    // Column 2 at the starting height after column 1, else the next page's column 1.
    void next()
    {
        if (m_column == 1) {
            m_column = 2;
            m_canvas.SetYPos(m_top);
            narrow();
            return;
        }
        // The full margins come back first, so that the footer and the next header span the page
        // and not column 2. The footer must be printed before NewPage, while its page is still the
        // current one.
        restore();
        m_print.PrintFooter(m_canvas);
        m_print.NewPage(m_canvas);
        header();
    }

    // Moves on at most once and does not measure again afterwards. A new page is started only when
    // something is still to be printed, so the last card leaves no empty page behind it.
    void ensure(int lines)
    {
        if (m_print.BodyLinesLeft(m_canvas) < lines)
            next();
    }

    void finish()
    {
        restore();
        m_print.PrintFooter(m_canvas);
    }

    double width() const { return m_width; }

private:
    // Needs the page's full margins in place. The height below the header is kept in m_top, where
    // column 2 starts as well.
    void header()
    {
        m_print.PrintHeader(m_canvas, { .title = QStringLiteral("Client Contacts") });
        m_column = 1;
        m_top = m_canvas.YPos();
        narrow();
    }
    void narrow()
    {
        // With the margins of 0.5 and the width of 3.625 above, column 2 starts at 0.5 + 3.625 +
        // 0.25 = 4.375, and its right margin is 8.5 - 4.375 - 3.625 = 0.5, the page's own.
        const double left = m_column == 1 ? m_left : m_left + m_width + kColumnGap;
        m_canvas.SetLeftMargin(left);
        m_canvas.SetRightMargin(m_canvas.PageWidth() - left - m_width);
        m_canvas.SetXPos(left);
    }
    void restore()
    {
        m_canvas.SetLeftMargin(m_left);
        m_canvas.SetRightMargin(m_right);
    }

    TdmPrint &m_print;
    report::ReportCanvas &m_canvas;
    // Members are initialized in the order declared: m_width is computed from m_canvas, m_left and
    // m_right, so it must stay after them.
    double m_left, m_right, m_width, m_top = 0;
    int m_column = 1;
};

// A newLines of 2 leaves a blank line below, which closes a group of entries.
void labelValue(TdmPrint &print, report::ReportCanvas &canvas, const QString &label,
                const QString &value, int newLines = 1)
{
    print.PrintLabelValue(canvas, { label, 0, 1.1, value, newLines });
}

void heading(TdmPrint &print, report::ReportCanvas &canvas, const QString &text)
{
    canvas.SetBold(true);
    print.PrintText(canvas, text, { 0, 1 });
    canvas.SetBold(false);
    print.PrintRuleAt(canvas, { 1, canvas.LeftMargin(), canvas.LeftMargin() + 4 });
}

} // namespace

void DrawClientListReport(TdmPrint &print, report::ReportCanvas &canvas,
                          const QList<ClientCard> &cards)
{
    // Checked before anything is drawn, so a refused page size aborts the canvas with no partial
    // report.
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    canvas.SetTitle(QStringLiteral("Client Contacts"));
    print.SetMargins(canvas);
    // Prints the first header at once, so an empty list still gives a page with header and footer.
    Columns columns(print, canvas);
    for (const ClientCard &card : cards) {
        columns.ensure(kLinesBeforeCard);
        canvas.SetFontSize(11);
        canvas.SetBold(true);
        print.PrintText(canvas, card.caption, { 0, 1 });
        canvas.SetFontSize(8);
        canvas.SetBold(false);
        for (const QString &line : card.lines) {
            columns.ensure(kLinesBeforeLine);
            // Set again for each line, because ensure() may just have printed a footer and a
            // header.
            canvas.SetFontSize(8);
            // A line "Home:=555-0100" has its mark at 4: the label becomes "Home:" and the value
            // starts at 6, "555-0100". Only the first mark splits, so a later ":=" stays in the
            // value.
            const qsizetype mark = line.indexOf(QStringLiteral(":="));
            if (mark >= 0)
                print.PrintLabelValue(canvas, { line.left(mark) + u':', 0, kLabelWidth,
                                                line.mid(mark + 2), 1 });
            else
                print.PrintText(canvas, line, { 0, 1 });
        }
        print.NewLines(canvas, 1);
    }
    columns.finish();
}

void DrawClientContactReport(TdmPrint &print, report::ReportCanvas &canvas,
                             const ClientRecord &client)
{
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    canvas.SetTitle(QStringLiteral("Client Contact"));
    print.SetMargins(canvas);
    print.PrintHeader(canvas, { .title = client.name(), .subtitle = QStringLiteral("Client Contact") });
    print.NewLines(canvas, 2);
    // The canvas's current size is kept so that the enlarged name can be followed by text in the
    // normal size: 10 gives 13 and then 10 again.
    const double size = canvas.Font().pointSize;
    canvas.SetFontSize(size + 3);
    canvas.SetBold(true);
    print.PrintText(canvas, client.name(), { 0, 1 });
    canvas.SetFontSize(size);
    canvas.SetBold(false);
    labelValue(print, canvas, QStringLiteral("Title:"), client.title());
    labelValue(print, canvas, QStringLiteral("Company:"), client.company());
    labelValue(print, canvas, QStringLiteral("File As:"), client.fileAs());
    labelValue(print, canvas, QStringLiteral("Acct #:"), client.accountNumber(), 2);
    heading(print, canvas, QStringLiteral("Phone Numbers"));
    labelValue(print, canvas, QStringLiteral("Bus:"), client.bizPhone());
    labelValue(print, canvas, QStringLiteral("Bus Fax:"), client.bizFax());
    labelValue(print, canvas, QStringLiteral("Mobile:"), client.mobile());
    labelValue(print, canvas, QStringLiteral("Home:"), client.home(), 2);
    heading(print, canvas, QStringLiteral("Physical Addresses"));
    for (const auto &[label, a] :
         { std::pair { "Mail Address:", client.mailingAddress() },
           std::pair { "Ship Address:", client.shippingAddress() } }) {
        labelValue(print, canvas, QLatin1String(label), a.address);
        // The second address line and the city line are left out when empty, so they leave no gap
        // in the block.
        if (!a.address2.isEmpty())
            labelValue(print, canvas, QString(), a.address2);
        const QString place = JoinCityStateZip(a.city, a.state, a.zip);
        if (!place.isEmpty())
            labelValue(print, canvas, QString(), place);
        // Printed even without a country, since its two line ends also separate this address from
        // what follows.
        labelValue(print, canvas, QString(), a.country, 2);
    }
    heading(print, canvas, QStringLiteral("Internet"));
    labelValue(print, canvas, QStringLiteral("E-mail:"), client.email());
    labelValue(print, canvas, QStringLiteral("Web:"), client.web());
    labelValue(print, canvas, QStringLiteral("IM:"), client.im(), 2);
    print.NewLines(canvas, 1);
    heading(print, canvas, QStringLiteral("Presentation Publisher Defaults"));
    labelValue(print, canvas, QStringLiteral("Tax Rate:"), client.taxRate());
    const QString pricing = client.pricingText();
    labelValue(print, canvas, QStringLiteral("Pricing:"),
               pricing.isEmpty() ? QStringLiteral("Default") : pricing, 2);
    heading(print, canvas, QStringLiteral("Memo"));
    print.PrintMemo(canvas, client.memo(), {}, 0);
    print.PrintFooter(canvas);
}

void PrintClientList(const QList<ClientCard> &cards)
{
    // Without a print service the call does nothing and reports nothing. The callback holds the
    // cards by reference, so they must live until the drawing is done.
    if (dmPrint)
        dmPrint->Print({}, [&cards](report::ReportCanvas &c) { DrawClientListReport(*dmPrint, c, cards); });
}

void ExportClientList(const QList<ClientCard> &cards)
{
    if (dmPrint)
        dmPrint->Export({ .formatIndex = Settings.DefaultExportFilter, .title = QStringLiteral("Client Contacts") },
                        [&cards](report::ReportCanvas &c) { DrawClientListReport(*dmPrint, c, cards); });
}

void PrintClientContact(const ClientRecord &client)
{
    if (dmPrint)
        dmPrint->Print({}, [&client](report::ReportCanvas &c) {
            DrawClientContactReport(*dmPrint, c, client);
        });
}

void ExportClientContact(const ClientRecord &client)
{
    if (dmPrint)
        dmPrint->Export({ .formatIndex = Settings.DefaultExportFilter, .title = QStringLiteral("ClientContact") },
                        [&client](report::ReportCanvas &c) {
                            DrawClientContactReport(*dmPrint, c, client);
                        });
}
