// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productpricegrid.h"

#include "client/base/pricecodes.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierpricing.h"

namespace {

// Turns a product record and its supplier's record into the texts and flags of the price grid,
// touching no control and keeping no state. A first pass over the columns makes quantities and
// prices and finds the highlighted one; the list price row and the notes then build on its
// results, so they must come after it. The charges follow, with a second pass for the run charges.
// Texts made by blank begin with a space, so they are trimmed before they are compared or tested
// for being empty.
QString blank(const QString &text)
{
    return QLatin1Char(' ') + text;
}

QString quantityText(int quantity)
{
    return quantity != 0 ? QString::number(quantity) : QString();
}

// A charge shows as a price whose net equals it ("K"), so the global adjustment treats it
// like a price.
QString chargeText(const ProductRecord &record, ProductCharge charge, bool adjust)
{
    const double amount = record.charge(charge);
    // Without an amount the charge's code is left out too.
    if (amount <= 0)
        return {};
    return blank(FormatPriceFromCode(amount, 'P', 'K', adjust)) + QStringLiteral(" (")
        + record.chargeCode(charge) + u')';
}

} // namespace

ProductPriceGrid BuildProductPriceGrid(const QByteArray &productRecord, const QByteArray &supplier,
                                       int searchQuantity, bool subtype7, bool adjustExtraCharges)
{
    ProductPriceGrid g;
    const ProductRecord product(productRecord);
    // For a code that expands to a leading K the price row reads "Nets" in place of figures, in
    // columns with a quantity; for subtype 7 it stays empty.
    const bool nets = ExpandPriceCode(product.priceCodeBytes()).startsWith('K');
    // With quantities of 50, 100 and 250 and a search for 120, the first two columns match in turn
    // and the second, being later, keeps the highlight. When none matches, HighlightedColumn keeps
    // its initial value.
    for (int j = 0; j < ProductPriceGrid::Columns; ++j) {
        const int quantity = product.quantity(j);
        const int pieces = product.piecesPerUnit(j);
        const double price = product.catalogPrice(j);
        const double net = product.netPrice(j);
        g.Qty[j] = blank(quantityText(quantity));
        // A quantity of 100 with 12 pieces per unit reads " 100(12)". One such column is enough
        // for the note below.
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
    g.PrCode = blank(product.priceCode());

    // The formatted texts are compared, not the numbers, and the first column decides for the
    // whole row.
    g.ListRowVisible = g.Prc[0].trimmed() != FormatPriceNumber(product.listPrice(0));
    if (g.ListRowVisible) {
        for (int j = 0; j < ProductPriceGrid::Columns; ++j)
            g.ListPrc[j] = blank(FormatPriceNumber(product.listPrice(j)));
        g.ListPrCode = blank(product.listPriceCode());
    }

    g.AlterMsg = DescribePriceBasis(supplier, false);
    // The mark needs both a basis text and an adjustment of the supplier's prices.
    g.DistLogoVisible = !g.AlterMsg.isEmpty() && HasSupplierPriceAdjust(supplier);

    if (g.PiecesNote)
        g.Comment = QStringLiteral("\u00B9 Pcs/unit in parentheses; Priced per unit");
    // The raised 1 ties the label to the note about pieces.
    g.QtyLbl = g.PiecesNote ? QStringLiteral("Quantity\u00B9:") : QStringLiteral("Quantity:");
    const QString comment = product.comment();
    // The record's own comment is appended to that note, with "; " between them only when the note
    // is there.
    if (!comment.isEmpty())
        g.Comment += (g.Comment.isEmpty() ? QString() : QStringLiteral("; ")) + comment;

    const bool adjust = adjustExtraCharges;
    g.SetupChg = chargeText(product, ProductCharge::Setup, adjust);
    g.RepeatChg = chargeText(product, ProductCharge::RepeatSetup, adjust);
    g.ScreenChg = chargeText(product, ProductCharge::Screen, adjust);
    g.PlateChg = chargeText(product, ProductCharge::Plate, adjust);
    g.DieChg = chargeText(product, ProductCharge::Die, adjust);
    g.ToolingChg = chargeText(product, ProductCharge::Tooling, adjust);
    g.AddClrChg = chargeText(product, ProductCharge::AddColor, adjust);
    for (int j = 0; j < ProductPriceGrid::Columns; ++j) {
        g.AddClrRunChg[j]
            = blank(FormatPriceFromCode(product.addColorRunCharge(j), 'P', 'K', adjust));
        // A quantity stands over a run charge only where there is one, so columns without a charge
        // stay blank.
        if (!g.AddClrRunChg[j].trimmed().isEmpty())
            g.RunQty[j] = blank(quantityText(product.quantity(j)));
    }
    g.AddClrRunChgCode = blank(product.runChargeCode());
    return g;
}
