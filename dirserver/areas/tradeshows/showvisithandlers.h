// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;

// 1092: the account marks or unmarks a supplier to visit at a show, by the exhibitor id (the
// trade-show planner) or by supplier and show (the supplier's show list). The mark is the
// account's own and shows in field 118 of the supplier record. Layout: docs/protocol.md.
class ShowVisitHandlers : public AreaHandlers
{
public:
    explicit ShowVisitHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray setVisit(const ClientConnection &connection, const QByteArray &payload) const;

    ServerContext &m_context;
};
