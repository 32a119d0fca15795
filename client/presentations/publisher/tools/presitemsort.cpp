// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/tools/presitemsort.h"

#include "common/pricetext.h"

#include <QString>

#include <algorithm>
#include <numeric>

// Reads price texts as numbers and sorts positions rather than items, so that one order can
// rearrange several lists alike.
std::optional<double> PriceSortKey(QByteArrayView priceText)
{
    return PriceTextValue(QString::fromLatin1(priceText));
}

QList<int> PriceSortOrder(const QList<std::optional<double>> &keys, bool descending)
{
    QList<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Tested before the direction, so missing prices stay last: keys 5, none, 2 give 2, 0, 1,
        // or 0, 2, 1 descending. Two missing ones count as equal.
        if (!keys[a] || !keys[b])
            return keys[a].has_value() && !keys[b].has_value();
        return descending ? *keys[a] > *keys[b] : *keys[a] < *keys[b];
    });
    return order;
}
