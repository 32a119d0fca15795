// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/supplierfactsstore.h"

#include "dirserver/store/dirstore.h"

#include <QDate>
#include <QVariant>

#include <algorithm>

// Gathers facts about one supplier that lie spread over the catalog, special, product, trait and
// trade show tables. facts() starts from a default SupplierFacts and passes it by reference
// through three readers; each fills members of its own, so their order does not matter. A query
// that fails or finds no row leaves its members at their defaults or clears its flag, without an
// error to the caller. Only the shows depend on the reading company.
SupplierFactsStore::SupplierFactsStore(const DirStore &store)
    : m_store(store)
{ }

SupplierFacts SupplierFactsStore::facts(int supplierId, int readerCompanyId) const
{
    SupplierFacts facts;
    readCatalog(supplierId, facts);
    readProducts(supplierId, facts);
    readShows(supplierId, readerCompanyId, facts);
    return facts;
}

void SupplierFactsStore::readCatalog(int supplierId, SupplierFacts &facts) const
{
    // A catalog without pages is a general-information page alone: no current catalog.
    QSqlQuery c = m_store.prepare(QStringLiteral(
        "SELECT year, expires FROM catalogs WHERE supplier_id = ? AND page_count > 0"));
    c.addBindValue(supplierId);
    if (DirStore::exec(c) && c.next()) {
        facts.catalogYear = c.value(0).toInt();
        facts.catalogExpires = c.value(1).toString();
    }
    QSqlQuery s
        = m_store.prepare(QStringLiteral("SELECT 1 FROM specials WHERE supplier_id = ? LIMIT 1"));
    s.addBindValue(supplierId);
    facts.hasSpecials = DirStore::exec(s) && s.next();
}

void SupplierFactsStore::readProducts(int supplierId, SupplierFacts &facts) const
{
    // An aggregate without GROUP BY returns one row even when no product matches, and sum, min and
    // max are then NULL, hence the coalesce. Products with standard, upper and rush days of 5, 10,
    // 0 and 7, 0, 2 give a count of 2, 1 rush, least 5 and most 10.
    QSqlQuery p = m_store.prepare(QStringLiteral(
        "SELECT count(*), coalesce(sum(d.rush_days > 0), 0), coalesce(min(d.std_days), 0),"
        " coalesce(max(max(d.std_days, d.upper_days)), 0) FROM products p"
        " JOIN product_details d ON d.product_id = p.product_id"
        " WHERE p.supplier_id = ? AND d.std_days > 0"));
    p.addBindValue(supplierId);
    if (DirStore::exec(p) && p.next()) {
        facts.timedProducts = p.value(0).toInt();
        facts.rushProducts = p.value(1).toInt();
        facts.leastDays = p.value(2).toInt();
        facts.mostDays = p.value(3).toInt();
    }
    QSqlQuery t = m_store.prepare(
        QStringLiteral("SELECT options, excluded FROM supplier_traits WHERE supplier_id = ?"));
    t.addBindValue(supplierId);
    if (DirStore::exec(t) && t.next()) {
        facts.traitOptions = t.value(0).toInt();
        facts.excluded = t.value(1).toInt() != 0;
    }
}

void SupplierFactsStore::readShows(int supplierId, int readerCompanyId, SupplierFacts &facts) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT e.show_id, t.name, t.start_date, e.booth,"
                       " EXISTS (SELECT 1 FROM show_visits v WHERE v.company_id = ?"
                       " AND v.exhibitor_id = e.exhibitor_id)"
                       " FROM exhibitors e JOIN trade_shows t ON t.show_id = e.show_id"
                       " WHERE e.supplier_id = ?"));
    // The reader is bound first because the placeholder in EXISTS comes before the one in the
    // outer WHERE.
    q.addBindValue(readerCompanyId);
    q.addBindValue(supplierId);
    if (!DirStore::exec(q))
        return;
    while (q.next()) {
        facts.shows.append({ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toInt() != 0 });
    }
    // Start dates are month-first text, which would sort 10/1 before 2/1, so they are parsed. Text
    // that does not parse gives an invalid date, which sorts ahead of the valid ones.
    const auto dateOf = [](const SupplierFacts::Show &show) {
        return QDate::fromString(show.startDate, QStringLiteral("M/d/yyyy"));
    };
    // Shows starting on the same day are ordered by their id.
    std::stable_sort(facts.shows.begin(), facts.shows.end(),
                     [&dateOf](const SupplierFacts::Show &a, const SupplierFacts::Show &b) {
                         return std::pair(dateOf(a), a.showId) < std::pair(dateOf(b), b.showId);
                     });
}
