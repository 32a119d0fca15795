// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/clientstore.h"

#include "dirserver/store/dirstore.h"

#include "common/protocol/clientrecordfields.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// readClients() reads these by position, 0 to 4, so a change of order here must be made there too.
const char kColumns[] = "client_id, company_id, main_account, owner, fields";

// Runs a query that is already prepared and bound and whose columns are kColumns. A failed query
// gives an empty list, just as one without matches does.
QList<StoredClient> readClients(QSqlQuery &q)
{
    QList<StoredClient> found;
    if (!DirStore::exec(q))
        return found;
    while (q.next()) {
        // The values sit in one column, joined by tabs. A tab inside a value would split it in two
        // here and shift the ones after it.
        found.append({ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                       q.value(3).toString(), q.value(4).toByteArray().split('\t') });
    }
    return found;
}

} // namespace

bool StoredClient::isPrivate() const
{
    // value() gives an empty array past the end of the list, so a record too short to hold the
    // flag reads as not private.
    return values.value(ClientField::ValueIndex(ClientField::Private)) == "1";
}

ClientStore::ClientStore(const DirStore &store)
    : m_store(store)
{ }

// Ignores c.clientId; the id returned is the one the database assigned.
int ClientStore::insert(const StoredClient &c) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("INSERT INTO clients (company_id, main_account, owner, fields)"
                       " VALUES (?, ?, ?, ?)"));
    q.addBindValue(c.companyId);
    q.addBindValue(c.mainAccount);
    q.addBindValue(DirStore::textValue(c.owner));
    q.addBindValue(c.values.join('\t'));
    if (!DirStore::exec(q))
        return 0;
    return q.lastInsertId().toInt();
}

// Replaces the whole value list and leaves owner and accounts as they were. The row is matched by
// id alone, so the caller must first check who may change it. An id that names no row gives false.
bool ClientStore::update(int clientId, const QList<QByteArray> &values) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("UPDATE clients SET fields = ? WHERE client_id = ?"));
    q.addBindValue(values.join('\t'));
    q.addBindValue(clientId);
    return DirStore::exec(q) && q.numRowsAffected() == 1;
}

// Matches by id alone, as update() does, with the ownership check left to the caller.
bool ClientStore::remove(int clientId) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("DELETE FROM clients WHERE client_id = ?"));
    q.addBindValue(clientId);
    return DirStore::exec(q) && q.numRowsAffected() == 1;
}

std::optional<StoredClient> ClientStore::client(int clientId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT %1 FROM clients WHERE client_id = ?").arg(QLatin1String(kColumns)));
    q.addBindValue(clientId);
    const QList<StoredClient> found = readClients(q);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

// A failed query also gives 0.
int ClientStore::count(int mainAccount) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT COUNT(*) FROM clients WHERE main_account = ?"));
    q.addBindValue(mainAccount);
    return DirStore::exec(q) && q.next() ? q.value(0).toInt() : 0;
}

QList<StoredClient> ClientStore::visible(int companyId, int mainAccount, bool shared) const
{
    // With shared bound as 0 the second branch matches nothing, which leaves the account's own
    // clients.
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT %1 FROM clients WHERE company_id = ? OR (? AND main_account = ?"
                       " AND company_id <> ?) ORDER BY client_id")
            .arg(QLatin1String(kColumns)));
    q.addBindValue(companyId);
    q.addBindValue(int(shared));
    q.addBindValue(mainAccount);
    q.addBindValue(companyId);
    QList<StoredClient> found = readClients(q);
    // The private flag lies inside the joined fields column, where the SQL does not look, so it is
    // tested after reading. The account's own private clients stay.
    found.removeIf([companyId](const StoredClient &c) {
        return c.companyId != companyId && c.isPrivate();
    });
    return found;
}
