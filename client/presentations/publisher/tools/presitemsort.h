// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>
#include <QList>

// Sorting the items by the price shown in their first column. The window reads each item's
// key once and moves the tree and the files into the order these give.

// A price as the sort reads it: only its digits and dots, as a decimal number; 0 when that
// is no number ("$1,250.00" is 1250, "call" and "1.2.3" are 0).
double PriceSortKey(QByteArrayView priceText);

// The positions of keys in sorted order, lowest first unless descending. Equal keys keep
// their order, as the exchange of neighbours the publisher always sorted with would.
QList<int> PriceSortOrder(const QList<double> &keys, bool descending);
