// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productreport.h"

#include "client/base/accounttype.h"
#include "client/base/pricecodes.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/catalog/pricetable.h"
#include "client/catalog/productprices.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierdisplay.h"
#include "client/catalog/supplierrecord.h"
#include "client/print/dmprint.h"
#include "client/print/reportoptions.h"
#include "client/search/matchlist/frmbigqpic.h"
#include "client/services/persidutils.h"
#include "client/session/displayhelpers.h"
#include "client/session/sessions.h"
#include "client/widgets/pictureview.h"
#include "common/protocol/supplierrecordfields.h"
#include "platform/report/reportcanvas.h"

#include <QStringList>

#include <algorithm>
#include <tuple>
#include <utility>

namespace S = SupplierField;

namespace {

// Draws the printed detail page of one product and its supplier on a report canvas. An entry
// function sets the title, has the page size checked and hands the input to a drawer, whose draw()
// runs the sections from top to bottom. Each section starts at the text position the one before it
// left, so their order is the layout of the page. The sections share the exclusion bits, the grid
// unit and the picture's lower edge, which have to be set before the sections that read them run.
constexpr double kValueOffset = 1.0;
constexpr double kPictureBox = 2.5;
constexpr double kPictureInset = 0.25;
// Turns image pixels into inches on paper: a picture 150 pixels wide is drawn 2 inches wide.
constexpr double kPicturePixelsPerInch = 75;
constexpr double kLogoWidth = 0.5;
constexpr double kLogoHeight = 0.25;

// Parts of a text joined by sep, empty parts left out with their separator.
QString joined(const QStringList &parts, const QString &sep)
{
    // For example, the parts "Ann", "" and "555" with "; " give "Ann; 555", and a list of empty
    // parts gives an empty text, which callers can test to drop a whole row.
    QStringList present;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            present << part;
    }
    return present.join(sep);
}

// One product drawn on the canvas. Positions follow the layout grid of the detail reports:
// U is an eighth of the printable width, x is measured from the left margin.
class ProductReportDrawer
{
public:
    // Keeps a reference to the input, so the input must outlive the drawer. The exclusions are
    // widened for subtype 7 here, once, so every section that asks includes() already obeys that
    // rule.
    ProductReportDrawer(TdmPrint &print, report::ReportCanvas &canvas,
                        const ProductReportInput &input)
        : m_print(print)
        , m_canvas(canvas)
        , m_in(input)
        , m_product(input.product)
        , m_supplier(input.supplier)
        , m_ops(EffectiveReportExclusions(input.exclusions, input.subtype7))
    { }

    void draw();

private:
    // The bits name what is left out, so a part is printed when its bit is clear; with no bits set
    // everything is printed.
    bool includes(int part) const { return (m_ops & part) == 0; }
    // Turns grid units into canvas distance from the left margin. With 7.5 inches of printable
    // width a unit is 0.9375, so at(4) is 3.75, the middle of the page. It gives 0 until draw()
    // has set the unit.
    double at(double units) const { return units * m_unit; }
    double printableWidth() const
    {
        return m_canvas.PageWidth() - m_canvas.LeftMargin() - m_canvas.RightMargin();
    }
    // Pass 0 for newLines when another pair follows on the same line; the last pair of the line
    // then carries the line feeds.
    void labelValue(const QString &label, double x, const QString &value, int newLines,
                    double offset = kValueOffset)
    {
        m_print.PrintLabelValue(m_canvas,
                                { .label = label,
                                  .x = x,
                                  .valueOffset = offset,
                                  .value = value,
                                  .newLines = newLines });
    }
    void labelMemo(const QString &label, const QString &text, double rightIndent = 0)
    {
        m_print.PrintLabelMemo(m_canvas,
                               { .label = label,
                                 .memoOffset = kValueOffset,
                                 .text = text,
                                 .rightIndent = rightIndent });
    }

    void picture();
    void heading();
    void marks();
    void priceTable();
    void details();
    void supplierNumbers();
    void supplierContact();

    TdmPrint &m_print;
    report::ReportCanvas &m_canvas;
    const ProductReportInput &m_in;
    ProductRecord m_product;
    SupplierRecord m_supplier;
    int m_ops;
    double m_unit = 0;
    // Written by picture() and read by marks(), so picture() has to run first.
    double m_pictureBottom = 0;
};

