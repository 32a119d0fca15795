// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/productstore.h"

#include "dirserver/store/dirstore.h"

#include "common/win1252codec.h"

#include <QStringList>
#include <QVariant>

namespace {

// product_records' columns after product_id, in the order recordValues and readRecord use.
// clang-format off
const char *const kRecordColumns[] = {
    "more_pages", "imprint_area", "decoration_codes", "catalog_price_code",
    "l1", "l2", "l3", "l4", "list_price_code", "pieces",
    "setup", "setup_code", "repeat_setup", "repeat_setup_code", "screen", "screen_code",
    "plate", "plate_code", "die", "die_code", "tooling", "tooling_code",
    "add_color", "add_color_code", "r1", "r2", "r3", "r4", "run_code",
    "price_includes", "packaging", "units_per_carton", "carton_weight", "comment",
    "picture_variants", "advertised", "verified_on", "end_users",
};
// clang-format on

QVariantList recordValues(const ProductRecordRow &r)
{
    // The values follow product_id and then kRecordColumns, one for one, and are bound by
    // position. A new column therefore needs its place here, in kRecordColumns and in readRecord
    // alike; two numbers swapped here would be stored in each other's columns without an error.
    QVariantList v { r.productId, DirStore::textValue(r.morePages),
                     DirStore::textValue(r.imprintArea), DirStore::textValue(r.decorationCodes),
                     DirStore::textValue(r.catalogPriceCode) };
    for (const double price : r.listPrices)
        v.append(price);
    v.append(DirStore::textValue(r.listPriceCode));
    v.append(r.piecesPerUnit);
    // Each charge is followed at once by its code, as the columns alternate (setup, setup_code,
    // repeat_setup, repeat_setup_code and so on). The table names seven such pairs, from setup to
    // add_color, so kCharges has to stay in step with it.
    for (int n = 0; n < ProductRecordRow::kCharges; ++n) {
        v.append(r.charges[n]);
        v.append(DirStore::textValue(r.chargeCodes[n]));
    }
    for (const double charge : r.runCharges)
        v.append(charge);
    v.append(DirStore::textValue(r.runChargeCode));
    v.append(DirStore::textValue(r.priceIncludes));
    v.append(DirStore::textValue(r.packaging));
    v.append(r.unitsPerCarton);
    v.append(r.cartonWeight);
    v.append(DirStore::textValue(r.comment));
    v.append(DirStore::textValue(r.pictureVariants));
    // Flags are stored as 1 or 0, and readRecord takes anything but 0 as true.
    v.append(r.advertised ? 1 : 0);
    v.append(DirStore::textValue(r.verifiedOn));
    v.append(r.endUsers ? 1 : 0);
    return v;
}

} // namespace

// Keeps a reference and no copy, so the DirStore must outlive this object.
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

// Binds the nine values by position, so the column list, the placeholders and the value list must
// change together. The seed is widened to a signed 64-bit number, which holds every quint32, so
// that product() can cut it back to the same value; a seed of 4294967295 comes back unchanged.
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
    // The blanks go before the lookup, and a name of blanks only is answered with 0 without asking
    // the database.
    const QString key = name.trimmed();
    if (key.isEmpty())
        return 0;
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT number FROM categories WHERE name = ?"));
    query.addBindValue(key);
    // A failed query also gives 0, so a caller can't tell it from an unknown name.
    if (!DirStore::exec(query) || !query.next())
        return 0;
    return query.value(0).toInt();
}

// Gives nullopt both for an unknown number and for a query that fails. The fields are filled by
// position, so the order of the SELECT's columns has to match that of ProductRow's members.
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

