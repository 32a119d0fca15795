// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/ads/adstore.h"

#include "dirserver/store/dirstore.h"

#include <QVariant>

namespace {

const char kAdColumns[]
    = "ad_id, slot, slot_order, advertiser, has_link, first_page, second_page, web_link";

AdRow adFrom(const QSqlQuery &query)
{
    return AdRow { query.value(0).toInt(),      query.value(1).toInt(),
                   query.value(2).toInt(),      query.value(3).toString(),
                   query.value(4).toInt() != 0, query.value(5).toString(),
                   query.value(6).toString(),   query.value(7).toString() };
}

} // namespace

AdStore::AdStore(const DirStore &store)
    : m_store(store)
{ }

bool AdStore::insertAd(const AdRow &a) const
{
    QSqlQuery query = m_store.prepare(
        QStringLiteral("INSERT INTO advertisements (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(QLatin1String(kAdColumns)));
    for (const QVariant &value :
         { QVariant(a.adId), QVariant(a.slot), QVariant(a.slotOrder),
           DirStore::textValue(a.advertiser), QVariant(a.hasLink ? 1 : 0),
           DirStore::textValue(a.firstPage), DirStore::textValue(a.secondPage),
           DirStore::textValue(a.webLink) }) {
        query.addBindValue(value);
    }
    return DirStore::exec(query);
}

std::optional<AdRow> AdStore::ad(int adId) const
{
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT %1 FROM advertisements WHERE ad_id = ?")
                              .arg(QLatin1String(kAdColumns)));
    query.addBindValue(adId);
    if (!DirStore::exec(query) || !query.next())
        return std::nullopt;
    return adFrom(query);
}

QList<AdRow> AdStore::all() const
{
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT %1 FROM advertisements ORDER BY slot, slot_order")
                              .arg(QLatin1String(kAdColumns)));
    QList<AdRow> ads;
    if (DirStore::exec(query)) {
        while (query.next())
            ads.append(adFrom(query));
    }
    return ads;
}
