// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What one sample run hands from an area's sampler to the areas after it, so that no area reads
// another's tables: the seed and scale, and the accounts and suppliers made so far. Each area
// draws from its own streams (SampleWords::stream), so what it makes depends on these and the
// seed only.
struct SampleRun
{
    struct Supplier
    {
        int supplierId = 0;
        QString lineName;
        QString state; // of the mail address
        QString zip;
    };

    quint32 seed = 0;
    int scale = 1;
    // The generated filler accounts, in the order they were made.
    QList<int> fillerAccounts;
    // The generated (not fixed) suppliers, in the order they were made.
    QList<Supplier> suppliers;

    // The sample account whose preference groups the demo and the tests count on.
    static constexpr int kDemoAccount = 10001;
    // The fixed sample suppliers (docs/protocol.md).
    static constexpr int kAcmeSupplier = 1001; // products, ratings, demo's own pricing
    static constexpr int kNorthwindSupplier = 1002; // no products, no ratings
    static constexpr int kMapleLeafSupplier = 1003; // Canadian, prices in CAD
};
