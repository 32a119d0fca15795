// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QtGlobal>

class DirStore;

// The categories and products of the sample catalog. Every category of the sample words gets
// a number; the home page's top categories keep the numbers their list gives. The fixed
// sample suppliers get fixed products (docs/protocol.md); each generated supplier gets up to
// six products numbered from 510001, the first five of which are the home page's top products
// under the names and codes that list gives. Draws from the category and product streams only.
class ProductSampler
{
public:
    explicit ProductSampler(quint32 seed);

    // Needs the home-page lists and the suppliers in store; supplierIds are the generated
    // suppliers in the order they were made.
    bool populate(DirStore &store, const QList<int> &supplierIds) const;

    static constexpr int kMaxProductsPerSupplier = 6;
    static constexpr int kFirstGeneratedProduct = 510001;

private:
    bool addCategories(DirStore &store) const;
    bool addProducts(DirStore &store, const QList<int> &supplierIds) const;

    quint32 m_seed;
};
