// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/ads/adstore.h"

#include "dirserver/store/dirstore.h"

#include <QVariant>

namespace {

// Reads and writes the home-page ads and the keyword ads through prepared statements on a DirStore
// that the caller owns. Column lists are shared between the queries, and the row builders pick
// values by position, so a list, its builder and the matching insert must change together. Lookups
// of one ad give nullopt and list reads give an empty list both when nothing is found and when the
// query fails, so callers can't tell these apart. Inserts report failure as false.
const char kAdColumns[]
    = "ad_id, slot, slot_order, advertiser, has_link, first_page, second_page, web_link";

// The prefixes a and c are the aliases that both keyword queries give to keyword_ads and
// categories. An ad whose category has no match in the join has a NULL number, which COALESCE
// turns into 0.
const char kKeywordAdColumns[] = "a.ad_id, a.supplier_id, a.category, a.keywords, a.title,"
                                 " a.body, a.products_link, a.web_address, a.has_picture,"
                                 " COALESCE(c.number, 0)";

KeywordAdRow keywordAdFrom(const QSqlQuery &query)
{
    KeywordAdRow ad;
    ad.adId = query.value(0).toInt();
    ad.supplierId = query.value(1).toInt();
    ad.category = query.value(2).toString();
    ad.keywords = query.value(3).toString();
    ad.title = query.value(4).toString();
    ad.body = query.value(5).toString();
    ad.productsLink = query.value(6).toInt() != 0;
    ad.webAddress = query.value(7).toString();
    ad.hasPicture = query.value(8).toInt() != 0;
    ad.categoryNumber = query.value(9).toInt();
    return ad;
}

// The braces fill AdRow in the order its fields are declared, which is also the order of
// kAdColumns. Swapping two fields of the same type, such as slot and slotOrder, would still
// compile but mix up the values.
AdRow adFrom(const QSqlQuery &query)
{
    return AdRow { query.value(0).toInt(),      query.value(1).toInt(),
                   query.value(2).toInt(),      query.value(3).toString(),
                   query.value(4).toInt() != 0, query.value(5).toString(),
                   query.value(6).toString(),   query.value(7).toString() };
}

} // namespace

// Only a reference is kept, so the DirStore must outlive this object.
AdStore::AdStore(const DirStore &store)
    : m_store(store)
{ }

bool AdStore::insertAd(const AdRow &a) const
{
    QSqlQuery query = m_store.prepare(
        QStringLiteral("INSERT INTO advertisements (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(QLatin1String(kAdColumns)));
    // Values are bound by position, eight for eight placeholders, in column order. The text
    // columns are NOT NULL, and Qt would bind a null QString, such as the page name of an ad
    // without pages, as NULL; hence texts go through textValue.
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
    // A result starts before its first row, so next() must succeed before any value is read.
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

// The columns are written out here because the shared list carries aliases and the joined number.
// The ad's categoryNumber is not stored; it is looked up at each read.
bool AdStore::insertKeywordAd(const KeywordAdRow &a) const
{
    return m_store.execPrepared(
        QStringLiteral("INSERT INTO keyword_ads (ad_id, supplier_id, category, keywords, title,"
                       " body, products_link, web_address, has_picture)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { a.adId, a.supplierId, DirStore::textValue(a.category), DirStore::textValue(a.keywords),
          DirStore::textValue(a.title), DirStore::textValue(a.body), a.productsLink ? 1 : 0,
          DirStore::textValue(a.webAddress), a.hasPicture ? 1 : 0 });
}

std::optional<KeywordAdRow> AdStore::keywordAd(int adId) const
{
    // The category's number comes from the products' categories, read by name.
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT %1 FROM keyword_ads a LEFT JOIN categories c"
                                         " ON c.name = a.category WHERE a.ad_id = ?")
                              .arg(QLatin1String(kKeywordAdColumns)));
    query.addBindValue(adId);
    if (!DirStore::exec(query) || !query.next())
        return std::nullopt;
    return keywordAdFrom(query);
}

QList<KeywordAdRow> AdStore::keywordAds() const
{
    // The left join keeps ads whose category is unknown. Each ad comes once only as long as
    // category names are unique.
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT %1 FROM keyword_ads a"
                                         " LEFT JOIN categories c ON c.name = a.category"
                                         " ORDER BY a.ad_id")
                              .arg(QLatin1String(kKeywordAdColumns)));
    QList<KeywordAdRow> ads;
    if (DirStore::exec(query)) {
        while (query.next())
            ads.append(keywordAdFrom(query));
    }
    return ads;
}
