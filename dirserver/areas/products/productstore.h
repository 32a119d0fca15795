// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/products/productrows.h"

#include "common/protocol/searchlists.h"

#include <QString>

#include <optional>

class DirStore;

// The directory's product categories and products, in the tables of a DirStore.
class ProductStore
{
public:
    explicit ProductStore(const DirStore &store);

    bool insertCategory(const CategoryRow &category) const;
    bool insertProduct(const ProductRow &product) const;

    // The number of the category named name (letter case and the blanks around it ignored);
    // 0 when there is none.
    int categoryNumber(const QString &name) const;
    std::optional<ProductRow> product(int productId) const;
    // The search form's lists: the product origins but the United States (which the client
    // lists first itself) by name, the home page's trade shows in its order, the compliance
    // standards by name.
    SearchLists searchLists() const;

private:
    const DirStore &m_store;
};
