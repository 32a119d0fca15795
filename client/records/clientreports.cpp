// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/clientreports.h"

#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/print/dmprint.h"

#include "platform/report/reportcanvas.h"

namespace {

constexpr double kColumnGap = 0.25;
constexpr int kLinesBeforeCard = 10;
constexpr int kLinesBeforeLine = 6;
constexpr double kLabelWidth = 0.75;

// The address book's two columns: each is the canvas's margins narrowed to it, so the
// print service's x (from the left margin) stays the column's own.
class Columns
{
public:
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
        restore();
        m_print.PrintFooter(m_canvas);
        m_print.NewPage(m_canvas);
        header();
    }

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
    void header()
    {
        m_print.PrintHeader(m_canvas, { .title = QStringLiteral("Client Contacts") });
        m_column = 1;
        m_top = m_canvas.YPos();
        narrow();
    }
    void narrow()
    {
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
    double m_left, m_right, m_width, m_top = 0;
    int m_column = 1;
};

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
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    canvas.SetTitle(QStringLiteral("Client Contacts"));
    print.SetMargins(canvas);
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
            canvas.SetFontSize(8);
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
                             const QStringList &f)
{
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    const auto at = [&f](int n) { return f.value(n); };
    canvas.SetTitle(QStringLiteral("Client Contact"));
    print.SetMargins(canvas);
    print.PrintHeader(canvas, { .title = at(4), .subtitle = QStringLiteral("Client Contact") });
    print.NewLines(canvas, 2);
    const double size = canvas.Font().pointSize;
    canvas.SetFontSize(size + 3);
    canvas.SetBold(true);
    print.PrintText(canvas, at(4), { 0, 1 });
    canvas.SetFontSize(size);
    canvas.SetBold(false);
    labelValue(print, canvas, QStringLiteral("Title:"), at(5));
    labelValue(print, canvas, QStringLiteral("Company:"), at(6));
    labelValue(print, canvas, QStringLiteral("File As:"), at(3));
    labelValue(print, canvas, QStringLiteral("Acct #:"), at(10), 2);
    heading(print, canvas, QStringLiteral("Phone Numbers"));
    labelValue(print, canvas, QStringLiteral("Bus:"), at(11));
    labelValue(print, canvas, QStringLiteral("Bus Fax:"), at(12));
    labelValue(print, canvas, QStringLiteral("Mobile:"), at(13));
    labelValue(print, canvas, QStringLiteral("Home:"), at(14), 2);
    heading(print, canvas, QStringLiteral("Physical Addresses"));
    for (const auto &[label, first] :
         { std::pair { "Mail Address:", 15 }, std::pair { "Ship Address:", 21 } }) {
        labelValue(print, canvas, QLatin1String(label), at(first));
        if (!at(first + 1).isEmpty())
            labelValue(print, canvas, QString(), at(first + 1));
        const QString place = JoinCityStateZip(at(first + 2), at(first + 3), at(first + 4));
        if (!place.isEmpty())
            labelValue(print, canvas, QString(), place);
        labelValue(print, canvas, QString(), at(first + 5), 2);
    }
    heading(print, canvas, QStringLiteral("Internet"));
    labelValue(print, canvas, QStringLiteral("E-mail:"), at(7));
    labelValue(print, canvas, QStringLiteral("Web:"), at(8));
    labelValue(print, canvas, QStringLiteral("IM:"), at(9), 2);
    print.NewLines(canvas, 1);
    heading(print, canvas, QStringLiteral("Presentation Publisher Defaults"));
    labelValue(print, canvas, QStringLiteral("Tax Rate:"), at(34));
    labelValue(print, canvas, QStringLiteral("Pricing:"),
               at(29).isEmpty() ? QStringLiteral("Default") : at(29), 2);
    heading(print, canvas, QStringLiteral("Memo"));
    print.PrintMemo(canvas, at(27), {}, 0);
    print.PrintFooter(canvas);
}

void PrintClientList(const QList<ClientCard> &cards)
{
    if (dmPrint)
        dmPrint->Print({}, [&cards](report::ReportCanvas &c) { DrawClientListReport(*dmPrint, c, cards); });
}

void ExportClientList(const QList<ClientCard> &cards)
{
    if (dmPrint)
        dmPrint->Export({ .formatIndex = Settings.DefaultExportFilter, .title = QStringLiteral("Client Contacts") },
                        [&cards](report::ReportCanvas &c) { DrawClientListReport(*dmPrint, c, cards); });
}

void PrintClientContact(const QStringList &fields)
{
    if (dmPrint)
        dmPrint->Print({}, [&fields](report::ReportCanvas &c) {
            DrawClientContactReport(*dmPrint, c, fields);
        });
}

void ExportClientContact(const QStringList &fields)
{
    if (dmPrint)
        dmPrint->Export({ .formatIndex = Settings.DefaultExportFilter, .title = QStringLiteral("ClientContact") },
                        [&fields](report::ReportCanvas &c) {
                            DrawClientContactReport(*dmPrint, c, fields);
                        });
}
