// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierreports.h"

#include "client/base/texthelpers.h"
#include "client/catalog/supplierdisplay.h"
#include "client/print/dmprint.h"
#include "client/session/displayhelpers.h"
#include "common/protocol/supplierrecordfields.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"

#include <iterator>
#include <span>
#include <utility>

namespace F = SupplierField;
namespace P = SupplierPolicyField;

namespace {

// An upper limit per page. The break comes before an entry and not after one, so where 45 lines
// fit, 90 entries fill two pages and no empty third page follows.
constexpr int kIndexEntriesPerPage = 45;

// The part of the header that is the same on each page. drawReport gives the same Heading to the
// counting pass and the real one, so both lay out alike.
struct Heading
{
    QString first;
    QString second;
    bool numbered = true; // "PAGE n OF m"; otherwise no page text
    double bodyPoints = 0; // 0: the body stays in the header's font
};

// The pages of one report: the header on each, the footer under each, and the breaks. Items go
// through it so that a page that runs full is closed and the next one headed like the first;
// the print service's own breaks would leave the next page without a header.
class ReportPages
{
public:
    // Starts drawing at once, so the canvas must already have an open page. Margins come first,
    // then the header; the position after it is kept as the top of the body, which
    // linesOnFreshPage() relies on.
    ReportPages(TdmPrint &print, report::ReportCanvas &canvas, const Heading &heading,
                int pageCount)
        : m_print(print)
        , m_canvas(canvas)
        , m_heading(heading)
        , m_pageCount(pageCount)
    {
        m_print.SetMargins(m_canvas);
        header();
        m_bodyTop = m_canvas.YPos();
    }

    TdmPrint &print() { return m_print; }
    report::ReportCanvas &canvas() { return m_canvas; }
    double bodyTop() const { return m_bodyTop; }
    // The width of a layout column: an eighth of the printable width.
    double column() const
    {
        // A page 8.5 wide with margins of 0.25 on both sides gives columns of 1.0, so the right
        // half of a report starts at 4.0.
        return (m_canvas.PageWidth() - m_canvas.LeftMargin() - m_canvas.RightMargin()) / 8;
    }

    // The footer has to be printed before NewPage, while the finished page is still the current
    // one. The header comes last because it reads the new page number and sets the body's font
    // size again.
    void breakPage()
    {
        m_print.PrintFooter(m_canvas);
        m_print.NewPage(m_canvas);
        header();
    }
    // Makes sure the next line has room on this page.
    void room()
    {
        // Checks for a single line only. Items that need more lines, such as wrapped memos, are
        // measured in labelMemo() instead.
        if (m_print.BodyLinesLeft(m_canvas) < 1)
            breakPage();
    }

    void text(const QString &text, double x, int newLines)
    {
        room();
        m_print.PrintText(m_canvas, text, { .x = x, .newLines = newLines });
    }
    void labelValue(const QString &label, double x, double offset, const QString &value,
                    int newLines)
    {
        room();
        m_print.PrintLabelValue(m_canvas,
                                { .label = label,
                                  .x = x,
                                  .valueOffset = offset,
                                  .value = value,
                                  .newLines = newLines });
    }
    // Does not call room(): blank lines alone never lead to breakPage(), and the next item drawn
    // checks the space that is left.
    void newLines(int n) { m_print.NewLines(m_canvas, n); }
    // Label-memo lines with an extra line after each but the last.
    void labelMemos(std::span<const std::pair<const char *, QString>> memos, double offset)
    {
        // Kind 2 asks for the extra line and 0 leaves it out. With eight memos, items 0 to 6 get
        // kind 2 and item 7 gets 0.
        for (size_t i = 0; i < memos.size(); ++i)
            labelMemo({ .label = QString::fromLatin1(memos[i].first),
                        .memoOffset = offset,
                        .text = memos[i].second,
                        .kind = i + 1 < memos.size() ? 2 : 0 });
    }
    // value cut to width (ending in "...") so that it never runs into the column beside it.
    QString fit(const QString &value, double width) const
    {
        // Measured in the canvas's current font, so the body's font must already be set when this
        // is called.
        if (m_canvas.TextWidth(value) <= width)
            return value;
        const QString dots = QStringLiteral("...");
        QString cut = value;
        // Drops one character at a time until the rest fits together with the dots. If not even
        // the dots fit, the loop ends on an empty string and the dots alone are returned, wider
        // than asked for.
        while (!cut.isEmpty() && m_canvas.TextWidth(cut + dots) > width)
            cut.chop(1);
        // Trimming removes a blank left at the cut, so "Acme Pens" cut after "Acme " becomes
        // "Acme..." without a gap.
        return cut.trimmed() + dots;
    }

