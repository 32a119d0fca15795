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
struct AccountRecord;

// What the match list and the product record show of one product: its row, its details and
// words, and its supplier's names.
struct ProductListing
{
    ProductRow product;
    ProductDetailsRow details;
    QString lineName;
    QString companyName;
    QString catalogCurrency; // the supplier's, in which the prices are kept

    // The search words without the product's name, which the stored words start with.
    QString keywords() const;
    // A sentence or two from the product's colours, decoration, origin and standards.
    QString description() const;
};

// What the product record adds to the listing for one reader: the product's own record values,
// its supplier's current catalog, the advertisement it names, and the reader's preferred mark.
struct ProductRecordFacts
{
    ProductRecordRow record;
    int catalogYear = 0; // 0: the supplier has no current catalog
    QString catalogExpires;
    int adPictureId = 0;
    bool preferred = false;
};

// Reads products for the match list's page (command 1002) and builds the texts the client
// reads of them: the page entry and the 100-field product record (1003 and 1050, one code
// path). Keeps its queries prepared, so one instance serves many requests.
class ProductRecords
{
public:
    explicit ProductRecords(const DirStore &store);

    std::optional<ProductListing> listing(int productId) const;

    // The page entry's eight fields (ListPageField), without a zero byte. companyNames: field 4
    // carries the supplier's company name instead of its line name.
    static QByteArray listPageEntry(const ProductListing &listing, bool companyNames);
    std::optional<ProductRecordFacts> facts(int productId, int readerId) const;
    // The product record (ProductField), with its zero byte. netPrices: false leaves the net
    // prices out, for a reader who may not see them.
    static QByteArray record(const ProductListing &listing, const ProductRecordFacts &facts,
                             bool netPrices);
    // The record of productId as reader sees it, its prices in currency (the session's): an
    // account of subtype 7 gets no net prices and no advertisement, as it gets none elsewhere.
    // The empty text when there is no such product.
    QByteArray record(int productId, const AccountRecord &reader, const QString &currency) const;
    // The reply of commands 1003 and 1050 to payload (the product id) for the reader's
    // account and session currency: the empty text for a payload that is no product id.
    QByteArray reply(const QByteArray &payload, int readerId, const QString &currency) const;

private:
    const DirStore &m_store;
    mutable std::optional<QSqlQuery> m_query;
    mutable std::optional<QSqlQuery> m_factsQuery;
};
