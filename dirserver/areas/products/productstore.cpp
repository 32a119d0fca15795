// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/productstore.h"

#include "dirserver/store/dirstore.h"

#include <QVariant>

ProductStore::ProductStore(const DirStore &store)
    : m_store(store)
{ }

bool ProductStore::insertCategory(const CategoryRow &category) const
{
    QSqlQuery query
        = m_store.prepare(QStringLiteral("INSERT INTO categories (number, name) VALUES (?, ?)"));
    query.addBindValue(category.number);
    query.addBindValue(DirStore::textValue(category.name));
    return DirStore::exec(query);
}

bool ProductStore::insertProduct(const ProductRow &p) const
{
    return m_store.execPrepared(
        QStringLiteral("INSERT INTO products (product_id, supplier_id, item_number, name, tpc,"
                       " category, has_picture, has_blank_picture, picture_seed)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { QVariant(p.productId), QVariant(p.supplierId), DirStore::textValue(p.itemNumber),
          DirStore::textValue(p.name), DirStore::textValue(p.tpc), DirStore::textValue(p.category),
          QVariant(p.hasPicture ? 1 : 0), QVariant(p.hasBlankPicture ? 1 : 0),
          QVariant(qint64(p.pictureSeed)) });
}

int ProductStore::categoryNumber(const QString &name) const
{
    const QString key = name.trimmed();
    if (key.isEmpty())
        return 0;
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT number FROM categories WHERE name = ?"));
    query.addBindValue(key);
    if (!DirStore::exec(query) || !query.next())
        return 0;
    return query.value(0).toInt();
}

std::optional<ProductRow> ProductStore::product(int productId) const
{
    QSqlQuery query = m_store.prepare(QStringLiteral(
        "SELECT product_id, supplier_id, item_number, name, tpc, category, has_picture,"
        " has_blank_picture, picture_seed FROM products WHERE product_id = ?"));
    query.addBindValue(productId);
    if (!DirStore::exec(query) || !query.next())
        return std::nullopt;
    return ProductRow { query.value(0).toInt(),
                        query.value(1).toInt(),
                        query.value(2).toString(),
                        query.value(3).toString(),
                        query.value(4).toString(),
                        query.value(5).toString(),
                        query.value(6).toInt() != 0,
                        query.value(7).toInt() != 0,
                        quint32(query.value(8).toLongLong()) };
}

SearchLists ProductStore::searchLists() const
{
    SearchLists lists;
    QSqlQuery origins = m_store.prepare(
        QStringLiteral("SELECT code, name FROM origins WHERE code <> 'US' ORDER BY name"));
    if (DirStore::exec(origins)) {
        while (origins.next())
            lists.origins.append(origins.value(0).toString() + u'-' + origins.value(1).toString());
    }
    QList<int> seen;
    for (const HomeListItem &show : m_store.homeList(HomeList::TradeShows)) {
        const int number = show.ref.toInt();
        if (seen.contains(number))
            continue;
        seen.append(number);
        lists.tradeShows.append({ show.name, number });
    }
    QSqlQuery standards
        = m_store.prepare(QStringLiteral("SELECT name FROM compliance_standards ORDER BY name"));
    if (DirStore::exec(standards)) {
        while (standards.next())
            lists.compliance.append(standards.value(0).toString());
    }
    return lists;
}
