// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productreport.h"

#include "client/base/accounttype.h"
#include "client/base/pricecodes.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/print/dmprint.h"
#include "client/print/reportoptions.h"
#include "client/search/matchlist/frmbigqpic.h"
#include "client/search/matchlist/listpricetable.h"
#include "client/search/matchlist/listrecords.h"
#include "client/services/persidutils.h"
#include "client/session/displayhelpers.h"
#include "client/session/sessions.h"
#include "client/suppliers/supplierrecord.h"
#include "client/widgets/pictureview.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"
#include "platform/report/reportcanvas.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace P = ProductField;
namespace S = SupplierField;

namespace {

constexpr double kValueOffset = 1.0;
constexpr double kPictureBox = 2.5;
constexpr double kPictureInset = 0.25;
constexpr double kPicturePixelsPerInch = 75;
constexpr double kCellMargin = 0.08;
constexpr int kCellBoxed = 1 | 2 | 4 | 8;
constexpr double kLogoWidth = 0.5;
constexpr double kLogoHeight = 0.25;

// Parts of a text joined by sep, empty parts left out with their separator.
QString joined(const QStringList &parts, const QString &sep)
{
    QStringList present;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            present << part;
    }
    return present.join(sep);
}

report::TabStop cellStop(double x, report::Justify justify, double width)
{
    return { .x = x,
             .justify = justify,
             .width = width,
             .margin = kCellMargin,
             .boxLines = kCellBoxed,
             .shade = 0 };
}

// One product drawn on the canvas. Positions follow the layout grid of the detail reports:
// U is an eighth of the printable width, x is measured from the left margin.
class ProductReportDrawer
{
public:
    ProductReportDrawer(TdmPrint &print, report::ReportCanvas &canvas,
                        const ProductReportInput &input)
        : m_print(print)
        , m_canvas(canvas)
        , m_in(input)
        , m_supplier(input.supplier)
        , m_ops(EffectiveReportExclusions(input.exclusions, input.subtype7))
    { }

    void draw();

private:
    bool includes(int part) const { return (m_ops & part) == 0; }
    QString product(int n) const { return RecordField(m_in.product, n); }
    double at(double units) const { return units * m_unit; }
    double printableWidth() const
    {
        return m_canvas.PageWidth() - m_canvas.LeftMargin() - m_canvas.RightMargin();
    }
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

