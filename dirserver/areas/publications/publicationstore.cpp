// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/publications/publicationstore.h"

#include "dirserver/store/dirstore.h"

#include <QVariant>

namespace {

// Writes publications to two tables and reads them back. insertPublication stores the row with its
// paragraphs joined into one body text, and each item under its slot; publications() reads just
// the list columns, while publication() also restores paragraphs and items for one slug. kColumns,
// rowOf and the values bound in insertPublication share one column order, so a change to one must
// be made in all three.
const char kColumns[]
    = "publication_id, group_name, name, slug, order_caption, email_link, contact_link";

// The columns of kColumns from query.
PublicationRow rowOf(const QSqlQuery &query)
{
    // Reads by position, so query must stand on a row. Paragraphs and items are left empty.
    PublicationRow p;
    p.publicationId = query.value(0).toInt();
    p.group = query.value(1).toString();
    p.name = query.value(2).toString();
    p.slug = query.value(3).toString();
    p.orderCaption = query.value(4).toString();
    p.emailLink = query.value(5).toInt() != 0;
    p.contactLink = query.value(6).toInt() != 0;
    return p;
}

} // namespace

PublicationStore::PublicationStore(const DirStore &store)
    : m_store(store)
{ }

bool PublicationStore::insertPublication(const PublicationRow &p) const
{
    QSqlQuery query = m_store.prepare(
        QStringLiteral("INSERT INTO publications (%1, body) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(QLatin1String(kColumns)));
    // body comes last, after the seven columns of kColumns. Paragraphs are joined by line breaks,
    // so one that contains a line break itself would come back as two.
    for (const QVariant &value :
         { QVariant(p.publicationId), DirStore::textValue(p.group), DirStore::textValue(p.name),
           DirStore::textValue(p.slug), DirStore::textValue(p.orderCaption),
           QVariant(p.emailLink ? 1 : 0), QVariant(p.contactLink ? 1 : 0),
           DirStore::textValue(p.paragraphs.join(u'\n')) }) {
        query.addBindValue(value);
    }
    // The publication goes in before its items, whose publication_id refers to it. A failure here
    // or below returns false without removing what was already inserted.
    if (!DirStore::exec(query))
        return false;
    // The slot is the item's index in the list; reading back by slot restores the order.
    for (int slot = 0; slot < p.items.size(); ++slot) {
        const PublicationItemRow &item = p.items.at(slot);
        QSqlQuery insert = m_store.prepare(
            QStringLiteral("INSERT INTO publication_items (publication_id, slot, item_number,"
                           " name, price) VALUES (?, ?, ?, ?, ?)"));
        for (const QVariant &value :
             { QVariant(p.publicationId), QVariant(slot), DirStore::textValue(item.itemNumber),
               DirStore::textValue(item.name), QVariant(item.price) }) {
            insert.addBindValue(value);
        }
        if (!DirStore::exec(insert))
            return false;
    }
    return true;
}

QList<PublicationRow> PublicationStore::publications() const
{
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT %1 FROM publications ORDER BY publication_id")
                              .arg(QLatin1String(kColumns)));
    QList<PublicationRow> list;
    // A failed query gives an empty list, the same as an empty table.
    if (DirStore::exec(query)) {
        while (query.next())
            list.append(rowOf(query));
    }
    return list;
}

std::optional<PublicationRow> PublicationStore::publication(const QString &slug) const
{
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT %1, body FROM publications WHERE slug = ?")
                              .arg(QLatin1String(kColumns)));
    query.addBindValue(slug);
    // A failed query and an unknown slug look alike to the caller. The slug is unique, so one row
    // is enough.
    if (!DirStore::exec(query) || !query.next())
        return std::nullopt;
    PublicationRow p = rowOf(query);
    const QString body = query.value(7).toString();
    // Splitting an empty text would give one empty paragraph instead of none.
    if (!body.isEmpty())
        p.paragraphs = body.split(u'\n');

    QSqlQuery items
        = m_store.prepare(QStringLiteral("SELECT item_number, name, price FROM publication_items"
                                         " WHERE publication_id = ? ORDER BY slot"));
    items.addBindValue(p.publicationId);
    if (!DirStore::exec(items))
        return std::nullopt;
    while (items.next()) {
        p.items.append(
            { items.value(0).toString(), items.value(1).toString(), items.value(2).toDouble() });
    }
    return p;
}
