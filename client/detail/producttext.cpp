// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/producttext.h"

#include "client/base/pricecodes.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/catalog/productdetails.h"
#include "client/catalog/productprices.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierpricing.h"
#include "client/catalog/supplierrecord.h"
#include "client/print/reportoptions.h"

#include <QMimeData>
#include <QStringList>

#include <functional>

namespace {

// Builds the plain text of a product and packs it, with the large picture if wanted, as clipboard
// data. BuildProductText reads the records and offers every field in a fixed order to a line
// collector, which drops the fields that are not chosen or have no value. The pricing rows are put
// together as fixed-width columns first and then go through the same collector, so the text lines
// up only in a font of equal letter widths. ProductClipboardData adds the result and the picture
// to one data object.
constexpr qsizetype kLabelWidth = 14;
// Pricing rows stand behind the 14 characters of the line label, so their first cell starts after
// 14 + 15 = 29 characters and the next one after 39.
constexpr qsizetype kRowLabelWidth = 15;
constexpr qsizetype kCellWidth = 10;

// Collects the lines of the text in the order they are added and applies the clip options to each
// one, so the caller can offer fields without testing them first.
class ProductTextLines
{
public:
    explicit ProductTextLines(int clipOptions)
        : m_options(clipOptions)
    { }

    // The line goes in when its field is chosen and it has a value; the empty line that ends
    // a group goes in either way.
    void add(const QString &label, bool spacing, int fieldBit, const QString &value)
    {
        if (ClipOptionSelected(m_options, fieldBit) && !value.isEmpty()) {
            // Without a label the value is indented by the label's width, so it continues the
            // field above: the price rows line up under the quantities this way.
            const QString head = label.isEmpty() ? QString(kLabelWidth, u' ')
                                                 : PadRight<QString>(label + u':', kLabelWidth);
            m_lines << head + value;
        }
        if (spacing)
            m_lines << QString();
    }
    void addName(const QString &name)
    {
        // The name has no option bit of its own here: it goes in only when no option is set at
        // all. The empty line after it is added in both cases.
        if (m_options == 0 && !name.isEmpty())
            m_lines << name;
        m_lines << QString();
    }
    QString text() const { return m_lines.join(u'\n'); }

private:
    int m_options;
    QStringList m_lines;
};

// A pricing row: its label, then one cell per column that has a quantity.
QString pricingRow(const QString &label, const QList<int> &columns,
                   const std::function<QString(int)> &cell)
{
    // The cell function gets the column's own number, not its place in the row: for columns 0 and
    // 2 it is called with 0 and 2, and the two cells stand side by side.
    QString row = PadRight(label, kRowLabelWidth);
    for (const int j : columns)
        row += PadRight(cell(j), kCellWidth);
    return row;
}

} // namespace

// The text lines, the codes in the charges and the picture all ask here, so a field counts as
// chosen by one rule throughout.
bool ClipOptionSelected(int clipOptions, int fieldBit)
{
    return ClipFieldChecked(clipOptions, fieldBit);
}

