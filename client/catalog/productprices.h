// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>

class ProductRecord;

// What every view of a product's prices computes from its record: the detail window's grid,
// its report and text, and the product list's report. The adjustment and number rules are
// those of pricecodes.h.

// The price columns (0-5) whose quantity is at least 1.
QList<int> ProductPriceColumns(const ProductRecord &product);
// A column's quantity, with the pieces per unit in parentheses when above 1 ("250(12)").
QString ProductQuantityText(const ProductRecord &product, int column);
// The same with the quantity as the record writes it, blank for "0" (the list's reports).
QString ProductQuantityAsWritten(const ProductRecord &product, int column);
// Some shown column is priced per unit of more than one piece.
bool HasPiecesPerUnit(const ProductRecord &product);
// The first letter of the catalog prices' code is 'K': the prices are not coded.
bool IsNotCodedPrice(const ProductRecord &product);
// The adjusted price of a column: kind 'P' price, 'N' net, 'R' profit (FormatAdjustedPrice).
QString ProductPriceText(const ProductRecord &product, int column, char kind);
// The additional colour run charge of a column, adjusted as Settings AdjustExtraCharges says.
QString RunChargeText(const ProductRecord &product, int column);
// "Setup: 45.00 (C); Die: 30.00 (C)": each charge above 0, adjusted as Settings
// AdjustExtraCharges says, with its price code when withCodes.
QString ChargesText(const ProductRecord &product, bool withCodes);
