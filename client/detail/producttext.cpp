// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/producttext.h"

#include "client/base/pricecodes.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/print/reportoptions.h"
#include "client/search/matchlist/listrecords.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"

#include <QStringList>

#include <functional>

namespace P = ProductField;

namespace {

constexpr qsizetype kLabelWidth = 14;
constexpr qsizetype kRowLabelWidth = 15;
constexpr qsizetype kCellWidth = 10;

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
            const QString head = label.isEmpty() ? QString(kLabelWidth, u' ')
                                                 : PadRight<QString>(label + u':', kLabelWidth);
            m_lines << head + value;
        }
        if (spacing)
            m_lines << QString();
    }
    void addName(const QString &name)
    {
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
    QString row = PadRight(label, kRowLabelWidth);
    for (const int j : columns)
        row += PadRight(cell(j), kCellWidth);
    return row;
}

} // namespace

bool ClipOptionSelected(int clipOptions, int fieldBit)
{
    return ClipFieldChecked(clipOptions, fieldBit);
}

QString BuildProductText(const ProductReportInput &input, int clipOptions)
{
    using namespace ClipField;
    const QByteArray &r = input.product;
    const auto f = [&](int n) { return RecordField(r, n); };
    ProductTextLines lines(clipOptions);

    lines.addName(f(P::Name));
    lines.add(QStringLiteral("Item #"), false, ItemNum, f(P::ItemNumber));
    lines.add(QStringLiteral("TPC"), false, Tpc, f(P::Tpc));
    lines.add(QStringLiteral("TAVO #"), false, TavoNum, f(P::SupplierNumber));
    lines.add(QStringLiteral("Line"), false, LineName,
              RecordField(input.supplier, SupplierField::LineName));
    QString pages = f(P::CatalogPage);
    if (!f(P::MoreCatalogPages).isEmpty())
        pages += u',' + f(P::MoreCatalogPages);
    lines.add(QStringLiteral("Cat Page"), false, CatalogInfo, pages);
    lines.add(QStringLiteral("Category"), true, Category, f(P::Category));
    lines.add(QStringLiteral("Description"), false, Description, f(P::Description));
    lines.add(QStringLiteral("Colors"), false, Colors, f(P::Colors));
    lines.add(QStringLiteral("Themes"), true, Themes, f(P::Themes));

    const QList<int> columns = ProductPriceColumns(r);
    const bool runCharges = GetTabFieldFloat(r, P::AddColorRunCharge) > 0;
    if (!columns.isEmpty()) {
        const auto price = [&](char kind) {
            return [&r, kind](int j) {
                return FormatAdjustedPrice(GetTabFieldFloat(r, P::CatalogPrice + j),
                                           GetTabFieldFloat(r, P::NetPrice + j), kind, true);
            };
        };
        lines.add(QStringLiteral("Pricing"), false, Pricing,
                  pricingRow(HasPiecesPerUnit(r) ? QStringLiteral("Quantity\u00b9:")
                                                 : QStringLiteral("Quantity:"),
                             columns, [&](int j) { return ProductQuantityText(r, j); }));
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
                      pricingRow(QStringLiteral("Addtl Color:"), columns, [&](int j) {
                          return FormatPriceFromCode(GetTabFieldFloat(r, P::AddColorRunCharge + j),
                                                     'P', 'K', Settings.AdjustExtraCharges);
                      }));
        }
    }
    lines.add(QString(), false, Pricing, DescribePriceBasis(input.supplier, false));
    lines.add(QStringLiteral("Price Code"), false, PriceCode, f(P::PriceCode));
    if (runCharges)
        lines.add(QStringLiteral("Add Clr Code"), false, PriceCode, f(P::RunChargeCode));
    lines.add(QStringLiteral("Price Includes"), false, Pricing, f(P::PriceIncludes));
    lines.add(QStringLiteral("Extra Charges"), false, ExtraCharges,
              ChargesText(r, ClipOptionSelected(clipOptions, PriceCode)));

    lines.add(QStringLiteral("Imprint Area"), false, DecorationInfo,
              GetTabFieldFlag(r, P::NotDecorated) ? QStringLiteral("N/A : Not decorated/blank")
                                                  : f(P::ImprintArea));
    QString decoration = f(P::DecorationMethod);
    if (!f(P::DecorationCodes).isEmpty())
        decoration += QStringLiteral(" (") + f(P::DecorationCodes) + u')';
    lines.add(QStringLiteral("Decoration Method"), true, DecorationInfo, decoration);

    lines.add(QStringLiteral("Catalog"), false, CatalogInfo,
              f(P::CatalogYearText) + QStringLiteral(" (Expires ") + f(P::CatalogExpiry) + u')');
    lines.add(
        QStringLiteral("Other"), true, OtherInfo,
        QStringLiteral("Made in: ") + f(P::MadeIn) + QStringLiteral("   Environmentally-Friendly: ")
            + YesOr(GetTabFieldFlag(r, P::EnvironmentFriendly), "N/A")
            + QStringLiteral("   Recyclable: ") + YesOr(GetTabFieldFlag(r, P::Recyclable), "No")
            + QStringLiteral("   All Audiences: ")
            + (GetTabFieldFlag(r, P::NotForAllAudiences) ? QStringLiteral("No")
                                                         : QStringLiteral("Yes")));
    lines.add(QStringLiteral("Packaging"), false, Packaging, ProductPackagingText(r));
    lines.add(QStringLiteral("Prod Time"), false, Packaging,
              WorkingDaysText(r, P::ProductionTimeLow));
    if (GetTabFieldInt(r, P::RushTimeLow) > 0 || GetTabFieldInt(r, P::RushTimeHigh) > 0)
        lines.add(QStringLiteral("Rush Service"), false, Packaging,
                  WorkingDaysText(r, P::RushTimeLow));
    lines.add(QStringLiteral("Comment"), false, Comment, ProductCommentText(r));
    return lines.text();
}