void ProductReportDrawer::draw()
{
    m_print.SetMargins(m_canvas);
    // Needs the margins set just above, because the printable width is worked out from them.
    m_unit = printableWidth() / 8;
    // Remembered before the header is printed, so that the body starts in the font the canvas came
    // with, whatever the header used.
    const report::ReportFont body = m_canvas.Font();
    m_print.PrintHeader(m_canvas,
                        { .title = m_product.name(),
                          .subtitle = QStringLiteral("Item # ") + m_product.tpc(),
                          .customHeader = true });
    m_canvas.SetFont(body);

    picture();
    heading();
    marks();
    labelMemo(QStringLiteral("Description:"), m_product.description());
    labelMemo(QStringLiteral("Colors:"), m_product.colors());
    labelMemo(QStringLiteral("Themes:"), m_product.themes());
    m_print.NewLines(m_canvas, 2);

    // The price table is set two points smaller than the body. Both sizes are worked out from the
    // remembered font, not from the current one, so the second call restores the body size
    // exactly.
    m_canvas.SetFontSize(body.pointSize - 2);
    priceTable();
    m_canvas.SetFontSize(body.pointSize);
    m_print.NewLines(m_canvas, 1);
    details();

    // One rule parts the product from the supplier, and it is needed as soon as one of the three
    // supplier blocks is chosen.
    if (includes(ReportField::SuppContact) || includes(ReportField::Ratings)
        || includes(ReportField::SuppBasic))
        m_print.PrintRule(m_canvas, 2);
    if (includes(ReportField::SuppBasic))
        supplierNumbers();
    if (includes(ReportField::SuppContact))
        supplierContact();
    // A supplier without ratings gets neither the label nor the empty line before it.
    const QString ratings = FormatSupplierRatings(m_in.supplier);
    if (includes(ReportField::Ratings) && !ratings.isEmpty()) {
        m_print.NewLines(m_canvas, 1);
        labelMemo(QStringLiteral("Ratings:"), ratings);
    }
    m_print.PrintFooter(m_canvas);
}

// Top right, centred in its box, never enlarged; the text below the marks starts under it.
void ProductReportDrawer::picture()
{
    const double right = m_canvas.PageWidth() - m_canvas.RightMargin() - kPictureInset;
    // Taking the ascent off the text position puts the picture's upper edge level with the top of
    // the letters instead of with their baseline.
    const double top = m_canvas.YPos() - m_canvas.Ascent();
    // Set before the early return: without a picture the edge lies above the text, and marks()
    // then has nothing to move below.
    m_pictureBottom = top;
    if (m_in.picture.isNull())
        return;
    double width = m_in.picture.width() / kPicturePixelsPerInch;
    double height = m_in.picture.height() / kPicturePixelsPerInch;
    // Changes width and height in place. A picture of 300 by 150 pixels comes in as 4 by 2 inches
    // and has to be brought within the 2.5 inch box.
    TdmPrint::FitSize(width, height, { .maxWidth = kPictureBox, .maxHeight = kPictureBox });
    // Half of the unused width goes to each side. A picture 1.5 inches wide leaves 1 inch of the
    // box free, so it starts 0.5 inch inside the box's left edge.
    const double x1 = right - kPictureBox + (kPictureBox - width) / 2;
    const double y1 = top + (kPictureBox - height) / 2;
    m_print.PrintImageEnView(m_canvas, m_in.picture,
                             { .x1 = x1, .y1 = y1, .x2 = x1 + width, .y2 = y1 + height });
    // The lower edge of the picture itself, not of its box, so a flat picture lets the text start
    // higher.
    m_pictureBottom = y1 + height;
}

