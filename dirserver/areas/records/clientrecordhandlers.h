// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"
#include "dirserver/store/storeworker.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;
class DirStore;
struct StoredClient;

// The client address book: 1034 the list, 1035 a client's record, 1036 a save, 1037 a
// deletion. A login sees its own clients and, when asked, the clients of the other logins of
// its main account that are not private; only the owner saves (the private flag included) or
// deletes one. Layouts: docs/protocol.md.
//
// An address book holds at most kMaxClientsPerBook clients of at most kMaxClientRecordBytes
// each (clientrecordscodec.h); a save past either is refused with its own reply byte, which
// the client tells the user. The list, which reads, filters and sorts a whole book, runs on a
// StoreWorker while the server serves the others.
class ClientRecordHandlers : public AreaHandlers
{
public:
    explicit ClientRecordHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    // Off the server's thread, on the worker's connection.
    static QByteArray list(const DirStore &store, int companyId, const QByteArray &payload);
    QByteArray load(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray save(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray remove(const ClientConnection &connection, const QByteArray &payload) const;

    static int mainAccount(const DirStore &store, int companyId);
    bool mayRead(const ClientConnection &connection, const StoredClient &client) const;
    static bool owns(const ClientConnection &connection, const StoredClient &client);

    ServerContext &m_context;
    StoreWorker m_worker;
};