    // A label with its text wrapped beside it. Kept together on the next page when it does not
    // fit here but fits there; a text longer than a page starts here and goes on under the
    // header of the next pages.
    void labelMemo(const TdmPrint::LabelMemo &item)
    {
        // The text starts at the label's x plus the memo offset. The line count and the wrapping
        // by hand further down both use these indents, so that they agree on the width.
        const TdmPrint::Indents indents { .left = item.x + item.memoOffset,
                                          .right = item.rightIndent };
        const int lines = m_print.MemoLineCount(m_canvas, item.text, indents);
        // Three cases follow. With 10 lines left here and 50 on a fresh page, a text of 8 lines is
        // drawn here, one of 30 moves to the next page as a whole, and one of 70 starts here and
        // is split.
        if (lines <= m_print.BodyLinesLeft(m_canvas)) {
            m_print.PrintLabelMemo(m_canvas, item);
            return;
        }
        if (lines <= linesOnFreshPage()) {
            breakPage();
            m_print.PrintLabelMemo(m_canvas, item);
            return;
        }
        // Room is made before the label is drawn. If the first page break came only in the loop
        // below, the label would stay alone at the foot of the old page.
        room();
        m_print.PrintText(m_canvas, item.label, { .x = item.x });
        // The two edges are page positions, so the margins are added in; the x given to PrintText
        // in the loop is the bare indent.
        const QStringList memo
            = m_canvas.MemoLines(item.text, m_canvas.LeftMargin() + indents.left,
                                 m_canvas.PageWidth() - m_canvas.RightMargin() - indents.right);
        for (const QString &line : memo) {
            room();
            // An empty line draws nothing but still moves down, which keeps the gaps between
            // paragraphs.
            if (!line.isEmpty())
                m_print.PrintText(m_canvas, line, { .x = indents.left });
            newLines(1);
        }
        // PrintLabelMemo gets the kind along with the item; in this branch the lines are drawn one
        // by one, so the extra line has to be added here.
        if (item.kind == 2)
            newLines(1);
    }

private:
    void header()
    {
        const bool numbered = m_heading.numbered;
        // The page count is never printed lower than the current page. In the counting pass
        // m_pageCount is 1, so its third page is headed 3 of 3, and a real pass that ran longer
        // than counted would not show a page beyond the total.
        m_print.PrintHeader(
            m_canvas,
            { .title = m_heading.first,
              .subtitle = m_heading.second,
              .pageNumber = numbered ? QString::number(m_canvas.CurrentPage()) : QString(),
              .pageCount
              = numbered ? QString::number(qMax(m_pageCount, m_canvas.CurrentPage())) : QString(),
              .customHeader = true });
        // Repeated after each header, since the body would otherwise go on in the header's font.
        // In the constructor this happens before the top of the body is noted.
        if (m_heading.bodyPoints > 0)
            m_print.SetFontSize(m_canvas, m_heading.bodyPoints);
    }
    // Body lines on a page after the header: every header is as high as the first.
    int linesOnFreshPage()
    {
        // Moves to the top of the body only to ask how many lines fit there; nothing is drawn. The
        // old position must be put back, because labelMemo() may go on drawing on the current
        // page.
        const double y = m_canvas.YPos();
        m_canvas.SetYPos(m_bodyTop);
        const int lines = m_print.BodyLinesLeft(m_canvas);
        m_canvas.SetYPos(y);
        return lines;
    }

