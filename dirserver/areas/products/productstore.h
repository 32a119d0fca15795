// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/products/productrows.h"

#include "common/protocol/searchlistscodec.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>

class DirStore;

// The directory's product categories and products, in the tables of a DirStore.
class ProductStore
{
public:
    explicit ProductStore(const DirStore &store);

    bool insertCategory(const CategoryRow &category) const;
    bool insertProduct(const ProductRow &product) const;
    bool insertRecord(const ProductRecordRow &record) const;
    // The reader's own mark on a product (command 1051); false when the product is unknown or
    // the store refuses.
    bool setPreferred(int companyId, int productId, bool preferred) const;

    // The number of the category named name (letter case and the blanks around it ignored);
    // 0 when there is none.
    int categoryNumber(const QString &name) const;
    std::optional<ProductRow> product(int productId) const;
    // The search form's lists: the product origins but the United States (which the client
    // lists first itself) by name, the home page's trade shows in its order, the compliance
    // standards by name.
    SearchLists searchLists() const;

    // The columns of product_records in one order, each named "<prefix>column", for a
    // SELECT whose values readRecord reads from column first on.
    static QString recordColumns(const QString &prefix);
    static ProductRecordRow readRecord(const QSqlQuery &query, int first);

private:
    const DirStore &m_store;
};
