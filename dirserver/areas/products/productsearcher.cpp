// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/productsearcher.h"

#include "dirserver/areas/products/searchexpression.h"
#include "dirserver/store/dirstore.h"
#include "dirserver/store/priceconversion.h"

#include "common/win1252codec.h"

#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {

using namespace SearchOption;

// The product bits a search can ask for, and those of the supplier.
constexpr int kProductBits = SpecialsOnly | MadeInUsa | EnvironmentallyFriendly | Recyclable
    | Verified | NewProducts | Popular | AllAudiences | Blank | Decorated | CodedPrices | Pictures
    | CurrentCatalogs;
// run() tests these bits against supplier_traits and kProductBits against the product's details.
// Preferred, ExcludedSuppliers and MyRatingsOnly are in neither mask, as each has a condition of
// its own there.
constexpr int kSupplierBits = UnionMade | NaftaProficient | CreditCards | MinorityOwned;

// Turns the search radius into degrees of latitude, the unit in which places are compared.
constexpr double kMilesPerDegree = 69.09;

// Any status but the error and the warning ones is a plain success.
constexpr qint32 kFoundStatus = 1;

// The conditions of one search over bound values, joined by AND.
class Conditions
{
public:
    // Text and values grow together, so the nth "?" of the joined conditions meets the nth value.
    // A condition with OR in it must bring its own brackets, since the parts are joined with AND.
    void add(const QString &sql, const QVariantList &values = {})
    {
        m_parts.append(sql);
        m_values += values;
    }
    void add(const SqlCondition &condition)
    {
        // Words that ask for nothing come as empty SQL, which would leave a stray AND in the
        // joined text.
        if (!condition.sql.isEmpty())
            add(condition.sql, condition.values);
    }
    // column IN (values...); no values: nothing matches.
    void addIn(const QString &column, const QVariantList &values)
    {
        if (values.isEmpty()) {
            add(QStringLiteral("0"));
            return;
        }
        QStringList marks;
        for (qsizetype n = 0; n < values.size(); ++n)
            marks.append(QStringLiteral("?"));
        add(column + QStringLiteral(" IN (") + marks.join(u',') + u')', values);
    }
    QString sql() const
    {
        // "1" is true for each row, so the text can follow WHERE even when nothing was added.
        return m_parts.isEmpty() ? QStringLiteral("1") : m_parts.join(QStringLiteral(" AND "));
    }
    const QVariantList &values() const { return m_values; }

private:
    QStringList m_parts;
    QVariantList m_values;
};