    // Both references are borrowed from drawReport, so a ReportPages must not outlive the call
    // that made it.
    TdmPrint &m_print;
    report::ReportCanvas &m_canvas;
    Heading m_heading;
    // The total found by the counting pass; 1 during that pass and for reports without page
    // numbers.
    int m_pageCount;
    // The vertical position right below the first header.
    double m_bodyTop = 0;
};

// Checks the page, then draws the body between the header and the last footer. A numbered
// report is laid out once beforehand on a page of the same size to count its pages: a long
// note or index runs over, and "PAGE 1 OF 1" would then be wrong.
template<typename Body>
void drawReport(TdmPrint &print, report::ReportCanvas &canvas, SupplierReportKind kind,
                const Heading &heading, Body body)
{
    canvas.SetTitle(SupplierReportNamesOf(kind).title);
    // On a failed check the document is aborted before any header or body is drawn. Nothing is
    // returned, so callers get no sign of it from here.
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    int pageCount = 1;
    if (heading.numbered) {
        // The body runs twice for a numbered report, so it must draw the same both times and keep
        // its counters inside itself. The trial canvas takes over the page size and the font
        // because both decide where lines and pages break.
        report::RecordingDevice device;
        report::ReportCanvas trial(device);
        trial.BeginDoc(canvas.PageWidth(), canvas.PageHeight());
        trial.SetFont(canvas.Font());
        ReportPages pages(print, trial, heading, 1);
        body(pages);
        // Read before the trial document is ended. The last footer is left out of the trial, since
        // only the number of pages is wanted.
        pageCount = trial.CurrentPage();
        trial.EndDoc();
    }
    ReportPages pages(print, canvas, heading, pageCount);
    body(pages);
    // breakPage() has printed the footers of all earlier pages, so just the last page still lacks
    // one.
    print.PrintFooter(canvas);
}

QString standardFirstLine(const SupplierRecord &r)
{
    // Gives, for example, "Acme Pens (TAVO #1234)". The general information report builds its own
    // line from the line name instead.
    return r.text(F::CompanyName) + QStringLiteral(" (TAVO #") + r.text(F::Number) + u')';
}

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Takes the index of the city field. "Austin", "TX" and "78701" give "Austin, TX  78701" and then
// the country suffix; the comma and the blanks are added even when a part is empty.
QString cityLine(const SupplierRecord &r, int city)
{
    // city, state, zip and country follow each other in the record.
    return r.text(city) + QStringLiteral(", ") + r.text(city + 1) + QStringLiteral("  ")
        + r.text(city + 2) + CountrySuffix(r.text(city + 3));
}

QString contactPhone(const SupplierRecord &r, int name, int phone)
{
    // The field right after the phone is passed on too, so phone has to be an index whose next
    // field belongs to the same contact.
    return FormatContactPhone(r, r.raw(name), r.raw(phone), r.raw(phone + 1));
}

QString salesPolicy(const SupplierRecord &r)
{
    QString policy;
    // Any letter other than F or R, a missing one included, is printed as Open. A remark is added
    // after the policy, as in "Restricted -- distributors only".
    switch (r.letter(F::SalesPolicy)) {
    case 'F':
        policy = QStringLiteral("Franchised");
        break;
    case 'R':
        policy = QStringLiteral("Restricted");
        break;
    default:
        policy = QStringLiteral("Open");
    }
    const QString remark = r.text(F::SalesPolicyRemark);
    if (!remark.isEmpty())
        policy += QStringLiteral(" -- ") + remark;
    return policy;
}

QString rushService(const SupplierRecord &r)
{
    // Just Y and S have a meaning of their own here; any other value is printed as No.
    switch (r.letter(F::RushService)) {
    case 'Y':
        return QStringLiteral("Yes");
    case 'S':
        return QStringLiteral("Selected Items");
    default:
        return QStringLiteral("No");
    }
}

QString myContact(const SupplierRecord &r)
{
    QString contact = r.text(F::MyContact);
    const QString phone = r.text(F::MyContactPhone);
    const QString email = r.text(F::MyContactEmail);
    // With both a phone and an e-mail the result reads "name (phone; e-mail)". With one of them
    // the semicolon is left out, and with neither there are no brackets.
    if (!phone.isEmpty() || !email.isEmpty()) {
        contact += QStringLiteral(" (") + phone;
        if (!phone.isEmpty() && !email.isEmpty())
            contact += QStringLiteral("; ");
        contact += email + u')';
    }
    return contact;
}

// The report prints charges without the leading blank of the window's fields.
QString charge(const SupplierRecord &r, int amountField)
{
    return r.chargeText(amountField).trimmed();
}

} // namespace

