// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/catalogs/catalogstore.h"

#include "common/win1252codec.h"
#include "dirserver/store/dirstore.h"

#include <QVariant>

// Carries catalogs, index lines and specials between the row structs and the SQL tables, and reads
// the suppliers, products and advertisements that the drawn pages show. The inserts write the main
// row first and its dependent rows after it, and return false at the first failure without
// removing what was already written. Lookups of a single row give nullopt both when the query
// fails and when nothing matches; lookups of lists give an empty list in both cases.
CatalogStore::CatalogStore(const DirStore &store)
    : m_store(store)
{ }

// The supplier number is the table's primary key, so a second catalog for the same supplier fails.
bool CatalogStore::insertCatalog(const CatalogRow &c, const QStringList &indexLines) const
{
    if (!m_store.execPrepared(
            QStringLiteral("INSERT INTO catalogs (supplier_id, page_count, has_cover, has_general,"
                           " year, expires) VALUES (?, ?, ?, ?, ?, ?)"),
            { c.supplierId, c.pageCount, c.hasCover ? 1 : 0, c.hasGeneral ? 1 : 0, c.year,
              DirStore::textValue(c.expires) })) {
        return false;
    }
    // A line's place in the list is stored as line_order, which lets indexLines return the lines
    // in the same order.
    for (int n = 0; n < indexLines.size(); ++n) {
        if (!m_store.execPrepared(QStringLiteral("INSERT INTO catalog_index (supplier_id,"
                                                 " line_order, line) VALUES (?, ?, ?)"),
                                  { c.supplierId, n, DirStore::textValue(indexLines.at(n)) })) {
            return false;
        }
    }
    return true;
}

// The caller has to set specialId beforehand, as it is stored as given and must be unique.
bool CatalogStore::insertSpecial(const SpecialRow &s) const
{
    if (!m_store.execPrepared(
            QStringLiteral("INSERT INTO specials (special_id, supplier_id, title, categories,"
                           " expires, description, has_sheet) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            { s.specialId, s.supplierId, DirStore::textValue(s.title),
              DirStore::textValue(s.categories), DirStore::textValue(s.expires),
              DirStore::textValue(s.description), s.hasSheet ? 1 : 0 })) {
        return false;
    }
    // An empty list writes no rows, which is how a special for the whole line is stored. An id
    // listed twice breaks the table's primary key and makes the insert fail.
    for (int productId : s.productIds) {
        if (!m_store.execPrepared(QStringLiteral("INSERT INTO special_products (special_id,"
                                                 " product_id) VALUES (?, ?)"),
                                  { s.specialId, productId })) {
            return false;
        }
    }
    return true;
}

std::optional<CatalogRow> CatalogStore::catalog(int supplierId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT page_count, has_cover, has_general, year, expires FROM catalogs"
                       " WHERE supplier_id = ?"));
    q.addBindValue(supplierId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    // The fields are filled by position, so the order of the selected columns has to follow the
    // order of CatalogRow's members.
    return CatalogRow {
        supplierId,         q.value(0).toInt(),   q.value(1).toInt() != 0, q.value(2).toInt() != 0,
        q.value(3).toInt(), q.value(4).toString()
    };
}

QByteArrayList CatalogStore::indexLines(int supplierId) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "SELECT line FROM catalog_index WHERE supplier_id = ? ORDER BY line_order"));
    q.addBindValue(supplierId);
    QByteArrayList lines;
    if (!DirStore::exec(q))
        return lines;
    // The table holds Unicode text; callers get Windows-1252 bytes, the form CatalogPdf::make
    // turns back.
    while (q.next())
        lines.append(Win1252Codec::fromUnicode(q.value(0).toString()));
    return lines;
}

// City and state come from the mailing address columns.
std::optional<CatalogSupplier> CatalogStore::supplier(int supplierId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT company_name, line_name, mail_city, mail_state, phone, email, web"
                       " FROM suppliers WHERE supplier_id = ?"));
    q.addBindValue(supplierId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    return CatalogSupplier { supplierId,           q.value(0).toString(), q.value(1).toString(),
                             q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                             q.value(5).toString(), q.value(6).toString() };
}

