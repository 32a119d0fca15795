// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;
struct StoredClient;

// The client address book: 1034 the list, 1035 a client's record, 1036 a save, 1037 a
// deletion. A login sees its own clients and, when asked, the clients of the other logins of
// its main account that are not private; only the owner saves (the private flag included) or
// deletes one. Layouts: docs/protocol.md.
class ClientRecordHandlers : public AreaHandlers
{
public:
    explicit ClientRecordHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray list(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray load(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray save(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray remove(const ClientConnection &connection, const QByteArray &payload) const;

    int mainAccount(int companyId) const;
    bool mayRead(const ClientConnection &connection, const StoredClient &client) const;
    static bool owns(const ClientConnection &connection, const StoredClient &client);

    ServerContext &m_context;
};
