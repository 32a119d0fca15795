// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"
#include "dirserver/store/dirrecords.h"

#include <QByteArray>
#include <QThreadPool>

#include <optional>

class ClientConnection;
class CommandTable;

// The session commands: 10 login, 11 session start, 14 keep-alive, 15 account information.
// Layouts and the stand-in's own choices are in docs/protocol.md.
//
// A login's password check is slow by design, so it runs on a worker thread; the login is
// answered on the server's thread once it is done, and meanwhile other clients are served.
class SessionHandlers : public AreaHandlers
{
public:
    explicit SessionHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray login(ClientConnection &connection, const QByteArray &payload);
    QByteArray finishLogin(ClientConnection &connection, const AccountRecord &account,
                           bool passwordRight, bool takeover);
    QByteArray startSession(ClientConnection &connection, const QByteArray &payload);
    QByteArray accountInfo(ClientConnection &connection);

    QByteArray loginStatus(const QByteArray &status, int companyId) const;
    QByteArray sessionStartReply(const AccountRecord &account, bool stayAliveAuto,
                                 const std::optional<CurrencyRecord> &currency) const;

    ServerContext &m_context;
    // One check a core, within a bound: each takes 19 MiB for a moment.
    QThreadPool m_passwordChecks;
};
