// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;

// The trade-show planner's look-ups: the show search (1090), a show's information and
// exhibitors with the account's visit marks (1091) and the walk list of the marked exhibitors
// (1093). Layouts: common/protocol/tradeshowcodec.h and docs/protocol.md.
class ShowPlannerHandlers : public AreaHandlers
{
public:
    explicit ShowPlannerHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray searchShows(const QByteArray &payload) const;
    QByteArray exhibitors(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray walkList(const ClientConnection &connection, const QByteArray &payload) const;

    ServerContext &m_context;
};
