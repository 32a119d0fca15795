// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/tools/presitemsort.h"

#include <QByteArray>

#include <algorithm>
#include <numeric>

double PriceSortKey(QByteArrayView priceText)
{
    QByteArray kept;
    kept.reserve(priceText.size());
    for (const char c : priceText)
        if ((c >= '0' && c <= '9') || c == '.')
            kept += c;
    bool ok = false;
    const double value = kept.toDouble(&ok);
    return ok ? value : 0.0;
}

QList<int> PriceSortOrder(const QList<double> &keys, bool descending)
{
    QList<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return descending ? keys[a] > keys[b] : keys[a] < keys[b];
    });
    return order;
}
