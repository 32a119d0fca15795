// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/media/mediastore.h"

#include "dirserver/store/dirstore.h"

#include <QVariant>

namespace {

// Reads and writes media_items rows through prepared statements of a DirStore. One column list
// serves the insert and both selects, and its order is binding: insert gives its values in that
// order and rowFrom reads them back by index, so a new column means changing the list, the
// placeholders and both functions. The lookups answer a failed query just as they answer no match,
// with an empty list, nullopt or a null string.
const char kColumns[]
    = "media_id, supplier_id, position, title, description, file_type, thumbnail, seed";

// The query must already stand on a row: this reads the current one and does not advance.
MediaRow rowFrom(const QSqlQuery &q)
{
    return MediaRow { q.value(0).toInt(),
                      q.value(1).toInt(),
                      q.value(2).toInt(),
                      q.value(3).toString(),
                      q.value(4).toString(),
                      q.value(5).toString(),
                      MediaRow::Thumbnail(q.value(6).toInt()),
                      q.value(7).toUInt() };
}

} // namespace

// Only a reference is kept, so the store must outlive this object.
MediaStore::MediaStore(const DirStore &store)
    : m_store(store)
{ }

bool MediaStore::insert(const MediaRow &m) const
{
    return m_store.execPrepared(
        QStringLiteral("INSERT INTO media_items (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(QLatin1String(kColumns)),
        { m.mediaId, m.supplierId, m.position, DirStore::textValue(m.title),
          DirStore::textValue(m.description), DirStore::textValue(m.fileType), int(m.thumbnail),
          m.seed });
}

QList<MediaRow> MediaStore::itemsOf(int supplierId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT %1 FROM media_items WHERE supplier_id = ? ORDER BY position")
            .arg(QLatin1String(kColumns)));
    q.addBindValue(supplierId);
    QList<MediaRow> items;
    if (DirStore::exec(q)) {
        while (q.next())
            items.append(rowFrom(q));
    }
    return items;
}

std::optional<MediaRow> MediaStore::item(int mediaId) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT %1 FROM media_items WHERE media_id = ?")
                                      .arg(QLatin1String(kColumns)));
    q.addBindValue(mediaId);
    // A fresh query stands before its first row, so next() both moves onto it and tells whether
    // there is one.
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    return rowFrom(q);
}

QString MediaStore::companyName(int supplierId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT company_name FROM suppliers WHERE supplier_id = ?"));
    q.addBindValue(supplierId);
    return DirStore::exec(q) && q.next() ? q.value(0).toString() : QString();
}
