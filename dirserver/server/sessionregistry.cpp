// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/sessionregistry.h"

#include "dirserver/server/clientconnection.h"

// Replaces an earlier holder of the same account without telling it.
void SessionRegistry::claim(ClientConnection *connection)
{
    m_byAccount.insert(connection->companyId(), connection);
}

// Searches by connection, not by account: once another connection has taken the account over,
// releasing the old one leaves the new holder in place.
void SessionRegistry::release(ClientConnection *connection)
{
    for (auto it = m_byAccount.begin(); it != m_byAccount.end();) {
        if (it.value() == connection)
            it = m_byAccount.erase(it);
        else
            ++it;
    }
}

QList<ClientConnection *> SessionRegistry::byLogin(const QString &loginId) const
{
    QList<ClientConnection *> found;
    for (ClientConnection *connection : m_byAccount) {
        // The login is read from each live connection, so a released one is not found.
        if (loginId == u"*" || connection->loginId().compare(loginId, Qt::CaseInsensitive) == 0)
            found.append(connection);
    }
    return found;
}