SupplierReportKind SupplierReportForTab(SupplierInfoTab tab)
{
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // out a new tab. Until it gets a case, such a tab prints the supplier information report.
    switch (tab) {
    case SupplierInfoTab::CatalogIndex:
        return SupplierReportKind::CatalogIndex;
    case SupplierInfoTab::GeneralInfo:
        return SupplierReportKind::GeneralInformation;
    case SupplierInfoTab::Artwork:
        return SupplierReportKind::ArtInformation;
    case SupplierInfoTab::Other:
        break;
    }
    return SupplierReportKind::SupplierInformation;
}

const SupplierReportNames &SupplierReportNamesOf(SupplierReportKind kind)
{
    // The static objects are built on the first call and live until the program ends, so the
    // returned reference stays valid. Their values are given by position and must keep the order
    // of the fields in SupplierReportNames.
    static const SupplierReportNames supplier { QStringLiteral("TAVO Zidede Supplier Information"),
                                                QStringLiteral("Supplier Information"),
                                                QStringLiteral("suppinfo"),
                                                QStringLiteral("Supplier Information"),
                                                QStringLiteral("Supplier Information") };
    static const SupplierReportNames art { QStringLiteral("TAVO Zidede Supplier Art Information"),
                                           QStringLiteral("Artwork Information"),
                                           QStringLiteral("artinfo"),
                                           QStringLiteral("Artwork Information"),
                                           QStringLiteral("Art Information") };
    static const SupplierReportNames index {
        QStringLiteral("TAVO Zidede Supplier Catalog Index"), QStringLiteral("Catalog Index"),
        QStringLiteral("catindex"), QStringLiteral("Catalog Index"), QStringLiteral("Catalog Index")
    };
    static const SupplierReportNames general {
        QStringLiteral("TAVO Zidede Supplier General Information"),
        QStringLiteral("General Information"), QStringLiteral("geninfo"),
        QStringLiteral("Supplier General Information"), QStringLiteral("General Information")
    };
    switch (kind) {
    case SupplierReportKind::ArtInformation:
        return art;
    case SupplierReportKind::CatalogIndex:
        return index;
    case SupplierReportKind::GeneralInformation:
        return general;
    case SupplierReportKind::SupplierInformation:
        break;
    }
    return supplier;
}