// Builds three independent lists. A query that fails leaves its own list empty and the others are
// still filled, so the caller gets no sign of the failure. The texts are converted to Windows-1252
// here, the form in which SearchLists holds them.
SearchLists ProductStore::searchLists() const
{
    SearchLists lists;
    QSqlQuery origins = m_store.prepare(
        QStringLiteral("SELECT code, name FROM origins WHERE code <> 'US' ORDER BY name"));
    if (DirStore::exec(origins)) {
        // Code and name go out as one text: a row with CA and Canada becomes "CA-Canada".
        while (origins.next())
            lists.origins.append(Win1252Codec::fromUnicode(origins.value(0).toString() + u'-'
                                                           + origins.value(1).toString()));
    }
    // The home list can name a show more than once, but the search form gets each number once. The
    // first entry wins, which keeps the list's order: numbers 7, 3, 7 give 7, 3.
    QList<int> seen;
    for (const HomeListItem &show : m_store.homeList(HomeList::TradeShows)) {
        const int number = show.ref.toInt();
        if (seen.contains(number))
            continue;
        seen.append(number);
        lists.tradeshows.append({ Win1252Codec::fromUnicode(show.name), number });
    }
    QSqlQuery standards
        = m_store.prepare(QStringLiteral("SELECT name FROM compliance_standards ORDER BY name"));
    if (DirStore::exec(standards)) {
        while (standards.next())
            lists.compliance.append(Win1252Codec::fromUnicode(standards.value(0).toString()));
    }
    return lists;
}

// Makes the column list and the placeholders from kRecordColumns, so the statement grows with that
// table by itself. The first "?" is for product_id, and %2 adds ", ?" for each further column: 38
// columns give 39 placeholders.
bool ProductStore::insertRecord(const ProductRecordRow &record) const
{
    const QVariantList values = recordValues(record);
    // The 1 is product_id, which recordValues puts first and kRecordColumns leaves out. The
    // assertion compares the counts only, not the order, and is gone from builds without
    // assertions.
    Q_ASSERT(values.size() == qsizetype(std::size(kRecordColumns)) + 1);
    return m_store.execPrepared(
        QStringLiteral("INSERT INTO product_records (product_id, %1) VALUES (?%2)")
            .arg(recordColumns({}),
                 QStringLiteral(", ?").repeated(qsizetype(std::size(kRecordColumns)))),
        values);
}

// Looks the product up first, so an unknown number writes no row. The mark is kept per company and
// product, and a later call replaces the earlier one.
bool ProductStore::setPreferred(int companyId, int productId, bool preferred) const
{
    // The product's own mark outranks its supplier's (command 1065), so clearing is a row too.
    return product(productId).has_value()
        && m_store.execPrepared(QStringLiteral("INSERT OR REPLACE INTO preferred_products"
                                               " (company_id, product_id, preferred)"
                                               " VALUES (?, ?, ?)"),
                                { companyId, productId, preferred ? 1 : 0 });
}

// A prefix such as "r." gives "r.more_pages, r.imprint_area, ...", for a SELECT that joins several
// tables; an empty one gives the bare names insertRecord needs. The prefix goes into the SQL as it
// stands, so it must come from code and not from input.
QString ProductStore::recordColumns(const QString &prefix)
{
    QStringList names;
    for (const char *column : kRecordColumns)
        names.append(prefix + QLatin1String(column));
    return names.join(QStringLiteral(", "));
}

// The mirror image of recordValues, without product_id: productId is not set here, and a caller
// that needs it must fill it in. The query has to stand on a row already. With first = 1, the
// record is read from columns 1 to 38.
ProductRecordRow ProductStore::readRecord(const QSqlQuery &query, int first)
{
    int column = first;
    // Each call reads one column and steps on, so the order of the statements below is the order
    // of the columns. Moving a line, or leaving one out, shifts everything after it.
    const auto next = [&query, &column] { return query.value(column++); };
    ProductRecordRow r;
    r.morePages = next().toString();
    r.imprintArea = next().toString();
    r.decorationCodes = next().toString();
    r.catalogPriceCode = next().toString();
    for (double &price : r.listPrices)
        price = next().toDouble();
    r.listPriceCode = next().toString();
    r.piecesPerUnit = next().toInt();
    for (int n = 0; n < ProductRecordRow::kCharges; ++n) {
        r.charges[n] = next().toDouble();
        r.chargeCodes[n] = next().toString();
    }
    for (double &charge : r.runCharges)
        charge = next().toDouble();
    r.runChargeCode = next().toString();
    r.priceIncludes = next().toString();
    r.packaging = next().toString();
    r.unitsPerCarton = next().toInt();
    r.cartonWeight = next().toDouble();
    r.comment = next().toString();
    r.pictureVariants = next().toString();
    r.advertised = next().toInt() != 0;
    r.verifiedOn = next().toString();
    r.endUsers = next().toInt() != 0;
    // Catches a field added to kRecordColumns but not read here, or the reverse.
    Q_ASSERT(column - first == int(std::size(kRecordColumns)));
    return r;
}
