// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class ClientConnection;

// Which live connection holds which account: one connection per account, so a second login
// is answered "ALREADY_LOGGED_IN" unless it takes the account over.
class SessionRegistry
{
public:
    ClientConnection *holder(int companyId) const { return m_byAccount.value(companyId); }
    // Records connection as the holder of its account (ClientConnection::companyId).
    void claim(ClientConnection *connection);
    // Forgets connection whatever it holds; nothing when it holds nothing.
    void release(ClientConnection *connection);
    // The connections logged in with loginId (any letter case); "*" gives all of them.
    QList<ClientConnection *> byLogin(const QString &loginId) const;

private:
    QHash<int, ClientConnection *> m_byAccount;
};
