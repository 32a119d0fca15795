// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What one sample run hands from an area's sampler to the areas after it, so that no area reads
// another's tables: the seed and scale, the accounts and suppliers made so far, and who exhibits
// at which trade show. Each area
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
    // A supplier exhibiting at a trade show.
    struct Exhibit
    {
        int showId = 0;
        int supplierId = 0;
    };

    quint32 seed = 0;
    int scale = 1;
    // The generated filler accounts, in the order they were made.
    QList<int> fillerAccounts;
    // The generated (not fixed) suppliers, in the order they were made.
    QList<Supplier> suppliers;
    // Who exhibits at which trade show, as the product search knows it, in the order decided.
    QList<Exhibit> exhibits;

    // The sample account whose preference groups the demo and the tests count on.
    static constexpr int kDemoAccount = 10001;
    // Suppliers with products are numbered from 50000, as the client's supplier numbers are
    // (a typed supplier number, a presentation item's supplier block).
    // The fixed sample suppliers (docs/protocol.md).
    static constexpr int kAcmeSupplier = 50001; // products, ratings, demo's own pricing
    static constexpr int kNorthwindSupplier = 50002; // no products, no ratings
    static constexpr int kMapleLeafSupplier = 50003; // Canadian, prices in CAD
    // The home page's new suppliers are drawn from kNewSupplierNumbers numbers from here, below
    // the fillers' (SupplierSampler::kFirstFillerSupplier).
    static constexpr int kFirstNewSupplier = 50100;
    static constexpr int kNewSupplierNumbers = 900;
    // For tests of the client's refusals only: media of a file type no one should open, a
    // thumbnail that is not a JPEG. Above every generated number, so that the samplers that
    // draw for every supplier in number order draw for it last and leave the others alone.
    static constexpr int kTestOnlySupplier = 900001;
    // The directory-only suppliers of the larger scales are numbered from here, below the
    // test-only supplier; they have a listing and nothing else (no catalogs or products).
    static constexpr int kFirstListedSupplier = 100001;
    int listedSuppliers = 0;
};