// The name, then the boxed block of numbers beside the picture.
void ProductReportDrawer::heading()
{
    m_print.NewLines(m_canvas, 2);
    const report::ReportFont body = m_canvas.Font();
    m_canvas.SetBold(true);
    m_canvas.SetFontSize(body.pointSize + 2);
    m_print.PrintMemo(m_canvas, m_product.name(), { .left = 0, .right = 3 }, 0);
    m_canvas.SetFont(body);
    m_print.NewLines(m_canvas, 1);
    // Remembers where the box begins; PrintBoxFromMark below closes it, so everything printed
    // between the two calls ends up inside the frame.
    m_print.MarkPos(m_canvas);
    m_print.NewLines(m_canvas, 1);

    if (includes(ReportField::ItemNum))
        labelValue(QStringLiteral(" Item #:"), 0, m_product.itemNumber(), 0);
    // The TPC is printed whatever the options say and carries the line feeds of this line, so
    // leaving out the item number does not pull the next row up.
    m_print.PrintText(m_canvas, QStringLiteral("TPC: ") + m_product.tpc(),
                      { .x = at(3), .newLines = 2 });
    if (includes(ReportField::SuppBasic)) {
        labelValue(QStringLiteral(" TAVO #:"), 0, m_product.supplierNumberText(), 0);
        m_print.PrintText(m_canvas, QStringLiteral("Cat Page: ") + m_product.catalogPages(),
                          { .x = at(3), .newLines = 2 });
    }
    labelValue(QStringLiteral(" Category:"), 0, m_product.category(), 1);
    // The box ends 3 inches short of the right margin. The picture's box takes 2.5 inches plus the
    // 0.25 inset, which leaves a gap of 0.25 between them.
    m_print.PrintBoxFromMark(m_canvas, { .x = printableWidth() - 3, .y = m_canvas.YPos() });
    m_print.NewLines(m_canvas, 2);
}

void ProductReportDrawer::marks()
{
    QStringList marks;
    if (m_product.isPreferred())
        marks << QStringLiteral("Preferred Product");
    if (m_product.isNew())
        marks << QStringLiteral("New Product");
    if (m_product.isPopular())
        marks << QStringLiteral("Popular Product");
    if (m_product.specialAvailable())
        marks << QStringLiteral("Special Available");
    m_print.PrintText(m_canvas, marks.join(QStringLiteral("; ")), { .x = 0 });
    // Only ever moves down: when a long heading has already passed the picture's lower edge, the
    // position stays as it is.
    if (m_canvas.YPos() < m_pictureBottom)
        m_canvas.SetYPos(m_pictureBottom);
    m_print.NewLines(m_canvas, 1);
}

// Centred between the margins, cells as wide as the widest price needs.
void ProductReportDrawer::priceTable()
{
    // The choices come from the widened exclusions, so a subtype 7 account has its nets switched
    // off here even when the caller's own bits would allow them.
    PrintPriceTable(m_print, m_canvas, m_product, m_in.supplier,
                    { .style = PriceTableLayout::Style::Detail,
                      .unit = m_unit,
                      .codeX = 7,
                      .codes = includes(ReportField::PriceCodes),
                      .nets = includes(ReportField::Nets),
                      .listPrices = includes(ReportField::ListPrices),
                      .runCharges = true,
                      .subtype7 = m_in.subtype7 });
}