void DrawSupplierInformationReport(TdmPrint &print, report::ReportCanvas &canvas,
                                   const SupplierReportInput &input)
{
    const SupplierRecord &r = input.record;
    const Heading heading {
        .first = standardFirstLine(r),
        .second = SupplierReportNamesOf(SupplierReportKind::SupplierInformation).subtitle,
        .bodyPoints = 8
    };
    // The body captures by reference, which holds because drawReport runs it, twice for this
    // numbered report, before it returns.
    drawReport(
        print, canvas, SupplierReportKind::SupplierInformation, heading, [&](ReportPages &pages) {
            constexpr double offset = 1.25;
            const double w = pages.column();
            // The right column starts at the middle of the eight layout columns.
            const double right = 4 * w;
            const auto t = [&r](int field) { return r.text(field); };
            const auto left = [&](const QString &label, const QString &value, int newLines) {
                pages.labelValue(label, 0, offset, value, newLines);
            };
            const auto pair = [&](const QString &label, const QString &value,
                                  const QString &rightLabel, const QString &rightValue) {
                // A long left value would print over the right column's label.
                constexpr double gap = 0.1;
                // With columns of 1.0 the left value gets 4 - 1.25 - 0.1 = 2.65. It ends with no
                // new line, so the right half lands on the same line; the right value is not cut.
                pages.labelValue(label, 0, offset, pages.fit(value, right - offset - gap), 0);
                pages.labelValue(rightLabel, right, offset, rightValue, 1);
            };

            // The numbers stand at the right of the name block.
            const double top = pages.canvas().YPos();
            for (const auto &[label, field] :
                 { std::pair { "TAVO #", F::Number }, std::pair { "UPIC:", F::Upic },
                   std::pair { "PPAI #", F::PpaiNumber }, std::pair { "PPPC #", F::PppcNumber } })
                pages.labelValue(QString::fromLatin1(label), 6 * w, 0.75, t(field), 1);
            // Goes back up so that the name block is drawn beside the four numbers instead of
            // below them.
            pages.canvas().SetYPos(top);

            left(QStringLiteral("Company Name:"), t(F::CompanyName), 1);
            // The right indent of two columns ends the wrapped text at column 6, where the numbers
            // start, so a long line name grows downwards and not into them.
            pages.labelMemo({ .label = QStringLiteral("Line Name:"),
                              .memoOffset = offset,
                              .text = t(F::LineName),
                              .rightIndent = 2 * w });
            left(QStringLiteral("Personal ID:"), input.personalId, 1);
            pages.newLines(2);

            pages.labelValue(QStringLiteral("Telephone:"), 0, offset, t(F::Phone), 0);
            pages.labelValue(QStringLiteral("Toll-Free Tel:"), right, offset, t(F::TollFreePhone),
                             1);
            pages.labelValue(QStringLiteral("Fax:"), 0, offset, t(F::Fax), 0);
            pages.labelValue(QStringLiteral("Toll-Free Fax:"), right, offset, t(F::TollFreeFax), 2);
            left(QStringLiteral("E-Mail:"), t(F::Email).toLower(), 1);
            left(QStringLiteral("Web Address:"), t(F::Web).toLower(), 2);

            left(QStringLiteral("Mail Address:"), t(F::MailStreet), 1);
            left(QString(), cityLine(r, F::MailCity), 1);
            pages.newLines(1);
            // The street alone decides: without it "Same" is printed, even if the other shipping
            // fields are filled.
            if (!t(F::ShipStreet).isEmpty()) {
                left(QStringLiteral("Ship Address:"), t(F::ShipStreet), 1);
                left(QString(), cityLine(r, F::ShipCity), 1);
            } else {
                left(QStringLiteral("Ship Address:"), QStringLiteral("Same"), 1);
            }
            pages.newLines(1);

            pair(QStringLiteral("Sales Policy:"), salesPolicy(r),
                 QStringLiteral("Year Established:"), t(F::YearEstablished));
            pair(QStringLiteral("Prod. Time:"),
                 t(F::ProductionTimeLow) + QStringLiteral(" - ") + t(F::ProductionTimeHigh)
                     + QStringLiteral(" working days"),
                 QStringLiteral("Minority-Owned:"), yesNo(r.flag(F::MinorityOwned)));
            pair(QStringLiteral("Rush Service:"), rushService(r),
                 QStringLiteral("Avg Annual Sales:"), t(F::AnnualSales));
            pair(QStringLiteral("Union Shop:"), yesNo(r.letter(F::UnionShop) == 'Y'),
                 QStringLiteral("No. of Employees:"), t(F::Employees));
            // Without an opening time the whole line is left out, closing time and time zone
            // included.
            if (!t(F::OpensAt).isEmpty())
                left(QStringLiteral("Business Hours:"),
                     t(F::OpensAt) + QStringLiteral(" to ") + t(F::ClosesAt) + u' '
                         + t(F::TimeZone),
                     1);

            pages.newLines(1);
            left(QStringLiteral("Credit Cards:"), t(F::CreditCards), 1);
            pages.newLines(1);

            // Asked first, so a supplier marked as having no products is reported that way
            // whatever its catalog fields say.
            if (r.flag(F::NoProducts)) {
                left(QStringLiteral("Catalog Year:"),
                     QStringLiteral("Supplier does not have products"), 1);
            } else if (r.HasCurrentCatalog()) {
                pair(QStringLiteral("Catalog Year:"), t(F::CatalogYearText),
                     QStringLiteral("Cat. Expires:"), t(F::CatalogExpiry));
                left(QStringLiteral("Currency:"), t(F::CatalogCurrency), 1);
            } else {
                left(QStringLiteral("Catalog Year:"), QStringLiteral("Not Yet Available"), 1);
            }
            pages.newLines(1);

            // Three pairs of contacts: name, e-mail and phone of each side by side.
            struct Contact
            {
                const char *label;
                int name;
                int email;
                int phone;
            };
            // Filled by position as label, name, e-mail, phone. The phone index must be one that
            // contactPhone() can use, which also reads the field after it.
            const std::pair<Contact, Contact> contacts[] = {
                { { "Owner/Pres:", F::Owner, F::OwnerEmail, F::OwnerPhone },
                  { "Main Contact:", F::Contact, F::ContactEmail, F::ContactPhone } },
                { { "Sales Mgr:", F::SalesManager, F::SalesManagerEmail, F::SalesManagerPhone },
                  { "Cust Serv Mgr:", F::ServiceManager, F::ServiceManagerEmail,
                    F::ServiceManagerPhone } },
                { { "Credit Mgr:", F::CreditManager, F::CreditManagerEmail, F::CreditManagerPhone },
                  { "Art Contact:", F::ArtContact, F::ArtContactEmail, F::ArtContactPhone } },
            };
            // Each round prints three rows and a blank line. An empty contact is not skipped,
            // since its neighbour in the same rows may be filled.
            for (const auto &[a, b] : contacts) {
                pair(QString::fromLatin1(a.label), t(a.name), QString::fromLatin1(b.label),
                     t(b.name));
                pair(QStringLiteral("Email:"), t(a.email).toLower(), QStringLiteral("Email:"),
                     t(b.email).toLower());
                pair(QStringLiteral("Phone:"), contactPhone(r, a.name, a.phone),
                     QStringLiteral("Phone:"), contactPhone(r, b.name, b.phone));
                pages.newLines(1);
            }

            left(QStringLiteral("Ratings:"), FormatSupplierRatings(r.bytes()), 1);
            pages.newLines(1);
            // Notes can be of any length, so they go through labelMemo(), which wraps them and
            // carries them over to further pages; labelValue() makes room for one line only.
            pages.labelMemo({ .label = QStringLiteral("Note:"),
                              .memoOffset = offset,
                              .text = t(F::DirectoryNote) });
            pages.newLines(1);
            pair(QStringLiteral("My Contact:"), myContact(r), QStringLiteral("My Cust #:"),
                 t(F::MyCustomerNumber));
            pages.labelMemo({ .label = QStringLiteral("My Note:"),
                              .memoOffset = offset,
                              .text = t(F::MyNote) });
            pair(QStringLiteral("Pref Group:"), t(F::MyPrefGroup),
                 QStringLiteral("Catalog In Hand:"), t(F::MyCatalogOnHand));
        });
}

