// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/products/productrows.h"

#include <QHash>
#include <QList>

class DirStore;
struct SampleRun;

// What the product search reads, made after the products: each product's details (words,
// colours, themes, price breaks, flags ...), more products as the scale grows, the suppliers'
// search traits and trade shows, the word lists and the small tables behind the region and
// zip-code criteria, and what only the product record tells (ProductRecordSampler). The fixed
// sample products get fixed details (docs/protocol.md); the rest draws from the
// ProductDetails, CatalogGrowth, SupplierTraits and ProductRecords streams only, so the
// products made before stay as they were. Who exhibits at which show goes into run too, for
// the trade shows' exhibitors made later.
class CatalogSampler
{
public:
    // products: those made so far; categories: number by name.
    static bool populate(DirStore &store, SampleRun &run, const QList<ProductRow> &products,
                         const QHash<QString, int> &categories);

    // Products added per scale step, and the scale up to which the catalog grows (the
    // suppliers go on growing): --scale 100 gives 100,000 more products, --scale 1000 no more.
    static constexpr int kGrowthPerScale = 1000;
    static constexpr int kGrowthScaleLimit = 100;
    static constexpr int kFirstGrowthProduct = 1000001;
};
