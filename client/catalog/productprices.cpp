// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/productprices.h"

#include "client/base/pricecodes.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/catalog/productrecord.h"

#include <QStringList>

#include <algorithm>
#include <utility>

// Turns the price fields of a product record into the texts that views show, a column or a charge
// at a time. Nothing is kept between calls: the functions read the record they are handed, and the
// run charge and extra charge texts also follow the current Settings.AdjustExtraCharges.
// ProductPriceColumns picks columns by quantity and HasPiecesPerUnit looks at those alone, while
// the functions that take a column leave that choice to their caller.
QList<int> ProductPriceColumns(const ProductRecord &product)
{
    QList<int> columns;
    for (int j = 0; j < ProductField::PriceColumns; ++j) {
        // A column without a quantity does not end the search: quantities 100, 0, 500 give columns
        // 0 and 2.
        if (product.quantity(j) >= 1)
            columns << j;
    }
    return columns;
}

namespace {

QString withPieces(QString text, const ProductRecord &product, int column)
{
    const int pieces = product.piecesPerUnit(column);
    // The pieces are added to a blank quantity as well, so quantity 0 with 12 pieces reads "(12)".
    if (pieces > 1)
        text += u'(' + QString::number(pieces) + u')';
    return text;
}

} // namespace

QString ProductQuantityText(const ProductRecord &product, int column)
{
    const int quantity = product.quantity(column);
    return withPieces(quantity == 0 ? QString() : QString::number(quantity), product, column);
}

QString ProductQuantityAsWritten(const ProductRecord &product, int column)
{
    return withPieces(BlankIfZero(product.quantityText(column)), product, column);
}

bool HasPiecesPerUnit(const ProductRecord &product)
{
    const QList<int> columns = ProductPriceColumns(product);
    // When no column has a quantity, any_of runs over an empty list and the answer is false.
    return std::any_of(columns.begin(), columns.end(),
                       [&](int j) { return product.piecesPerUnit(j) > 1; });
}

bool IsNotCodedPrice(const ProductRecord &product)
{
    return GetPriceCodeLetter(product.priceCodeBytes(), 1) == 'K';
}

QString ProductPriceText(const ProductRecord &product, int column, char kind)
{
    return FormatAdjustedPrice(product.catalogPrice(column), product.netPrice(column), kind, true);
}

QString RunChargeText(const ProductRecord &product, int column)
{
    return FormatPriceFromCode(product.addColorRunCharge(column), 'P', 'K',
                               Settings.AdjustExtraCharges);
}

QString ChargesText(const ProductRecord &product, bool withCodes)
{
    // The order of this table is the order of the charges in the text, and each label brings its
    // own colon and blank.
    static const std::pair<ProductCharge, const char *> charges[] = {
        { ProductCharge::Setup, "Setup: " },
        { ProductCharge::RepeatSetup, "Repeat Setup: " },
        { ProductCharge::Screen, "Screen: " },
        { ProductCharge::Plate, "Plate: " },
        { ProductCharge::Die, "Die: " },
        { ProductCharge::Tooling, "Tooling: " },
        { ProductCharge::AddColor, "Addtl Color: " },
    };
    QStringList items;
    for (const auto &[charge, label] : charges) {
        const double amount = product.charge(charge);
        // The negated test skips a NaN along with zero and negative amounts, which "amount <= 0"
        // would let through.
        if (!(amount > 0))
            continue;
        QString item = QString::fromLatin1(label)
            + FormatPriceFromCode(amount, 'P', 'K', Settings.AdjustExtraCharges);
        if (withCodes)
            item += QStringLiteral(" (") + product.chargeCode(charge) + u')';
        items << item;
    }
    return items.join(QStringLiteral("; "));
}
