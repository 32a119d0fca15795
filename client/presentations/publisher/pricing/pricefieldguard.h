// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class QLineEdit;

// The price grid's cells and the item's charges keep the numbers' rule (DecimalValidator) as
// price texts: the text stays as typed, the grid reads it by PriceTextDecimal, and a text typed
// that is no price ("12,50", "1,2,3") is refused when the field is left, the field taking back
// what it held before with a notice beside it.
//
//     KeepPriceText(PriceFld);
void KeepPriceText(QLineEdit *edit);

namespace PriceFieldGuard {
// What the notice says about a refused price.
QString refusedNotice(const QString &refused);
} // namespace PriceFieldGuard
