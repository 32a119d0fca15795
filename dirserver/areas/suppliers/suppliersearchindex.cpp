// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/suppliersearchindex.h"

#include "dirserver/sampledata/samplerun.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/productsearchrequest.h"
#include "common/win1252codec.h"

#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <numbers>

namespace {

using Key = int;

// Keeps the digits of a phone or fax number, so "(555) 010-2000" becomes "5550102000"; a text
// without digits gives an empty string, which displayText() turns into no index row.
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

// A typed text inside a LIKE pattern: its own % and _ match themselves.
QString likeEscaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // The backslash is escaped too, as it is the ESCAPE character of the patterns: "50%_a"
        // becomes "50\%\_a". Every LIKE that takes this text needs ESCAPE '\'.
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

// A filter field as Unicode without outer blanks, so a field of blanks counts as empty and sets no
// condition.
QString text(const QByteArray &field)
{
    return Win1252Codec::toUnicode(field).trimmed();
}

// The great-circle distance by the haversine formula, from degrees. One degree of latitude, from
// 40 to 41 on the same longitude, comes to about 69.1 miles.
double milesBetween(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double kEarthMiles = 3958.8;
    const double rad = std::numbers::pi / 180.0;
    const double dLat = (lat2 - lat1) * rad, dLon = (lon2 - lon1) * rad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift the root just above 1 for points on opposite sides of the globe; asin
    // would then give NaN, which fails every comparison with a radius.
    return 2 * kEarthMiles * std::asin(std::min(1.0, std::sqrt(a)));
}

// A WHERE clause and the values bound to it, in order.
struct Conditions
{
    QStringList clauses;
    QVariantList values;

    // The clause needs as many question marks as bound has values, in the same order: the values
    // are appended one by one to a single list, and rows() binds them by position.
    void add(const QString &clause, const QVariantList &bound = {})
    {
        clauses.append(clause);
        values.append(bound);
    }
};

} // namespace

SupplierSearchIndex::SupplierSearchIndex(DirStore &store)
    : m_store(store)
{ }

// The primary key starts with search_key and sort_text, so the rows of one key lie together in
// sort order and a window before or after an anchor is a range of the key.
const char *SupplierSearchIndex::indexTableSchema()
{
    return "CREATE TABLE supplier_search_index (search_key INTEGER NOT NULL,"
           " sort_text TEXT NOT NULL, supplier_id INTEGER NOT NULL, display TEXT NOT NULL,"
           " PRIMARY KEY (search_key, sort_text, supplier_id))";
}

// A supplier is a service provider by having a row here; there is no flag to read.
const char *SupplierSearchIndex::serviceProviderTableSchema()
{
    return "CREATE TABLE service_providers (supplier_id INTEGER PRIMARY KEY)";
}

// The text a row shows, and in upper case the text it sorts by. For supplier 51001 with line
// "Acme" and company "Acme Co", the line name key gives "Acme - Acme Co #51001" and the TAVO
// number key "51001 - Acme". An empty value gives an empty text, except for the TAVO number, which
// each supplier has. The supplier number in the text keeps two suppliers of the same name apart.
QString SupplierSearchIndex::displayText(int key, int supplierId, const QString &value,
                                         const QString &other)
{
    const QString id = QString::number(supplierId);
    if (key == SupplierSearchKey::TavoNumber)
        return id + QStringLiteral(" - ") + other;
    if (value.isEmpty())
        return {};
    return value + QStringLiteral(" - ") + other + QStringLiteral(" #") + id;
}

// Copies the suppliers into the index, up to one row for each key, so it has to run after they are
// all stored; a later change to a supplier does not reach its rows. It expects empty tables, since
// a second run would break their primary keys. It stops at the first failed statement and opens no
// transaction itself.
bool SupplierSearchIndex::build(DirStore &store)
{
    QSqlQuery q = store.prepare(QStringLiteral(
        "SELECT supplier_id, line_name, company_name, phone, fax, upic, ppai_number,"
        " pppc_number FROM suppliers ORDER BY supplier_id"));
    if (!DirStore::exec(q))
        return false;
    const QString insert = QStringLiteral(
        "INSERT INTO supplier_search_index (search_key, sort_text, supplier_id, display)"
        " VALUES (?, ?, ?, ?)");
    while (q.next()) {
        const int id = q.value(0).toInt();
        const QString line = q.value(1).toString().trimmed();
        const QString company = q.value(2).toString().trimmed();
        // Indexed by key below, so the order must follow the numbering of SupplierSearchKey.
        const QString values[SupplierSearchKey::Count] = {
            line,
            company,
            QString::number(id),
            digitsOf(q.value(3).toString()),
            digitsOf(q.value(4).toString()),
            q.value(5).toString().trimmed(),
            q.value(6).toString().trimmed(),
            q.value(7).toString().trimmed(),
        };
        for (int key = 0; key < SupplierSearchKey::Count; ++key) {
            // The second name tells like entries apart: the company beside a line name, the line
            // beside anything else.
            const QString other = key == SupplierSearchKey::LineName ? company : line;
            const QString display = displayText(key, id, values[key], other);
            if (display.isEmpty())
                continue;
            // Upper case is made here and for the anchor by Qt, so SQLite's plain comparison
            // ignores case for accented letters too. Numbers sort as text: "100001 - ..." comes
            // before "51001 - ...".
            if (!store.execPrepared(insert, { key, display.toUpper(), id, display }))
                return false;
        }
        // Marks suppliers by their number alone, so each build of the same catalog picks the same
        // ones; those numbered below kFirstNewSupplier are left out.
        if (id >= SampleRun::kFirstNewSupplier && id % kServiceProviderEvery == 0
            && !store.execPrepared(
                QStringLiteral("INSERT INTO service_providers (supplier_id) VALUES (?)"), { id }))
            return false;
    }
    return true;
}

