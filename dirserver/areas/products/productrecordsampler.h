// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/products/productrows.h"

#include <QRandomGenerator>

#include <optional>

class DirStore;

// What only the product record tells of each product (ProductRecordRow): imprint, list
// prices, charges, packaging, comment, picture variants ... The fixed sample products get
// fixed values (docs/protocol.md); the others draw from the ProductRecords stream, one draw a
// product in the order they are made, so nothing made before changes.
class ProductRecordSampler
{
public:
    ProductRecordSampler(const DirStore &store, quint32 seed);

    // Draws (every product draws, the fixed ones too) and stores the product's values.
    bool add(const ProductRow &product, const ProductDetailsRow &details);
    // The sample accounts' own preferred marks (command 1051): demo prefers 500002.
    bool addPreferredMarks() const;

    static ProductRecordRow draw(QRandomGenerator &rng, const ProductRow &product,
                                 const ProductDetailsRow &details);
    // The fixed product's values; nothing for any other product.
    static std::optional<ProductRecordRow> fixed(int productId);

private:
    const DirStore &m_store;
    QRandomGenerator m_rng;
};