QList<CatalogProduct> CatalogStore::products(int supplierId) const
{
    // The left join keeps products without a details row, and COALESCE gives them an empty page
    // name. Sorting by number keeps the order fixed, which also settles the product that
    // CatalogPagePainter::cover shows.
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "SELECT p.product_id, p.item_number, p.name, p.category, COALESCE(d.catalog_page, ''),"
        " p.has_picture, p.picture_seed FROM products p"
        " LEFT JOIN product_details d ON d.product_id = p.product_id"
        " WHERE p.supplier_id = ? ORDER BY p.product_id"));
    q.addBindValue(supplierId);
    QList<CatalogProduct> products;
    if (!DirStore::exec(q))
        return products;
    while (q.next()) {
        products.append({ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString(), q.value(5).toInt() != 0,
                          q.value(6).toUInt() });
    }
    return products;
}

std::optional<SpecialRow> CatalogStore::special(int specialId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT supplier_id, title, categories, expires, description, has_sheet"
                       " FROM specials WHERE special_id = ?"));
    q.addBindValue(specialId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    SpecialRow s { specialId,
                   q.value(0).toInt(),
                   q.value(1).toString(),
                   q.value(2).toString(),
                   q.value(3).toString(),
                   q.value(4).toString(),
                   q.value(5).toInt() != 0,
                   {} };
    // The tied products are in a table of their own. A special without any keeps an empty list,
    // which stands for the whole line.
    QSqlQuery p = m_store.prepare(QStringLiteral(
        "SELECT product_id FROM special_products WHERE special_id = ? ORDER BY product_id"));
    p.addBindValue(specialId);
    if (DirStore::exec(p)) {
        while (p.next())
            s.productIds.append(p.value(0).toInt());
    }
    return s;
}

// A 0 leaves that filter out, and a product takes precedence: the category is ignored when a
// product is given. Either of the two excludes whole-line specials, as these have no rows in
// special_products.
QList<qint32> CatalogStore::specialIds(int supplierId, int productId, int categoryId) const
{
    // The constant condition lets each filter add itself with AND, whether or not another came
    // before it.
    QString sql = QStringLiteral("SELECT s.special_id FROM specials s WHERE 1");
    QVariantList values;
    if (supplierId != 0) {
        sql += QStringLiteral(" AND s.supplier_id = ?");
        values.append(supplierId);
    }
    if (productId != 0) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM special_products sp"
                              " WHERE sp.special_id = s.special_id AND sp.product_id = ?)");
        values.append(productId);
    } else if (categoryId != 0) {
        // EXISTS yields a special once, however many of its products are in the category; a plain
        // join would repeat it.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM special_products sp"
                              " JOIN product_details d ON d.product_id = sp.product_id"
                              " WHERE sp.special_id = s.special_id AND d.category_id = ?)");
        values.append(categoryId);
    }
    // Higher numbers are newer, so the newest special comes first.
    sql += QStringLiteral(" ORDER BY s.special_id DESC");
    QSqlQuery q = m_store.prepare(sql);
    // Values were collected in the order their question marks were added: supplier 5 and category
    // 3 bind as 5, then 3.
    for (const QVariant &value : values)
        q.addBindValue(value);
    QList<qint32> ids;
    if (!DirStore::exec(q))
        return ids;
    while (q.next())
        ids.append(q.value(0).toInt());
    return ids;
}

std::optional<CatalogStore::AdPage> CatalogStore::adPage(const QString &pictureName) const
{
    // An advertisement without a second page has an empty name there, so an empty name would match
    // it by mistake.
    if (pictureName.isEmpty())
        return std::nullopt;
    // The comparisons in the select list come back as 1 or 0: whether the name is that of the
    // second page, and whether there is a second page at all. If several advertisements share the
    // name, the lowest number wins.
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT ad_id, advertiser, second_page = ?, second_page <> ''"
                       " FROM advertisements WHERE first_page = ? OR second_page = ?"
                       " ORDER BY ad_id LIMIT 1"));
    // The name is bound three times, once for each question mark: the one in the select list and
    // the two in the condition.
    q.addBindValue(pictureName);
    q.addBindValue(pictureName);
    q.addBindValue(pictureName);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    return AdPage { q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0,
                    q.value(3).toInt() != 0 };
}