void ProductReportDrawer::details()
{
    const ProductRecord &r = m_product;
    labelMemo(QStringLiteral("Price Includes:"), r.priceIncludes());
    // Leaving out the price codes applies to the charges as well as to the price table.
    const QString charges = ChargesText(r, includes(ReportField::PriceCodes));
    if (!charges.isEmpty())
        labelMemo(QStringLiteral("Extra Charges:"), charges);
    m_print.NewLines(m_canvas, 1);

    labelValue(QStringLiteral("Imprint Area:"), 0, ProductImprintText(r), 0);
    // Shares its line with the imprint area, starting at the middle of the page; the longer label
    // needs a value offset of 1.5 instead of the usual 1.
    labelValue(QStringLiteral("Decoration Method:"), at(4), ProductDecorationText(r), 2, 1.5);

    if (includes(ReportField::SuppBasic)) {
        labelValue(QStringLiteral("Catalog Year:"), 0, r.catalogYearText(), 0);
        labelValue(QStringLiteral("Cat Expires:"), at(2), r.catalogExpiry(), 2);
    }
    const QString compliance = ProductComplianceText(r);
    // The 2 is a right indent for the memo, not a number of line feeds as in the labelValue calls
    // around it.
    if (!compliance.isEmpty())
        labelMemo(QStringLiteral("Compliance:"), compliance, 2);

    labelValue(QStringLiteral("Made In:"), 0, r.madeIn(), 0);
    m_print.PrintText(m_canvas,
                      QStringLiteral("Environmentally Friendly: ")
                          + YesOr(r.environmentFriendly(), "N/A"),
                      { .x = at(2) });
    labelValue(QStringLiteral("Recyclable:"), at(5), YesOr(r.recyclable(), "No"), 2);

    labelMemo(QStringLiteral("Packaging:"), ProductPackagingText(r));
    // The logo ends at the right margin, level with the line that follows. A caller that hands in
    // no logo, as DrawSlotProductReport does, gets the page without it.
    if (includes(ReportField::SuppBasic) && r.verified() && !m_in.verifiedLogo.isNull()) {
        const double x2 = m_canvas.PageWidth() - m_canvas.RightMargin();
        const double y1 = m_canvas.YPos() - m_canvas.Ascent();
        m_print.PrintImageEnView(
            m_canvas, m_in.verifiedLogo,
            { .x1 = x2 - kLogoWidth, .y1 = y1, .x2 = x2, .y2 = y1 + kLogoHeight });
    }

    labelValue(QStringLiteral("Prod. Time:"), 0, WorkingDaysText(r.productionTime()), 0);
    const ProductDays rush = r.rushTime();
    // One bound above zero is enough to show the rush time. Neither this pair nor the production
    // time feeds a line, so the feeds below fit both cases.
    if (rush.low > 0 || rush.high > 0)
        labelValue(QStringLiteral("Rush Service:"), at(4), WorkingDaysText(rush), 0);
    m_print.NewLines(m_canvas, 2);
    labelMemo(QStringLiteral("Comment:"), ProductCommentText(r));
}

// Directory number, UPIC and personal ID at the right, the line name beside them; the next
// block starts under whichever of the two ends lower.
void ProductReportDrawer::supplierNumbers()
{
    // The supplier numbers beside the line name go to the next page whole.
    m_print.KeepLines(m_canvas, 3);
    // Both halves of the block start here: the numbers are printed first, then the position goes
    // back up for the line name.
    const double top = m_canvas.YPos();
    const QString number = m_supplier.text(S::Number);
    labelValue(QStringLiteral("TAVO #:"), at(5.5), number, 1);
    labelValue(QStringLiteral("UPIC:"), at(5.5), m_supplier.text(S::Upic), 1);
    labelValue(QStringLiteral("Pers ID:"), at(5.5), PersonalIdForSupplier(number), 1);
    const double numbersEnd = m_canvas.YPos();
    const int page = m_canvas.CurrentPage();
    m_canvas.SetYPos(top);
    // The numbers begin at unit 5.5 of 8, so an indent of 2.5 units makes a long line name wrap
    // before it reaches them.
    labelMemo(QStringLiteral("Line Name:"), m_supplier.text(S::LineName), at(2.5));
    // The two ends can be compared only on the same page. If the line name ran on to a new page,
    // numbersEnd is a height on the page before, and moving there would leave a gap.
    if (m_canvas.CurrentPage() == page && m_canvas.YPos() < numbersEnd)
        m_canvas.SetYPos(numbersEnd);
}