    // A new page when fewer than lines body lines are left, for the blocks the print service
    // cannot break: the price table and the supplier numbers beside the line name.
    void keepLines(int lines)
    {
        if (m_print.BodyLinesLeft(m_canvas) >= lines)
            return;
        const report::ReportFont font = m_canvas.Font();
        m_print.PrintFooter(m_canvas);
        m_print.NewPage(m_canvas);
        m_canvas.SetFont(font);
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
    SupplierRecord m_supplier;
    int m_ops;
    double m_unit = 0;
    double m_pictureBottom = 0;
};

void ProductReportDrawer::draw()
{
    m_print.SetMargins(m_canvas);
    m_unit = printableWidth() / 8;
    const report::ReportFont body = m_canvas.Font();
    m_print.PrintHeader(m_canvas,
                        { .title = product(P::Name),
                          .subtitle = QStringLiteral("Item # ") + product(P::Tpc),
                          .customHeader = true });
    m_canvas.SetFont(body);

    picture();
    heading();
    marks();
    for (const auto &[label, n] :
         { std::pair { "Description:", int(P::Description) },
           std::pair { "Colors:", int(P::Colors) }, std::pair { "Themes:", int(P::Themes) } })
        labelMemo(QString::fromLatin1(label), product(n));
    m_print.NewLines(m_canvas, 2);

    m_canvas.SetFontSize(body.pointSize - 2);
    priceTable();
    m_canvas.SetFontSize(body.pointSize);
    m_print.NewLines(m_canvas, 1);
    details();

    if (includes(ReportField::SuppContact) || includes(ReportField::Ratings)
        || includes(ReportField::SuppBasic))
        m_print.PrintRule(m_canvas, 2);
    if (includes(ReportField::SuppBasic))
        supplierNumbers();
    if (includes(ReportField::SuppContact))
        supplierContact();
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
    const double top = m_canvas.YPos() - m_canvas.Ascent();
    m_pictureBottom = top;
    if (m_in.picture.isNull())
        return;
    double width = m_in.picture.width() / kPicturePixelsPerInch;
    double height = m_in.picture.height() / kPicturePixelsPerInch;
    TdmPrint::FitSize(width, height, { .maxWidth = kPictureBox, .maxHeight = kPictureBox });
    const double x1 = right - kPictureBox + (kPictureBox - width) / 2;
    const double y1 = top + (kPictureBox - height) / 2;
    m_print.PrintImageEnView(m_canvas, m_in.picture,
                             { .x1 = x1, .y1 = y1, .x2 = x1 + width, .y2 = y1 + height });
    m_pictureBottom = y1 + height;
}

// The name, then the boxed block of numbers beside the picture.
void ProductReportDrawer::heading()
{
    m_print.NewLines(m_canvas, 2);
    const report::ReportFont body = m_canvas.Font();
    m_canvas.SetBold(true);
    m_canvas.SetFontSize(body.pointSize + 2);
    m_print.PrintMemo(m_canvas, product(P::Name), { .left = 0, .right = 3 }, 0);
    m_canvas.SetFont(body);
    m_print.NewLines(m_canvas, 1);
    m_print.MarkPos(m_canvas);
    m_print.NewLines(m_canvas, 1);

    if (includes(ReportField::ItemNum))
        labelValue(QStringLiteral(" Item #:"), 0, product(P::ItemNumber), 0);
    m_print.PrintText(m_canvas, QStringLiteral("TPC: ") + product(P::Tpc),
                      { .x = at(3), .newLines = 2 });
    if (includes(ReportField::SuppBasic)) {
        QString pages = product(P::CatalogPage);
        if (!product(P::MoreCatalogPages).isEmpty())
            pages += u',' + product(P::MoreCatalogPages);
        labelValue(QStringLiteral(" TAVO #:"), 0, product(P::SupplierNumber), 0);
        m_print.PrintText(m_canvas, QStringLiteral("Cat Page: ") + pages,
                          { .x = at(3), .newLines = 2 });
    }
    labelValue(QStringLiteral(" Category:"), 0, product(P::Category), 1);
    m_print.PrintBoxFromMark(m_canvas, { .x = printableWidth() - 3, .y = m_canvas.YPos() });
    m_print.NewLines(m_canvas, 2);
}

void ProductReportDrawer::marks()
{
    QStringList marks;
    if (GetTabFieldInt(m_in.product, P::Preferred) == 1)
        marks << QStringLiteral("Preferred Product");
    if (GetTabFieldFlag(m_in.product, P::New))
        marks << QStringLiteral("New Product");
    if (GetTabFieldFlag(m_in.product, P::Popular))
        marks << QStringLiteral("Popular Product");
    if (GetTabFieldFlag(m_in.product, P::SpecialAvailable))
        marks << QStringLiteral("Special Available");
    m_print.PrintText(m_canvas, marks.join(QStringLiteral("; ")), { .x = 0 });
    if (m_canvas.YPos() < m_pictureBottom)
        m_canvas.SetYPos(m_pictureBottom);
    m_print.NewLines(m_canvas, 1);
}

// Boxed cells centred between the margins: a label column and one column per quantity.
void ProductReportDrawer::priceTable()
{
    const QByteArray &r = m_in.product;
    const QList<int> columns = ProductPriceColumns(r);
    if (columns.isEmpty())
        return;
    const auto price = [&](int j, char kind) {
        return FormatAdjustedPrice(GetTabFieldFloat(r, P::CatalogPrice + j),
                                   GetTabFieldFloat(r, P::NetPrice + j), kind, true);
    };

    double width = printableWidth() / 10;
    const QString widen = QStringLiteral("XXXX");
    for (const int j : columns) {
        width = std::max({ width, m_canvas.TextWidth(ProductQuantityText(r, j) + widen),
                           m_canvas.TextWidth(price(j, 'P') + widen) });
    }
    const double left
        = m_canvas.LeftMargin() + (printableWidth() - width * (columns.size() + 1)) / 2;
    const report::TabStop label = cellStop(left, report::Justify::Left, width);

    // Quantity, list price, price, net, profit, run charges and the note.
    keepLines(7);
    m_canvas.SetPenColor(Qt::black);
    m_canvas.SetPenWidth(TdmPrint::kRulePenWidth);
    m_canvas.SetTabFill(Qt::white);
    m_canvas.ClearTabs();
    m_canvas.SetTab(label);
    for (qsizetype n = 0; n < columns.size(); ++n)
        m_canvas.SetTab(cellStop(std::nan(""), report::Justify::Center, width));

    const bool showCodes = includes(ReportField::PriceCodes);
    const auto code = [&](int n) {
        if (showCodes)
            m_print.PrintText(m_canvas, product(n), { .x = at(7) });
    };
    const auto row = [&](const QString &rowLabel, auto cell) {
        m_canvas.PrintTab(rowLabel);
        for (const int j : columns)
            m_canvas.PrintTab(cell(j));
    };

    row(HasPiecesPerUnit(r) ? QStringLiteral("Quantity\u00b9") : QStringLiteral("Quantity"),
        [&](int j) { return ProductQuantityText(r, j); });
    m_print.NewLines(m_canvas, 1);

    const QString currency = Settings.CurrencySymbol;
    // Uncoded prices show no figure of their own, so any list price differs from them.
    const bool listDiffers = IsNotCodedPrice(r)
        || price(0, 'P') != FormatPriceNumber(GetTabFieldFloat(r, P::ListPrice));
    if (includes(ReportField::ListPrices) && listDiffers
        && GetPriceCodeLetter(GetTabField(r, P::ListPriceCode), 1) != 'K') {
        row(QStringLiteral("List Price (") + currency + u')',
            [&](int j) { return FormatPriceNumber(GetTabFieldFloat(r, P::ListPrice + j)); });
        code(P::ListPriceCode);
        m_print.NewLines(m_canvas, 1);
    }

    const QString priceLabel = QStringLiteral("Price (") + currency + u')';
    if (IsNotCodedPrice(r)) {
        PrintNotCodedPriceRow(
            m_canvas, label,
            cellStop(std::nan(""), report::Justify::Center, width * columns.size()), priceLabel,
            m_in.subtype7);
    } else {
        row(priceLabel, [&](int j) { return price(j, 'P'); });
    }
    code(P::PriceCode);
    m_print.NewLines(m_canvas, 1);

    if (includes(ReportField::Nets)) {
        for (const auto &[rowLabel, kind] :
             { std::pair { "Net", 'N' }, std::pair { "Profit", 'R' } }) {
            row(QString::fromLatin1(rowLabel), [&](int j) { return price(j, kind); });
            m_print.NewLines(m_canvas, 1);
        }
    }
    if (GetTabFieldFloat(r, P::AddColorRunCharge) > 0) {
        row(QStringLiteral("Addtl Clr"), [&](int j) {
            return FormatPriceFromCode(GetTabFieldFloat(r, P::AddColorRunCharge + j), 'P', 'K',
                                       Settings.AdjustExtraCharges);
        });
        code(P::RunChargeCode);
        m_print.NewLines(m_canvas, 1);
    }
    m_canvas.FinishTabBox(TdmPrint::kRulePenWidth);

    const QString basis = DescribePriceBasis(m_in.supplier, false);
    if (!basis.isEmpty())
        m_print.PrintText(m_canvas, basis,
                          { .x = m_print.CenterX(m_canvas, basis), .newLines = 1 });
}

void ProductReportDrawer::details()
{
    const QByteArray &r = m_in.product;
    labelMemo(QStringLiteral("Price Includes:"), product(P::PriceIncludes));
    const QString charges = ChargesText(r, includes(ReportField::PriceCodes));
    if (!charges.isEmpty())
        labelMemo(QStringLiteral("Extra Charges:"), charges);
    m_print.NewLines(m_canvas, 1);

    labelValue(QStringLiteral("Imprint Area:"), 0,
               GetTabFieldFlag(r, P::NotDecorated) ? QStringLiteral("N/A : Not decorated/blank")
                                                   : product(P::ImprintArea),
               0);
    QString decoration = product(P::DecorationMethod);
    if (!product(P::DecorationCodes).isEmpty())
        decoration += QStringLiteral(" (") + product(P::DecorationCodes) + u')';
    labelValue(QStringLiteral("Decoration Method:"), at(4), decoration, 2, 1.5);

    if (includes(ReportField::SuppBasic)) {
        labelValue(QStringLiteral("Catalog Year:"), 0, product(P::CatalogYearText), 0);
        labelValue(QStringLiteral("Cat Expires:"), at(2), product(P::CatalogExpiry), 2);
    }
    const QString compliance = joined(
        { product(P::ComplianceNote), product(P::MoreComplianceNote) }, QStringLiteral("; "));
    if (!compliance.isEmpty())
        labelMemo(QStringLiteral("Compliance:"), compliance, 2);

    labelValue(QStringLiteral("Made In:"), 0, product(P::MadeIn), 0);
    m_print.PrintText(m_canvas,
                      QStringLiteral("Environmentally Friendly: ")
                          + YesOr(GetTabFieldFlag(r, P::EnvironmentFriendly), "N/A"),
                      { .x = at(2) });
    labelValue(QStringLiteral("Recyclable:"), at(5), YesOr(GetTabFieldFlag(r, P::Recyclable), "No"),
               2);

    labelMemo(QStringLiteral("Packaging:"), ProductPackagingText(r));
    if (includes(ReportField::SuppBasic) && GetTabFieldFlag(r, P::Verified)
        && !m_in.verifiedLogo.isNull()) {
        const double x2 = m_canvas.PageWidth() - m_canvas.RightMargin();
        const double y1 = m_canvas.YPos() - m_canvas.Ascent();
        m_print.PrintImageEnView(
            m_canvas, m_in.verifiedLogo,
            { .x1 = x2 - kLogoWidth, .y1 = y1, .x2 = x2, .y2 = y1 + kLogoHeight });
    }

    labelValue(QStringLiteral("Prod. Time:"), 0, WorkingDaysText(r, P::ProductionTimeLow), 0);
    if (GetTabFieldInt(r, P::RushTimeLow) > 0 || GetTabFieldInt(r, P::RushTimeHigh) > 0)
        labelValue(QStringLiteral("Rush Service:"), at(4), WorkingDaysText(r, P::RushTimeLow), 0);
    m_print.NewLines(m_canvas, 2);
    labelMemo(QStringLiteral("Comment:"), ProductCommentText(r));
}

// Directory number, UPIC and personal ID at the right, the line name beside them; the next
// block starts under whichever of the two ends lower.
void ProductReportDrawer::supplierNumbers()
{
    keepLines(3);
    const double top = m_canvas.YPos();
    const QString number = m_supplier.text(S::Number);
    labelValue(QStringLiteral("TAVO #:"), at(5.5), number, 1);
    labelValue(QStringLiteral("UPIC:"), at(5.5), m_supplier.text(S::Upic), 1);
    labelValue(QStringLiteral("Pers ID:"), at(5.5), PersonalIdForSupplier(number), 1);
    const double numbersEnd = m_canvas.YPos();
    const int page = m_canvas.CurrentPage();
    m_canvas.SetYPos(top);
    labelMemo(QStringLiteral("Line Name:"), m_supplier.text(S::LineName), at(2.5));
    if (m_canvas.CurrentPage() == page && m_canvas.YPos() < numbersEnd)
        m_canvas.SetYPos(numbersEnd);
}

void ProductReportDrawer::supplierContact()
{
    const SupplierRecord &s = m_supplier;
    const auto phone = [&](int name, int number) {
        return FormatContactPhone(s.bytes(), s.raw(name), s.raw(number), s.raw(number + 1));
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
    if (!art.isEmpty())
        labelValue(QStringLiteral("Art Contact:"), 0, art, 1);
}

} // namespace

int EffectiveReportExclusions(int exclusions, bool subtype7)
{
    if (subtype7)
        exclusions |= ReportField::SuppContact | ReportField::Nets | ReportField::Ratings
            | ReportField::SuppBasic;
    return exclusions;
}

void DrawProductDetailReport(TdmPrint &print, report::ReportCanvas &canvas,
                             const ProductReportInput &input)
{
    canvas.SetTitle(QStringLiteral("TAVO Zidede Product Detail"));
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    ProductReportDrawer(print, canvas, input).draw();
}

void DrawSlotProductReport(report::ReportCanvas &canvas, int slot, int position, int options)
{
    Q_UNUSED(position);
    if (!dmPrint || slot < 0 || slot >= SessionSlotCount)
        return;
    const SessionRec &tab = Sessions[slot];
    ProductReportInput input { .product = tab.ProductText,
                               .supplier = tab.SupplierText,
                               .exclusions = options,
                               .subtype7 = IsSubtype7() };
    const QString caption
        = RecordField(tab.ProductText, P::Tpc) + u' ' + RecordField(tab.ProductText, P::Name);
    if (frmBigQPic && !frmBigQPic->Pic->isHidden() && frmBigQPic->Pic->hasPicture()
        && frmBigQPic->CaptionText() == caption)
        input.picture = frmBigQPic->Pic->picture();
    const QString title = canvas.Title();
    DrawProductDetailReport(*dmPrint, canvas, input);
    canvas.SetTitle(title);
}

QString YesOr(bool yes, const char *no)
{
    return yes ? QStringLiteral("Yes") : QString::fromLatin1(no);
}

QString ChargesText(const QByteArray &product, bool withCodes)
{
    static const std::pair<int, const char *> charges[] = {
        { P::SetupCharge, "Setup: " },
        { P::RepeatSetupCharge, "Repeat Setup: " },
        { P::ScreenCharge, "Screen: " },
        { P::PlateCharge, "Plate: " },
        { P::DieCharge, "Die: " },
        { P::ToolingCharge, "Tooling: " },
        { P::AddColorCharge, "Addtl Color: " },
    };
    QStringList items;
    for (const auto &[amountField, label] : charges) {
        const double amount = GetTabFieldFloat(product, amountField);
        if (!(amount > 0))
            continue;
        QString item = QString::fromLatin1(label)
            + FormatPriceFromCode(amount, 'P', 'K', Settings.AdjustExtraCharges);
        if (withCodes)
            item += QStringLiteral(" (") + RecordField(product, amountField + 1) + u')';
        items << item;
    }
    return items.join(QStringLiteral("; "));
}

QList<int> ProductPriceColumns(const QByteArray &product)
{
    QList<int> columns;
    for (int j = 0; j < P::PriceColumns; ++j) {
        if (GetTabFieldInt(product, P::Quantity + j) >= 1)
            columns << j;
    }
    return columns;
}

QString ProductQuantityText(const QByteArray &product, int column)
{
    const int quantity = GetTabFieldInt(product, P::Quantity + column);
    QString text = quantity == 0 ? QString() : QString::number(quantity);
    const int pieces = GetTabFieldInt(product, P::PiecesPerUnit + column);
    if (pieces > 1)
        text += u'(' + QString::number(pieces) + u')';
    return text;
}

bool HasPiecesPerUnit(const QByteArray &product)
{
    const QList<int> columns = ProductPriceColumns(product);
    return std::any_of(columns.begin(), columns.end(),
                       [&](int j) { return GetTabFieldInt(product, P::PiecesPerUnit + j) > 1; });
}

bool IsNotCodedPrice(const QByteArray &product)
{
    return GetPriceCodeLetter(GetTabField(product, P::PriceCode), 1) == 'K';
}

QString ProductPackagingText(const QByteArray &product)
{
    QString text = RecordField(product, P::Packaging);
    if (!text.isEmpty() && !text.endsWith(u'.'))
        text += u'.';
    const auto append = [&](const QString &part) {
        if (!text.isEmpty())
            text += QStringLiteral("  ");
        text += part;
    };
    if (GetTabFieldInt(product, P::UnitsPerCarton) > 0)
        append(RecordField(product, P::UnitsPerCarton) + QStringLiteral(" units per carton."));
    if (GetTabFieldFloat(product, P::WeightPerCarton) > 0)
        append(RecordField(product, P::WeightPerCarton) + QStringLiteral(" lbs. per carton."));
    return text;
}

QString ProductCommentText(const QByteArray &product)
{
    return joined({ HasPiecesPerUnit(product)
                        ? QStringLiteral("\u00b9 Pcs/unit in parentheses; Priced per unit")
                        : QString(),
                    RecordField(product, P::Comment) },
                  QStringLiteral("; "));
}

QString WorkingDaysText(const QByteArray &product, int lowField)
{
    return RecordField(product, lowField) + QStringLiteral(" - ")
        + RecordField(product, lowField + 1) + QStringLiteral(" working days");
}
