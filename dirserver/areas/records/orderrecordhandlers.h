// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;

// The account's requests to suppliers and its orders' tracking: 1030 the request history, 1061
// a request's received mark, 1062 a request's PDF copy, 1069 the tracked orders. An account
// sees and marks only its own requests, and tracked orders only under the customer numbers it
// keeps. Layouts: docs/protocol.md.
class OrderRecordHandlers : public AreaHandlers
{
public:
    explicit OrderRecordHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray history(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray markReceived(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray copy(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray tracking(const ClientConnection &connection, const QByteArray &payload) const;

    ServerContext &m_context;
};
