// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/products/productrows.h"

#include <QHash>
#include <QList>
#include <QString>

class DirStore;
struct SampleRun;

// The categories and products of the sample catalog. Every category of the sample words gets
// a number; the home page's top categories keep the numbers their list gives. The fixed
// sample suppliers get fixed products (docs/protocol.md); each generated supplier gets up to
// six products numbered from 510001, the first five of which are the home page's top products
// under the names and codes that list gives. Draws from the category and product streams only;
// CatalogSampler then adds what the search reads.
class ProductSampler
{
public:
    // Needs the home-page lists in store and the suppliers in run.
    static bool populate(DirStore &store, SampleRun &run);

    static constexpr int kMaxProductsPerSupplier = 6;
    static constexpr int kFirstGeneratedProduct = 510001;

    // Two letters of the line name start the item numbers: "SU-1234".
    static QString itemPrefix(const QString &lineName);

private:
    static bool addCategories(DirStore &store, const SampleRun &run, QHash<QString, int> &numbers);
    static bool addProducts(DirStore &store, const SampleRun &run, QList<ProductRow> &made);
};