// Splits, trims and drops blank parts: "A1, ,B2" gives "A1" and "B2". Text made of separators
// alone gives an empty list, which addIn() turns into a search that finds nothing.
QStringList commaParts(const QString &text, QChar separator = u',')
{
    QStringList parts;
    for (const QString &part : text.split(separator, Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts;
}

// The price of one column at the search's quantity: the last break at or below it.
QString priceAt(const char *column)
{
    // The largest break is tried first, and unused ones (0) are skipped. With breaks at 100, 250
    // and 500, a quantity of 300 takes column 2; one of 50 meets no branch and gives NULL, that is
    // no price. replace() puts in the column letter because arg() would read "%14" as marker 14,
    // where "c4" is wanted.
    return QStringLiteral(
               "CASE WHEN d.q4 > 0 AND d.q4 <= :q THEN d.%14 WHEN d.q3 > 0 AND d.q3 <= :q"
               " THEN d.%13 WHEN d.q2 > 0 AND d.q2 <= :q THEN d.%12 WHEN d.q1 > 0 AND"
               " d.q1 <= :q THEN d.%11 END")
        .replace(QStringLiteral("%1"), QLatin1String(column));
}

// Ranks run from 1 for D to 5 for A+, in either case of letters; 0 means an unknown grade. The
// numbers must agree with those of kOverallRank, as run() compares the two.
int gradeRank(const QString &grade)
{
    static const char *const kOrder[] = { "D", "C", "B", "A", "A+" };
    for (int n = 0; n < 5; ++n) {
        if (grade.compare(QLatin1String(kOrder[n]), Qt::CaseInsensitive) == 0)
            return n + 1;
    }
    return 0;
}

// The rank of a supplier's overall grade, the first of its stored ratings ("A/12,...").
const char kOverallRank[] = "(CASE substr(s.ratings, 1, instr(s.ratings, '/') - 1)"
                            " WHEN 'A+' THEN 5 WHEN 'A' THEN 4 WHEN 'B' THEN 3 WHEN 'C' THEN 2"
                            " WHEN 'D' THEN 1 ELSE 0 END)";

// Carries a refused search back as an ordinary reply with the error status, without entries or a
// description.
ProductSearchReply failed(const QString &message)
{
    ProductSearchReply reply;
    reply.status = ProductSearchReply::ErrorStatus;
    reply.message = Win1252Codec::fromUnicode(message);
    return reply;
}

// Sums the criteria up in one line, such as "Keywords: mug; Qty: 300". It covers the main
// criteria, not the whole request, and has no influence on what is found.
QString describe(const DirStore &store, const ProductSearchRequest &r)
{
    QStringList parts;
    const auto add = [&parts](const QString &label, const QString &value) {
        // Blank values leave no label behind.
        if (!value.trimmed().isEmpty())
            parts.append(label + value.trimmed());
    };
    // In basic mode the expression is not searched, so it is passed as empty and drops out.
    add(QStringLiteral("Keywords: "), r.basicKeywordMode ? QString() : r.keywords);
    if (r.basicKeywordMode) {
        add(QStringLiteral("All: "), r.allWords);
        add(QStringLiteral("Any: "), r.anyWords);
        add(QStringLiteral("Phrase: "), r.phrase);
        add(QStringLiteral("Not: "), r.excludeWords);
    }
    if (r.categoryId > 0) {
        QSqlQuery category = store.prepare(QStringLiteral("SELECT name FROM categories WHERE number = ?"));
        category.addBindValue(r.categoryId);
        // A number without a category, or a failed lookup, is shown as the number itself.
        if (DirStore::exec(category) && category.next())
            add(QStringLiteral("Category: "), category.value(0).toString());
        else
            parts.append(QStringLiteral("Category #%1").arg(r.categoryId));
    }
    add(QStringLiteral("Themes: "), r.themes);
    add(QStringLiteral("Colors: "), r.colors);
    if (r.quantity > 0)
        parts.append(QStringLiteral("Qty: %1").arg(r.quantity));
    if (r.lowPrice > 0 || r.highPrice > 0)
        parts.append(QStringLiteral("Price: %1 to %2").arg(r.lowPrice).arg(r.highPrice));
    add(QStringLiteral("Suppliers: "), r.suppliers);
    return parts.join(QStringLiteral("; "));
}

} // namespace

ProductSearcher::ProductSearcher(const DirStore &store)
    : m_store(store)
{ }

// Collects the request's criteria as conditions, wraps the joined tables in an inner query that
// also works out the prices, and filters by price range outside it. A criterion that cannot be
// read ends the search with a message, while an empty one adds no condition. companyId decides
// whose preference groups and marks count, and currency is the one in which prices are compared
// and returned.
ProductSearchReply ProductSearcher::run(const ProductSearchRequest &r, int companyId,
                                        const QString &currency) const
{
    Conditions where;
    QString error;

    // Words: the basic fields in basic mode, else the expression.
    if (r.basicKeywordMode) {
        where.add(SearchExpression::basic(r.allWords, r.anyWords, r.phrase, r.excludeWords));
    } else if (const auto keywords = SearchExpression::parse(r.keywords, "keywords", &error)) {
        where.add(*keywords);
    } else {
        return failed(QStringLiteral("The keywords could not be read: %1.").arg(error));
    }
    if (const auto themes = SearchExpression::parse(r.themes, "themes", &error))
        where.add(*themes);
    else
        return failed(QStringLiteral("The themes could not be read: %1.").arg(error));
    if (const auto colors = SearchExpression::parse(r.colors, "colors", &error)) {
        // Without a colour asked for there is nothing to widen: adding the alternative then would
        // narrow the search to assorted products.
        if (!colors->sql.isEmpty() && r.includeAssorted) {
            // "Assorted" products come in any colour.
            SqlCondition either = *colors;
            // The brackets keep the OR from reaching into the neighbouring conditions. The new "?"
            // stands last, so its value is appended last.
            either.sql = QStringLiteral("(") + either.sql
                + QStringLiteral(" OR p.product_id IN (SELECT rowid FROM product_text WHERE"
                                 " product_text MATCH ?))");
            either.values.append(SearchExpression::matchText("colors", QStringLiteral("assorted")));
            where.add(either);
        } else {
            where.add(*colors);
        }
    } else {
        return failed(QStringLiteral("The colors could not be read: %1.").arg(error));
    }

    if (r.categoryId != 0)
        where.add(QStringLiteral("d.category_id = ?"), { r.categoryId });
    // instr() looks for the plain text anywhere in the name, so "%" and "_" are ordinary
    // characters here, unlike in LIKE.
    if (!r.itemName.trimmed().isEmpty()) {
        where.add(QStringLiteral("instr(lower(p.name), lower(?)) > 0"), { r.itemName.trimmed() });
    }
    // Item numbers match whole and in either case. A field with nothing but commas is not blank,
    // so it finds no product instead of being ignored.
    if (!r.itemNumbers.trimmed().isEmpty()) {
        QVariantList numbers;
        for (const QString &part : commaParts(r.itemNumbers))
            numbers.append(part.toUpper());
        where.addIn(QStringLiteral("upper(p.item_number)"), numbers);
    }
    if (!r.productCodes.trimmed().isEmpty()) {
        QVariantList codes;
        for (const QString &part : commaParts(r.productCodes))
            codes.append(part);
        where.addIn(QStringLiteral("p.tpc"), codes);
    }
    if (!r.productIds.trimmed().isEmpty()) {
        QVariantList ids;
        for (const QString &part : commaParts(r.productIds)) {
            bool ok = false;
            const int id = part.toInt(&ok);
            // Entries that are no numbers are skipped. If none is left, the empty list matches
            // nothing.
            if (ok)
                ids.append(id);
        }
        where.addIn(QStringLiteral("p.product_id"), ids);
    }

    // Quantity and price: the quantity must be orderable; a price range reads the column of
    // the last price break at or below it.
    const bool priced = r.lowPrice > 0 || r.highPrice > 0;
    if (r.quantity > 0)
        where.add(QStringLiteral("d.min_quantity <= ?"), { r.quantity });
    // The breaks give a price only for a quantity, so a range alone has nothing to compare.
    if (priced && r.quantity <= 0)
        return failed(QStringLiteral("A price range needs a quantity."));
    // These are names of the inner query's columns, so they can be used only in the outer WHERE,
    // where the range is added.
    const QString priceColumn
        = r.priceType == 'N' ? QStringLiteral("net_at") : QStringLiteral("catalog_at");
    // A blank or a zero byte means no limit. "C" finds the codes A, B and C; products without a
    // code are kept out explicitly, since an empty text sorts before the letters.
    if (r.minPriceCode != ' ' && r.minPriceCode != '\0') {
        const QChar letter = QChar::fromLatin1(r.minPriceCode).toUpper();
        if (letter < u'A' || letter > u'Z')
            return failed(QStringLiteral("The price code must be a letter."));
        where.add(QStringLiteral("d.price_code <> '' AND d.price_code <= ?"), { QString(letter) });
    }
    if (!r.decoration.trimmed().isEmpty()) {
        where.add(QStringLiteral("lower(d.decoration) = lower(?)"), { r.decoration.trimmed() });
    }
    // Only the first two characters count: "us - United States" searches for US.
    if (!r.origin.trimmed().isEmpty())
        where.add(QStringLiteral("d.origin = upper(?)"), { r.origin.trimmed().left(2) });
    // The bars around both texts make a whole name match: "ab" is not found in "abc|def", but
    // "abc" is.
    if (!r.compliance.trimmed().isEmpty()) {
        where.add(QStringLiteral("instr('|' || lower(d.compliance) || '|', '|' || lower(?) || '|')"
                                 " > 0"),
                  { r.compliance.trimmed() });
    }
    if (!r.catalogPage.trimmed().isEmpty())
        where.add(QStringLiteral("lower(d.catalog_page) = lower(?)"), { r.catalogPage.trimmed() });
    if (r.supplierId != 0)
        where.add(QStringLiteral("p.supplier_id = ?"), { r.supplierId });
    if (!r.suppliers.trimmed().isEmpty()) {
        // Each entry starts with the supplier number.
        QVariantList ids;
        // An entry such as "1234 Some Name" gives 1234. Entries are parted by bars, so a comma in
        // a name does no harm, and those without a leading number are skipped.
        for (const QString &part : commaParts(r.suppliers, u'|')) {
            bool ok = false;
            const int id = part.section(u' ', 0, 0).toInt(&ok);
            if (ok)
                ids.append(id);
        }
        where.addIn(QStringLiteral("p.supplier_id"), ids);
    }
    if (!r.region.trimmed().isEmpty()) {
        where.add(QStringLiteral("s.mail_state IN (SELECT state FROM regions WHERE region = ?)"),
                  { r.region.trimmed() });
    }
    if (!r.zipCode.trimmed().isEmpty() && r.radius > 0) {
        QSqlQuery zip = m_store.prepare(
            QStringLiteral("SELECT latitude, longitude FROM zip_places WHERE zip = ?"));
        zip.addBindValue(r.zipCode.trimmed());
        // An unknown code is reported, as an empty list would look like a place without suppliers.
        if (!DirStore::exec(zip) || !zip.next()) {
            return failed(QStringLiteral("The zip/postal code %1 is not known to the directory.")
                              .arg(r.zipCode.trimmed()));
        }
        const double latitude = zip.value(0).toDouble();
        const double longitude = zip.value(1).toDouble();
        // Flat-earth distance: good to a few miles at the radii the form allows.
        const double lonScale = std::cos(latitude * M_PI / 180.0);
        // The SQL compares squares, which spares a square root per row: 50 miles are about 0.724
        // degrees, so the limit is about 0.524. Longitude differences are first scaled by the
        // cosine, since those degrees shrink away from the equator, to about 0.71 at latitude 45.
        // A latitude of 0 counts as no known place.
        const double degrees = r.radius / kMilesPerDegree;
        where.add(
            QStringLiteral("t.latitude <> 0 AND (t.latitude - ?) * (t.latitude - ?)"
                           " + ((t.longitude - ?) * ?) * ((t.longitude - ?) * ?) <= ?"),
            { latitude, latitude, longitude, lonScale, longitude, lonScale, degrees * degrees });
    } else if (!r.zipCode.trimmed().isEmpty()) {
        // A zip code alone: the suppliers at that code.
        where.add(QStringLiteral("s.mail_zip = ? COLLATE NOCASE"), { r.zipCode.trimmed() });
    }
    const QString groups = r.prefGroups.trimmed();
    if (!groups.isEmpty()) {
        // Group digits anywhere in the text; a leading 'E' leaves the groups out.
        QVariantList chosen;
        for (const QChar c : groups) {
            // "13" and "1,3" both choose groups 1 and 3. Repeated digits count once, and those
            // above 5 are ignored.
            if (c >= u'0' && c <= u'5' && !chosen.contains(c.digitValue()))
                chosen.append(c.digitValue());
        }
        Conditions inGroups;
        // A supplier in none of the account's groups counts as group 0. Text without a usable
        // digit matches nothing, or, with a leading "E", leaves nothing out.
        inGroups.addIn(QStringLiteral("COALESCE(g.group_number, 0)"), chosen);
        where.add((groups.startsWith(u'E') ? QStringLiteral("NOT ") : QString()) + u'('
                      + inGroups.sql() + u')',
                  inGroups.values());
    }
    if (r.tradeShowId != 0) {
        where.add(QStringLiteral("p.supplier_id IN (SELECT supplier_id FROM show_exhibitors"
                                 " WHERE show_id = ?)"),
                  { r.tradeShowId });
    }
    if (!r.productionDays.trimmed().isEmpty()) {
        bool ok = false;
        const int days = r.productionDays.trimmed().toInt(&ok);
        // Text that is no number is refused here rather than read as 0.
        if (!ok || days < 0)
            return failed(QStringLiteral("The production time must be a number of days."));
        // A stored 0 means no such service, hence the tests for more than 0; a request for 0 days
        // therefore finds nothing. With rush included, either time may meet the limit.
        if (r.includeRush) {
            where.add(QStringLiteral("((d.std_days > 0 AND d.std_days <= ?)"
                                     " OR (d.rush_days > 0 AND d.rush_days <= ?))"),
                      { days, days });
        } else {
            where.add(QStringLiteral("d.std_days > 0 AND d.std_days <= ?"), { days });
        }
    }
    if (!r.minRating.trimmed().isEmpty()) {
        const int rank = gradeRank(r.minRating.trimmed());
        // An unknown grade would have rank 0, which every supplier reaches, so it is refused
        // instead.
        if (rank == 0)
            return failed(QStringLiteral("The rating %1 is not known.").arg(r.minRating.trimmed()));
        // The stand-in keeps no ratings of an account's own: with "mine only" no supplier has
        // a rating to pass.
        if (r.options & MyRatingsOnly)
            where.add(QStringLiteral("0"));
        else
            where.add(QString::fromLatin1(kOverallRank) + QStringLiteral(" >= ?"), { rank });
    }
    const int productBits = r.options & kProductBits;
    // The product must have each bit asked for: with 5 asked, 7 passes and 4 does not.
    if (productBits != 0)
        where.add(QStringLiteral("(d.options & ?) = ?"), { productBits, productBits });
    const int supplierBits = r.options & kSupplierBits;
    if (supplierBits != 0)
        where.add(QStringLiteral("(t.options & ?) = ?"), { supplierBits, supplierBits });
    // Both tables are outer joins on this account. Any group will do, and so will the mark on the
    // supplier's products.
    if (r.options & Preferred)
        where.add(QStringLiteral("(g.group_number IS NOT NULL OR f.preferred = 1)"));
    // The suppliers marked as excluded stay out unless the request asks for them.
    if (!(r.options & ExcludedSuppliers))
        where.add(QStringLiteral("t.excluded = 0"));

    // :q is bound by name below, the other values by position: QSqlQuery keeps the two apart
    // only when every placeholder is named, so the quantity is written in as a number, which
    // comes from the decoder as an integer and is no user text.
    const int quantity = qMax(0, r.quantity);
    QString catalogAt = priceAt("c");
    QString netAt = priceAt("n");
    // With quantity 0 no branch of priceAt() could match, and each price would be NULL.
    if (quantity == 0) {
        // Without a quantity the first column stands for the product.
        catalogAt = QStringLiteral("CASE WHEN d.q1 > 0 THEN d.c1 END");
        netAt = QStringLiteral("CASE WHEN d.q1 > 0 THEN d.n1 END");
    }
    catalogAt.replace(QStringLiteral(":q"), QString::number(quantity));
    netAt.replace(QStringLiteral(":q"), QString::number(quantity));
    // Kept in the supplier's catalog currency, shown and compared in the session's.
    const PriceConversion conversion(m_store, currency);
    catalogAt = conversion.sql(catalogAt, QStringLiteral("cur.factor"));
    netAt = conversion.sql(netAt, QStringLiteral("cur.factor"));
    // The inner query names the prices so that the outer one can filter on them. Plain joins drop
    // products without details, a supplier or its traits. The currency, group and mark are outer
    // joins, as their absence must not hide a product.
    QString sql
        = QStringLiteral("SELECT product_id, supplier_id, catalog_at, net_at, category_id,"
                         " min_quantity, popularity, std_days, rush_days, price_code, preference,"
                         " options FROM (SELECT p.product_id, p.supplier_id, %1 AS catalog_at,"
                         " %2 AS net_at, d.category_id, d.min_quantity, d.popularity, d.std_days,"
                         " d.rush_days, d.price_code,"
                         // The tens say the account set all the supplier's products preferred
                         // (command 1065), the units its preference group.
                         " COALESCE(g.group_number, 0) + 10 * COALESCE(f.preferred, 0)"
                         " AS preference,"
                         " d.options FROM products p"
                         " JOIN product_details d ON d.product_id = p.product_id"
                         " JOIN suppliers s ON s.supplier_id = p.supplier_id"
                         " LEFT JOIN currencies cur ON cur.code = s.currency_code"
                         " JOIN supplier_traits t ON t.supplier_id = p.supplier_id"
                         " LEFT JOIN pref_group_members g ON g.company_id = ?"
                         " AND g.supplier_id = p.supplier_id"
                         " LEFT JOIN own_preferred_suppliers f ON f.company_id = ?"
                         " AND f.supplier_id = p.supplier_id WHERE %3)")
              .arg(catalogAt, netAt, where.sql());
    // The order follows the placeholders in the text: two for the joins, then the conditions, the
    // price range and at last the limit. A "?" added elsewhere in the SQL needs its value at the
    // matching place here.
    QVariantList values { companyId, companyId };
    values += where.values();
    QStringList outer;
    // 0 leaves that end of the range open. A product whose price is NULL fails either comparison
    // and drops out.
    if (r.lowPrice > 0) {
        outer.append(priceColumn + QStringLiteral(" >= ?"));
        values.append(r.lowPrice);
    }
    if (r.highPrice > 0) {
        outer.append(priceColumn + QStringLiteral(" <= ?"));
        values.append(r.highPrice);
    }
    if (!outer.isEmpty())
        sql += QStringLiteral(" WHERE ") + outer.join(QStringLiteral(" AND "));
    // The product number settles ties in popularity, so equal searches are cut off at the same
    // product.
    sql += QStringLiteral(" ORDER BY popularity DESC, product_id LIMIT ?");
    // One row more than is listed shows that there are further matches.
    values.append(kMaxResults + 1);

    QSqlQuery query = m_store.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!DirStore::exec(query))
        return failed(QStringLiteral("The search could not be run."));
    ProductSearchReply reply;
    reply.status = kFoundStatus;
    while (query.next()) {
        // Reached only when that extra row came: the reply keeps its kMaxResults entries and
        // becomes a warning. Exactly kMaxResults matches remain a plain success.
        if (reply.entries.size() == kMaxResults) {
            reply.status = ProductSearchReply::WarningStatus;
            reply.message = Win1252Codec::fromUnicode(
                QStringLiteral("More than %1 products match; the first %1 are listed."
                               "  Add criteria to narrow the search.")
                    .arg(kMaxResults));
            break;
        }
        SearchReplyEntry e;
        e.ProductId = query.value(0).toInt();
        e.SupplierId = query.value(1).toInt();
        e.CatalogPrice
            = query.value(2).isNull() ? SearchReplyEntry::NoPrice : query.value(2).toDouble();
        e.NetPrice
            = query.value(3).isNull() ? SearchReplyEntry::NoPrice : query.value(3).toDouble();
        e.CategoryId = query.value(4).toInt();
        e.MinQuantity = query.value(5).toInt();
        e.Popularity = query.value(6).toInt();
        e.StdProductionDays = qint16(query.value(7).toInt());
        e.RushProductionDays = qint16(query.value(8).toInt());
        const QString code = query.value(9).toString();
        // The entry holds a single character, so a product without a code gets a blank.
        e.PriceCode = code.isEmpty() ? ' ' : code.at(0).toLatin1();
        // Group 3 of a supplier marked as preferred arrives as 13, the same group without the mark
        // as 3.
        e.Preference = qint8(query.value(10).toInt());
        e.Verified = (query.value(11).toInt() & Verified) ? 1 : 0;
        reply.entries.append(e);
    }
    // Added once the search has succeeded, for warnings as well; failed() replies leave before
    // this.
    reply.description = Win1252Codec::fromUnicode(describe(m_store, r));
    return reply;
}
