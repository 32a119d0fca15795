// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productpricegrid.h"

#include "client/base/pricecodes.h"
#include "client/base/tabfields.h"
#include "common/protocol/productrecordfields.h"
#include "common/win1252codec.h"

namespace F = ProductField;

namespace {

QString blank(const QString &text)
{
    return QLatin1Char(' ') + text;
}

QString field(const QByteArray &record, int n)
{
    return Win1252Codec::toUnicode(GetTabField(record, n));
}

QString quantityText(int quantity)
{
    return quantity != 0 ? QString::number(quantity) : QString();
}

// A charge shows as a price whose net equals it ("K"), so the global adjustment treats it
// like a price.
QString chargeText(const QByteArray &record, int amountField, bool adjust)
{
    const double amount = GetTabFieldFloat(record, amountField);
    if (amount <= 0)
        return {};
    return blank(FormatPriceFromCode(amount, 'P', 'K', adjust)) + QStringLiteral(" (")
        + field(record, amountField + 1) + u')';
}

} // namespace

ProductPriceGrid BuildProductPriceGrid(const QByteArray &product, const QByteArray &supplier,
                                       int searchQuantity, bool subtype7, bool adjustExtraCharges)
{
    ProductPriceGrid g;
    const bool nets = ExpandPriceCode(GetTabField(product, F::PriceCode)).startsWith('K');
    for (int j = 0; j < ProductPriceGrid::Columns; ++j) {
        const int quantity = GetTabFieldInt(product, F::Quantity + j);
        const int pieces = GetTabFieldInt(product, F::PiecesPerUnit + j);
        const double price = GetTabFieldFloat(product, F::CatalogPrice + j);
        const double net = GetTabFieldFloat(product, F::NetPrice + j);
        g.Qty[j] = blank(quantityText(quantity));
        if (pieces > 1) {
            g.Qty[j] += u'(' + QString::number(pieces) + u')';
            g.PiecesNote = true;
        }
        if (nets)
            g.Prc[j] = quantity >= 1 && !subtype7 ? QStringLiteral(" Nets") : QString();
        else
            g.Prc[j] = blank(FormatAdjustedPrice(price, net, 'P', true));
        g.Net[j] = blank(FormatAdjustedPrice(price, net, 'N', true));
        g.Prof[j] = blank(FormatAdjustedPrice(price, net, 'R', true));
        // The highlighted column is the last one the search quantity reaches.
        if (searchQuantity >= 1 && quantity > 0 && quantity <= searchQuantity)
            g.HighlightedColumn = j;
    }
    g.PrCode = blank(field(product, F::PriceCode));

    g.ListRowVisible
        = g.Prc[0].trimmed() != FormatPriceNumber(GetTabFieldFloat(product, F::ListPrice));
    if (g.ListRowVisible) {
        for (int j = 0; j < ProductPriceGrid::Columns; ++j)
            g.ListPrc[j] = blank(FormatPriceNumber(GetTabFieldFloat(product, F::ListPrice + j)));
        g.ListPrCode = blank(field(product, F::ListPriceCode));
    }

    g.AlterMsg = DescribePriceBasis(supplier, false);
    g.DistLogoVisible = !g.AlterMsg.isEmpty() && HasSupplierPriceAdjust(supplier);

    if (g.PiecesNote)
        g.Comment = QStringLiteral("\u00B9 Pcs/unit in parentheses; Priced per unit");
    g.QtyLbl = g.PiecesNote ? QStringLiteral("Quantity\u00B9:") : QStringLiteral("Quantity:");
    const QString comment = field(product, F::Comment);
    if (!comment.isEmpty())
        g.Comment += (g.Comment.isEmpty() ? QString() : QStringLiteral("; ")) + comment;

    const bool adjust = adjustExtraCharges;
    g.SetupChg = chargeText(product, F::SetupCharge, adjust);
    g.RepeatChg = chargeText(product, F::RepeatSetupCharge, adjust);
    g.ScreenChg = chargeText(product, F::ScreenCharge, adjust);
    g.PlateChg = chargeText(product, F::PlateCharge, adjust);
    g.DieChg = chargeText(product, F::DieCharge, adjust);
    g.ToolingChg = chargeText(product, F::ToolingCharge, adjust);
    g.AddClrChg = chargeText(product, F::AddColorCharge, adjust);
    for (int j = 0; j < ProductPriceGrid::Columns; ++j) {
        g.AddClrRunChg[j] = blank(FormatPriceFromCode(
            GetTabFieldFloat(product, F::AddColorRunCharge + j), 'P', 'K', adjust));
        if (!g.AddClrRunChg[j].trimmed().isEmpty())
            g.RunQty[j] = blank(quantityText(GetTabFieldInt(product, F::Quantity + j)));
    }
    g.AddClrRunChgCode = blank(field(product, F::RunChargeCode));
    return g;
}