void DrawArtInformationReport(TdmPrint &print, report::ReportCanvas &canvas,
                              const SupplierReportInput &input)
{
    const SupplierRecord &r = input.record;
    const SupplierPolicyRecord &p = input.policies;
    const Heading heading {
        .first = standardFirstLine(r),
        .second = SupplierReportNamesOf(SupplierReportKind::ArtInformation).subtitle,
    };
    drawReport(print, canvas, SupplierReportKind::ArtInformation, heading, [&](ReportPages &pages) {
        constexpr double offset = 1.25;
        const auto left = [&](const QString &label, const QString &value, int newLines) {
            pages.labelValue(label, 0, offset, value, newLines);
        };
        left(QStringLiteral("Art Contact:"), r.text(F::ArtContact), 1);
        left(QStringLiteral("Email:"), r.text(F::ArtContactEmail).toLower(), 1);
        left(QStringLiteral("Phone:"), contactPhone(r, F::ArtContact, F::ArtContactPhone), 1);
        pages.newLines(1);

        // Stands for any state other than a clear yes or no, so an unanswered question is not
        // printed as NO.
        QString electronic = QStringLiteral("MAYBE");
        if (r.triState(F::ElectronicArt) == TriState::Yes)
            electronic = QStringLiteral("YES");
        else if (r.triState(F::ElectronicArt) == TriState::No)
            electronic = QStringLiteral("NO");
        left(QStringLiteral("Electronic Art:"), electronic, 1);
        // A value of zero or less counts as not given, and the line is left out.
        if (r.integer(F::ArtMinDpi) > 0)
            left(QStringLiteral("Minimum DPI:"), r.text(F::ArtMinDpi), 1);
        left(QStringLiteral("Sm@rt Compliant:"), yesNo(r.flag(F::SmartCompliant)), 1);
        left(QStringLiteral("PMS Color Matching:"), yesNo(r.flag(F::PmsMatching)), 2);

        // Three charges share a line: only the third one ends it. Labels start at 0, 2.5 and 5
        // with values 1.25 further on, so the first two values have 1.25 before the next label.
        // The positions are fixed and do not follow column().
        pages.labelValue(QStringLiteral("PMS Charge:"), 0, offset, charge(r, F::PmsCharge), 0);
        pages.labelValue(QStringLiteral("Art Charge (per hour):"), 2.5, offset,
                         charge(r, F::ArtChargeHour), 0);
        pages.labelValue(QStringLiteral("Proof:"), 5, offset, charge(r, F::ProofCharge), 1);
        pages.labelValue(QStringLiteral("Copy Change Charge:"), 0, offset,
                         charge(r, F::CopyChangeCharge), 0);
        pages.labelValue(QStringLiteral("Art Charge (per job):"), 2.5, offset,
                         charge(r, F::ArtChargeJob), 0);
        pages.labelValue(QStringLiteral("Spec Sample:"), 5, offset, charge(r, F::SpecSampleCharge),
                         2);

        // The first three texts come from the supplier record and the other five from the
        // policies, so the caller has to fill input.policies before drawing.
        const std::pair<const char *, QString> memos[] = {
            { "Art Formats:", r.text(F::ArtFormats) },
            { "Platforms:", r.text(F::ArtPlatforms) },
            { "Software:", r.text(F::ArtSoftware) },
            { "Art Info:", p.text(P::ArtInformation) },
            { "Copy Charges:", p.text(P::CopyChanges) },
            { "Imprint Method:", p.text(P::ImprintMethods) },
            { "Imprint Colors:", p.text(P::ImprintColours) },
            { "Add'l Imprints:", p.text(P::AdditionalImprints) },
        };
        pages.labelMemos(memos, offset);
    });
}

