// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/products/productrows.h"

#include <QByteArray>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include <optional>

class DirStore;

// What the match list and the product record show of one product: its row, its details and
// words, and its supplier's names.
struct ProductListing
{
    ProductRow product;
    ProductDetailsRow details;
    QString lineName;
    QString companyName;

    // The search words without the product's name, which the stored words start with.
    QString keywords() const;
    // A sentence or two from the product's colours, decoration, origin and standards.
    QString description() const;
};

// Reads products for the match list's page (command 1002) and builds the texts the client
// reads of them: the page entry and the 100-field product record (1003, and the product
// detail's 1050 later). Keeps its query prepared, so one instance serves many requests.
class ProductRecords
{
public:
    explicit ProductRecords(const DirStore &store);

    std::optional<ProductListing> listing(int productId) const;

    // The page entry's eight fields (ListPageField), without a zero byte. companyNames: field 4
    // carries the supplier's company name instead of its line name.
    static QByteArray listPageEntry(const ProductListing &listing, bool companyNames);
    // The product record (ProductField), with its zero byte.
    static QByteArray record(const ProductListing &listing);
    // The record of productId; the empty text when there is no such product.
    QByteArray record(int productId) const;

    // The catalog year every sample product is listed in.
    static constexpr int kCatalogYear = 2026;

private:
    const DirStore &m_store;
    mutable std::optional<QSqlQuery> m_query;
};
