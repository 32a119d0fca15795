// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/tradeshows/tradeshowstore.h"

#include "dirserver/store/dirstore.h"

#include <QVariant>

TradeShowStore::TradeShowStore(const DirStore &store)
    : m_store(store)
{ }

bool TradeShowStore::insertShow(const TradeShowRow &s) const
{
    QSqlQuery query = m_store.prepare(
        QStringLiteral("INSERT INTO trade_shows (show_id, name, city, state, start_date,"
                       " end_date, booths) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &value :
         { QVariant(s.showId), DirStore::textValue(s.name), DirStore::textValue(s.city),
           DirStore::textValue(s.state), DirStore::textValue(s.startDate),
           DirStore::textValue(s.endDate), QVariant(s.booths) }) {
        query.addBindValue(value);
    }
    return DirStore::exec(query);
}