QString BuildProductText(const ProductReportInput &input, int clipOptions)
{
    using namespace ClipField;
    const ProductRecord r(input.product);
    ProductTextLines lines(clipOptions);

    lines.addName(r.name());
    lines.add(QStringLiteral("Item #"), false, ItemNum, r.itemNumber());
    lines.add(QStringLiteral("TPC"), false, Tpc, r.tpc());
    lines.add(QStringLiteral("TAVO #"), false, TavoNum, r.supplierNumberText());
    lines.add(QStringLiteral("Line"), false, LineName, SupplierRecord(input.supplier).lineName());
    lines.add(QStringLiteral("Cat Page"), false, CatalogInfo, r.catalogPages());
    lines.add(QStringLiteral("Category"), true, Category, r.category());
    lines.add(QStringLiteral("Description"), false, Description, r.description());
    lines.add(QStringLiteral("Colors"), false, Colors, r.colors());
    lines.add(QStringLiteral("Themes"), true, Themes, r.themes());

    const QList<int> columns = ProductPriceColumns(r);
    // The first column decides for the whole product, both for the row of run charges and for
    // their code further down.
    const bool runCharges = r.addColorRunCharge(0) > 0;
    if (!columns.isEmpty()) {
        // Makes the cell function for one kind of price. The kind is captured by value because the
        // returned function is used after this call has ended.
        const auto price
            = [&](char kind) { return [&r, kind](int j) { return ProductPriceText(r, j, kind); }; };
        lines.add(QStringLiteral("Pricing"), false, Pricing,
                  pricingRow(HasPiecesPerUnit(r) ? QStringLiteral("Quantity\u00b9:")
                                                 : QStringLiteral("Quantity:"),
                             columns, [&](int j) { return ProductQuantityText(r, j); }));
        // A price that is not coded has no cells; one fixed notice takes their place, padded to
        // start where the first cell would.
        lines.add(QString(), false, Pricing,
                  IsNotCodedPrice(r) ? QString(PadRight(QStringLiteral("Price:"), kRowLabelWidth)
                                               + QStringLiteral("NOT CODED - SEE NET PRICING"))
                                     : pricingRow(QStringLiteral("Price:"), columns, price('P')));
        // The window never shows a subtype 7 account its nets.
        if (input.showsNets && !input.subtype7) {
            lines.add(QString(), false, Pricing,
                      pricingRow(QStringLiteral("Net:"), columns, price('N')));
            lines.add(QString(), false, Pricing,
                      pricingRow(QStringLiteral("Profit:"), columns, price('R')));
        }
        if (runCharges) {
            lines.add(QString(), false, Pricing,
                      pricingRow(QStringLiteral("Addtl Color:"), columns,
                                 [&](int j) { return RunChargeText(r, j); }));
        }
    }
    // Stands outside the column test, so the price basis is still given for a product without
    // quantities.
    lines.add(QString(), false, Pricing, DescribePriceBasis(input.supplier, false));
    lines.add(QStringLiteral("Price Code"), false, PriceCode, r.priceCode());
    if (runCharges)
        lines.add(QStringLiteral("Add Clr Code"), false, PriceCode, r.runChargeCode());
    lines.add(QStringLiteral("Price Includes"), false, Pricing, r.priceIncludes());
    // Depends on two choices: its own bit decides whether the line appears, and the price code bit
    // decides about the codes within it.
    lines.add(QStringLiteral("Extra Charges"), false, ExtraCharges,
              ChargesText(r, ClipOptionSelected(clipOptions, PriceCode)));

    lines.add(QStringLiteral("Imprint Area"), false, DecorationInfo, ProductImprintText(r));
    lines.add(QStringLiteral("Decoration Method"), true, DecorationInfo, ProductDecorationText(r));

    // The fixed words keep this value from being empty, so the option alone decides whether the
    // line appears; the same holds for the next one.
    lines.add(QStringLiteral("Catalog"), false, CatalogInfo,
              r.catalogYearText() + QStringLiteral(" (Expires ") + r.catalogExpiry() + u')');
    lines.add(QStringLiteral("Other"), true, OtherInfo,
              QStringLiteral("Made in: ") + r.madeIn()
                  + QStringLiteral("   Environmentally-Friendly: ")
                  + YesOr(r.environmentFriendly(), "N/A") + QStringLiteral("   Recyclable: ")
                  + YesOr(r.recyclable(), "No") + QStringLiteral("   All Audiences: ")
                  + (r.notForAllAudiences() ? QStringLiteral("No") : QStringLiteral("Yes")));
    lines.add(QStringLiteral("Packaging"), false, Packaging, ProductPackagingText(r));
    lines.add(QStringLiteral("Prod Time"), false, Packaging, WorkingDaysText(r.productionTime()));
    const ProductDays rush = r.rushTime();
    if (rush.low > 0 || rush.high > 0)
        lines.add(QStringLiteral("Rush Service"), false, Packaging, WorkingDaysText(rush));
    lines.add(QStringLiteral("Comment"), false, Comment, ProductCommentText(r));
    return lines.text();
}

// The caller gets a new object without an owner and has to pass it on, for example to the
// clipboard, or delete it. It is never null, but may hold neither text nor picture.
QMimeData *ProductClipboardData(const ProductReportInput &input, int clipOptions,
                                const std::function<QImage()> &largePicture)
{
    auto *mime = new QMimeData;
    const QString text = BuildProductText(input, clipOptions);
    // The text is never quite empty, since the lines that end a group go in whatever is chosen.
    // Trimming shows whether a real field is among them.
    if (!text.trimmed().isEmpty())
        mime->setText(text);
    if (ClipOptionSelected(clipOptions, ClipField::Picture)) {
        // The picture is asked for only when it is chosen, so the function must be set whenever
        // that bit can be; a null image adds nothing.
        const QImage picture = largePicture();
        if (!picture.isNull())
            mime->setImageData(picture);
    }
    return mime;
}