void DrawCatalogIndexReport(TdmPrint &print, report::ReportCanvas &canvas,
                            const SupplierReportInput &input)
{
    const SupplierRecord &r = input.record;
    const Heading heading {
        .first = standardFirstLine(r),
        .second = SupplierReportNamesOf(SupplierReportKind::CatalogIndex).subtitle,
    };
    drawReport(print, canvas, SupplierReportKind::CatalogIndex, heading, [&](ReportPages &pages) {
        constexpr double offset = 1.0;
        const double w = pages.column();
        // Ends without a new line, so the line name starts on the same line at the left. Its right
        // indent of two columns keeps it clear of this number at column 6.
        pages.labelValue(QStringLiteral("TAVO#:"), 6 * w, offset, r.text(F::Number), 0);
        pages.labelMemo({ .label = QStringLiteral("Line Name:"),
                          .memoOffset = offset,
                          .text = r.text(F::LineName),
                          .rightIndent = 2 * w });
        pages.labelValue(QStringLiteral("Personal ID:"), 0, offset, input.personalId, 1);
        pages.newLines(2);

        // Counts index entries only, not the lines above them. It lives inside the body so that
        // the counting pass and the real pass both start from 0.
        int onPage = 0;
        for (const QString &entry : input.catalogIndex) {
            // Margins too wide for 45 lines break the page earlier, under a header as well.
            if (onPage == kIndexEntriesPerPage || print.BodyLinesLeft(pages.canvas()) < 1) {
                pages.breakPage();
                // text() would also break a full page but could not reset this counter. If only 40
                // lines fitted, the count would then reach 45 after five entries on the second
                // page and force another break there.
                onPage = 0;
            }
            pages.text(entry, 0, 1);
            ++onPage;
        }
    });
}

