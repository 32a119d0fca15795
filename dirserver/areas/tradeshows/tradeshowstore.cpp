// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/tradeshows/tradeshowstore.h"

#include "dirserver/store/dirstore.h"

#include <QVariant>

// Reads and writes shows, exhibitors and visit marks through prepared statements on a DirStore
// that it refers to but does not own, so the store must outlive it. It keeps no other state, which
// makes it cheap to create for a single request. Both exhibitor look-ups share one query that
// differs only in its condition. Failures come back as false or an empty optional, so a look-up
// cannot tell a failed query from a missing row.
TradeShowStore::TradeShowStore(const DirStore &store)
    : m_store(store)
{ }

bool TradeShowStore::insertShow(const TradeShowRow &s) const
{
    QSqlQuery query = m_store.prepare(
        QStringLiteral("INSERT INTO trade_shows (show_id, name, city, state, start_date,"
                       " end_date, booths) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Values are bound by position, so this list must keep the order of the columns named in the
    // statement.
    for (const QVariant &value :
         { QVariant(s.showId), DirStore::textValue(s.name), DirStore::textValue(s.city),
           DirStore::textValue(s.state), DirStore::textValue(s.startDate),
           DirStore::textValue(s.endDate), QVariant(s.booths) }) {
        query.addBindValue(value);
    }
    return DirStore::exec(query);
}

// A repeated exhibitor id, or a second stand for the same supplier at one show, breaks a key of
// the table and the insert fails.
bool TradeShowStore::insertExhibitor(const ExhibitorRow &e) const
{
    return m_store.execPrepared(
        QStringLiteral("INSERT INTO exhibitors (exhibitor_id, show_id,"
                       " supplier_id, booth) VALUES (?, ?, ?, ?)"),
        { e.exhibitorId, e.showId, e.supplierId, DirStore::textValue(e.booth) });
}

bool TradeShowStore::hasShow(int showId) const
{
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT 1 FROM trade_shows WHERE show_id = ?"));
    query.addBindValue(showId);
    return DirStore::exec(query) && query.next();
}

// The condition is joined into the SQL as it stands, so it must be fixed text with a placeholder
// for each value, in the same order. Only the first row is read, which is enough because both
// callers select by a unique key.
std::optional<ExhibitorRow> TradeShowStore::exhibitorWhere(const QString &condition,
                                                           const QVariantList &values) const
{
    QSqlQuery query = m_store.prepare(
        QStringLiteral("SELECT exhibitor_id, show_id, supplier_id, booth FROM exhibitors WHERE ")
        + condition);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!DirStore::exec(query) || !query.next())
        return std::nullopt;
    return ExhibitorRow { query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                          query.value(3).toString() };
}

std::optional<ExhibitorRow> TradeShowStore::exhibitor(int exhibitorId) const
{
    return exhibitorWhere(QStringLiteral("exhibitor_id = ?"), { exhibitorId });
}

std::optional<ExhibitorRow> TradeShowStore::exhibitorAt(int showId, int supplierId) const
{
    return exhibitorWhere(QStringLiteral("show_id = ? AND supplier_id = ?"),
                          { showId, supplierId });
}

// Marking ignores a row that already exists, and unmarking may delete none, so repeats succeed.
// Both statements take the company first and the exhibitor second, which lets them share the
// bindings below.
bool TradeShowStore::setVisit(int companyId, int exhibitorId, bool visit) const
{
    QSqlQuery query = m_store.prepare(
        visit
            ? QStringLiteral("INSERT OR IGNORE INTO show_visits (company_id, exhibitor_id)"
                             " VALUES (?, ?)")
            : QStringLiteral("DELETE FROM show_visits WHERE company_id = ? AND exhibitor_id = ?"));
    query.addBindValue(companyId);
    query.addBindValue(exhibitorId);
    return DirStore::exec(query);
}