// Returns up to request.count rows of one key's index, starting from the anchor and narrowed by
// the filter if there is one. All conditions are joined with AND. The clauses name the index as i
// and the suppliers table as s, the aliases of the statement at the end.
QList<SupplierSearchIndex::Row> SupplierSearchIndex::rows(const SupplierSearchRequest &request,
                                                          int readerCompanyId) const
{
    Conditions where;
    where.add(QStringLiteral("i.search_key = ?"), { request.key });
    // Direction 0 opens the window at the anchor, a positive one goes on after it and a negative
    // one goes back before it. As sort texts hold the supplier number, leaving out the anchor
    // itself skips no other supplier.
    const QString anchor = Win1252Codec::toUnicode(request.anchor).toUpper();
    if (request.direction == 0)
        where.add(QStringLiteral("i.sort_text >= ?"), { anchor });
    else if (request.direction > 0)
        where.add(QStringLiteral("i.sort_text > ?"), { anchor });
    else
        where.add(QStringLiteral("i.sort_text < ?"), { anchor });

    if (request.filter) {
        const SupplierSearchFilter &f = *request.filter;
        // Text from the client reaches the statement only as a bound value; the column names are
        // literals of this function. An empty text adds no clause.
        const auto contains = [&where](const char *column, const QString &typed) {
            if (!typed.isEmpty())
                where.add(QString::fromLatin1(column) + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                          { QVariant(u'%' + likeEscaped(typed) + u'%') });
        };
        const auto startsWith = [&where](const char *column, const QString &typed) {
            if (!typed.isEmpty())
                where.add(QString::fromLatin1(column) + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                          { QVariant(likeEscaped(typed) + u'%') });
        };
        if (!f.groups.isEmpty()) {
            // The searches' group choice: "E" first leaves the chosen groups out; 0 stands for
            // suppliers in none of the reader's groups; "99" chooses no group at all.
            const bool exclude = f.groups.startsWith('E');
            QStringList marks;
            // The reader's company comes first because its question mark stands before those of
            // the group list. "E1,3" thus binds the company, 1 and 3 to a NOT IN with two marks; a
            // supplier in no group counts as 0 and stays in.
            QVariantList bound { readerCompanyId };
            for (const QByteArray &group : f.groups.mid(exclude ? 1 : 0).split(',')) {
                bool ok = false;
                const int number = group.trimmed().toInt(&ok);
                if (ok && number >= 0 && number <= 5) {
                    marks.append(QStringLiteral("?"));
                    bound.append(number);
                }
            }
            // No usable group number, as with "99": a choice of nothing matches no supplier (the
            // clause "0" is false), while leaving out nothing needs no clause.
            if (marks.isEmpty()) {
                if (!exclude)
                    where.add(QStringLiteral("0"));
            } else {
                where.add(QStringLiteral("coalesce((SELECT g.group_number FROM pref_group_members g"
                                         " WHERE g.company_id = ? AND g.supplier_id = s.supplier_id),"
                                         " 0)")
                              + (exclude ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("))
                              + marks.join(u',') + QStringLiteral(")"),
                          bound);
            }
        }
        startsWith("s.mail_city", text(f.city));
        if (const QString state = text(f.state); !state.isEmpty())
            where.add(QStringLiteral("s.mail_state = ?"), { state });
        // Upper case, to match the upper() put around the stored zip code below; the place table's
        // own codes are compared as they are stored.
        const QString zip = text(f.zip).toUpper();
        bool radiusUsed = false;
        bool ok = false;
        const int radius = text(f.radius).toInt(&ok);
        if (!zip.isEmpty() && ok && radius > 0) {
            // Around a zip code the small place table knows: the suppliers mailing from one of
            // its places within the radius.
            QSqlQuery origin = m_store.prepare(
                QStringLiteral("SELECT latitude, longitude FROM zip_places WHERE zip = ?"));
            origin.addBindValue(zip);
            if (DirStore::exec(origin) && origin.next()) {
                const double lat = origin.value(0).toDouble(), lon = origin.value(1).toDouble();
                QSqlQuery places = m_store.prepare(
                    QStringLiteral("SELECT zip, latitude, longitude FROM zip_places"));
                QStringList marks;
                QVariantList near;
                // The place searched from is itself at distance 0, so it is in the list for any
                // radius. Distances are worked out here, place by place, and SQL gets just the zip
                // codes found.
                if (DirStore::exec(places))
                    while (places.next())
                        if (milesBetween(lat, lon, places.value(1).toDouble(),
                                         places.value(2).toDouble())
                            <= radius) {
                            marks.append(QStringLiteral("?"));
                            near.append(places.value(0).toString());
                        }
                where.add(QStringLiteral("upper(s.mail_zip) IN (") + marks.join(u',')
                              + QStringLiteral(")"),
                          near);
                radiusUsed = true;
            }
        }
        // With no radius, or a zip code the place table does not have, the typed text is taken as
        // the start of a zip code: "606" finds "60601".
        if (!radiusUsed)
            startsWith("s.mail_zip", zip);
        // Compares the first two letters of the stored country, so "CA" finds a supplier stored
        // under "Canada".
        if (const QString country = text(f.country).toUpper(); !country.isEmpty())
            where.add(QStringLiteral("upper(substr(s.mail_country, 1, 2)) = ?"), { country });
        contains("s.contact", text(f.contact));
        if (f.personalNotesOnly)
            where.add(QStringLiteral("EXISTS (SELECT 1 FROM own_supplier_info o"
                                     " WHERE o.company_id = ? AND o.supplier_id = s.supplier_id"
                                     " AND o.note <> '')"),
                      { readerCompanyId });
        contains("s.line_name", text(f.line));
        contains("s.company_name", text(f.company));
        if (f.serviceProvidersOnly)
            where.add(QStringLiteral("s.supplier_id IN (SELECT supplier_id FROM"
                                     " service_providers)"));
        // Looks at the graded reports in rating_reports; a rating kept in own_supplier_ratings
        // does not count here.
        if (f.notRatedByMe)
            where.add(QStringLiteral("NOT EXISTS (SELECT 1 FROM rating_reports r"
                                     " WHERE r.company_id = ? AND r.supplier_id = s.supplier_id)"),
                      { readerCompanyId });
        if (f.newOnly)
            where.add(QStringLiteral("s.new_supplier <> 0"));
        // Tests one bit of the options. A supplier without a row in supplier_traits, such as a
        // listed one, is not found.
        if (f.minorityOwnedOnly)
            where.add(QStringLiteral("EXISTS (SELECT 1 FROM supplier_traits t"
                                     " WHERE t.supplier_id = s.supplier_id AND (t.options & ?) <> 0)"),
                      { SearchOption::MinorityOwned });
        if (f.specialsOnly)
            where.add(QStringLiteral("EXISTS (SELECT 1 FROM specials p"
                                     " WHERE p.supplier_id = s.supplier_id)"));
        if (const QString rep = text(f.rep); !rep.isEmpty()) {
            // Bound twice, for the representative's company and contact; either may match. EXISTS
            // keeps a supplier with several matching representatives to one row.
            const QString pattern = QChar(u'%') + likeEscaped(rep) + QChar(u'%');
            where.add(QStringLiteral("EXISTS (SELECT 1 FROM supplier_representatives sr"
                                     " JOIN representatives r ON r.rep_id = sr.rep_id"
                                     " WHERE sr.supplier_id = s.supplier_id AND"
                                     " (r.company LIKE ? ESCAPE '\\' OR r.contact LIKE ? ESCAPE '\\'))"),
                      { pattern, pattern });
        }
    }

    // Going back, the order is turned round so that the limit keeps the rows nearest the anchor.
    // They are returned that way, nearest first.
    const QString order = request.direction < 0
        ? QStringLiteral(" ORDER BY i.sort_text DESC, i.supplier_id DESC")
        : QStringLiteral(" ORDER BY i.sort_text, i.supplier_id");
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT i.supplier_id, i.display FROM supplier_search_index i"
                       " JOIN suppliers s ON s.supplier_id = i.supplier_id WHERE ")
        + where.clauses.join(QStringLiteral(" AND ")) + order + QStringLiteral(" LIMIT ?"));
    for (const QVariant &value : where.values)
        q.addBindValue(value);
    // The limit's question mark is the last in the statement, so the count must be bound after all
    // the conditions' values.
    q.addBindValue(request.count);
    QList<Row> rows;
    // A failed query gives an empty list, which the caller cannot tell from a search that found
    // nothing.
    if (!DirStore::exec(q))
        return rows;
    while (q.next())
        rows.append({ q.value(0).toInt(), q.value(1).toString() });
    return rows;
}