void DrawGeneralInformationReport(TdmPrint &print, report::ReportCanvas &canvas,
                                  const SupplierReportInput &input)
{
    const SupplierRecord &r = input.record;
    const SupplierPolicyRecord &p = input.policies;
    // Without page numbers there is no counting pass, so this body runs once.
    const Heading heading {
        .first = r.text(F::LineName) + QStringLiteral(" (TAVO #") + r.text(F::Number) + u')',
        .second = SupplierReportNamesOf(SupplierReportKind::GeneralInformation).subtitle,
        .numbered = false,
    };
    drawReport(
        print, canvas, SupplierReportKind::GeneralInformation, heading, [&](ReportPages &pages) {
            constexpr double offset = 1.25;
            pages.newLines(1);

            QString market = r.text(F::GeographicMarket);
            // Settled before the addition below, so an empty market with the flag set reads
            // "Worldwide; NAFTA Proficient".
            if (market.isEmpty())
                market = QStringLiteral("Worldwide");
            if (r.flag(F::NaftaProficient))
                market += QStringLiteral("; NAFTA Proficient");
            const std::pair<const char *, QString> memos[] = {
                { "Order Changes:", p.text(P::OrderChanges) },
                { "Cancellations:", p.text(P::Cancellations) },
                { "Co-Op/Self-Promo:", p.text(P::CoOp) },
                { "Proofs/Specs:", p.text(P::Proofs) },
                { "Less Than Min:", p.text(P::LessThanMinimum) },
                { "Over/Underruns:", p.text(P::Overruns) },
                { "Geo. Market:", market },
                { "Shipping:", p.text(P::Shipping) },
                { "Warranties:", p.text(P::Warranties) },
                { "Payment Terms:", p.text(P::PaymentTerms) },
                { "Returns:", p.text(P::Returns) },
                { "Other:", p.text(P::Other) },
            };
            pages.labelMemos(memos, offset);

            // The last memo adds no extra line of its own, so the distance to the closing remarks
            // is made here. Both remarks go through text() and move under a new header when the
            // page is full.
            pages.newLines(4);
            pages.text(
                QStringLiteral(
                    "* This may not be a complete list of the supplier's charges & policies."),
                0, 1);
            pages.text(QStringLiteral("* Please verify all charges & policies with the supplier."),
                       0, 1);
        });
}

void DrawSupplierReport(TdmPrint &print, report::ReportCanvas &canvas, SupplierReportKind kind,
                        const SupplierReportInput &input)
{
    // A kind without a case falls back to the supplier information report, just as
    // SupplierReportNamesOf falls back to its names, so title and content stay together.
    switch (kind) {
    case SupplierReportKind::ArtInformation:
        DrawArtInformationReport(print, canvas, input);
        return;
    case SupplierReportKind::CatalogIndex:
        DrawCatalogIndexReport(print, canvas, input);
        return;
    case SupplierReportKind::GeneralInformation:
        DrawGeneralInformationReport(print, canvas, input);
        return;
    case SupplierReportKind::SupplierInformation:
        break;
    }
    DrawSupplierInformationReport(print, canvas, input);
}
