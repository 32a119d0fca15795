// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>
#include <QList>

#include <optional>

// Sorting the items by the price shown in their first column. The window reads each item's
// key once and moves the tree and the files into the order these give.

// A price as the grid reads it (PriceTextDecimal): "$1,250.00" is 1250, "-3" is -3, an empty
// text 0; nothing for a text that is no price ("call", "10-12", "1.2.3", "12,50").
std::optional<double> PriceSortKey(QByteArrayView priceText);

// The positions of keys in sorted order, lowest first unless descending; the items whose
// price is no price come after all others either way, since they have no place among them.
// Equal keys keep their order, as the exchange of neighbours the publisher always sorted
// with would.
QList<int> PriceSortOrder(const QList<std::optional<double>> &keys, bool descending);