void ProductReportDrawer::supplierContact()
{
    const SupplierRecord &s = m_supplier;
    // Also reads the field right after the number, so each phone field passed here must keep its
    // companion directly behind it in the field numbering.
    const auto phone = [&](int name, int number) {
        return FormatContactPhone(s, s.raw(name), s.raw(number), s.raw(number + 1));
    };
    const auto withSecond = [&](int first, int second) {
        QString text = s.text(first);
        if (!s.text(second).isEmpty())
            text += QStringLiteral(" ; ") + s.text(second);
        return text;
    };

    labelValue(QStringLiteral("Supplier:"), 0, s.text(S::CompanyName), 1);
    labelValue(QStringLiteral("Mail Address:"), 0,
               s.text(S::MailStreet) + QStringLiteral(", ") + s.text(S::MailCity)
                   + QStringLiteral(", ") + s.text(S::MailState) + QStringLiteral("  ")
                   + s.text(S::MailZip) + CountrySuffix(s.text(S::MailCountry)),
               2);
    labelValue(QStringLiteral("Email:"), 0, s.text(S::Email).toLower(), 1);
    labelValue(QStringLiteral("Web Address:"), 0, s.text(S::Web).toLower(), 2);
    labelValue(QStringLiteral("Telephone:"), 0, withSecond(S::Phone, S::TollFreePhone), 0);
    labelValue(QStringLiteral("Fax:"), at(4), withSecond(S::Fax, S::TollFreeFax), 2, 0.5);

    QString contact = s.text(S::MyContact);
    // The user's own contact wins. Otherwise the first of sales manager and general contact that
    // has a name is taken with its email and phone; with neither, the row is printed with an empty
    // value.
    if (contact.isEmpty()) {
        for (const auto &[name, email, number] :
             { std::tuple { int(S::SalesManager), int(S::SalesManagerEmail),
                            int(S::SalesManagerPhone) },
               std::tuple { int(S::Contact), int(S::ContactEmail), int(S::ContactPhone) } }) {
            if (s.text(name).isEmpty())
                continue;
            contact = joined({ s.text(name), s.text(email), phone(name, number) },
                             QStringLiteral("; "));
            break;
        }
    }
    labelValue(QStringLiteral("Contact:"), 0, contact, 2);
    const QString art = joined({ s.text(S::ArtContact), s.text(S::ArtContactEmail).toLower(),
                                 phone(S::ArtContact, S::ArtContactPhone) },
                               QStringLiteral("; "));
    // Unlike the contact row, this one disappears when there is nothing to show.
    if (!art.isEmpty())
        labelValue(QStringLiteral("Art Contact:"), 0, art, 1);
}

} // namespace

int EffectiveReportExclusions(int exclusions, bool subtype7)
{
    // Bits are only added, so whatever the caller left out stays out.
    if (subtype7)
        exclusions |= ReportField::SuppContact | ReportField::Nets | ReportField::Ratings
            | ReportField::SuppBasic;
    return exclusions;
}

void DrawProductDetailReport(TdmPrint &print, report::ReportCanvas &canvas,
                             const ProductReportInput &input)
{
    canvas.SetTitle(QStringLiteral("TAVO Zidede Product Detail"));
    // The check comes before any drawing, so a page that is too small ends the run with nothing of
    // this product on it.
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    ProductReportDrawer(print, canvas, input).draw();
}

void DrawSlotProductReport(report::ReportCanvas &canvas, int slot, int position, int options)
{
    Q_UNUSED(position);
    // The slot indexes Sessions below, so it has to be in range first; without a print service
    // there is nothing to draw with.
    if (!dmPrint || slot < 0 || slot >= SessionSlotCount)
        return;
    const SessionRec &tab = Sessions[slot];
    ProductReportInput input { .product = tab.ProductText,
                               .supplier = tab.SupplierText,
                               .exclusions = options,
                               .subtype7 = IsSubtype7() };
    const ProductRecord product(tab.ProductText);
    const QString caption = product.tpc() + u' ' + product.name();
    // The picture is borrowed only if the window exists, shows it, and has a caption equal to the
    // TPC, a blank and the name, as in "123 Mug". The null test must stay first, since the others
    // use the window.
    if (frmBigQPic && !frmBigQPic->Pic->isHidden() && frmBigQPic->Pic->hasPicture()
        && frmBigQPic->CaptionText() == caption)
        input.picture = frmBigQPic->Pic->picture();
    // DrawProductDetailReport sets its own title on the canvas, so the list's title is kept here
    // and put back afterwards, also when the drawing was aborted.
    const QString title = canvas.Title();
    DrawProductDetailReport(*dmPrint, canvas, input);
    canvas.SetTitle(title);
}

void RunProductReport(TdmPrint &print, char mode, int sendFormat,
                      const std::function<void(report::ReportCanvas &)> &draw)
{
    // Nothing is drawn here: each branch hands draw to the print service together with the
    // settings of its own kind of output.
    switch (mode) {
    case 'P':
        print.Print({}, draw);
        break;
    case 'E':
        print.Export({ .formatIndex = Settings.DefaultExportFilter,
                       .title = QStringLiteral("Product Detail") },
                     draw);
        break;
    case 'S':
        print.Email({ .format = sendFormat,
                      .baseName = QStringLiteral("product"),
                      .subject = QStringLiteral("Product Information") },
                    draw);
        break;
    default:
        break;
    }
}
