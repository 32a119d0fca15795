// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;
class DirStore;

// A tracked order's detail and its alerts: 1070 the shipping data, status history and alert
// settings of one order, 1071 the alerts set. An account sees and changes only the orders
// uploaded under the customer number it keeps with their supplier; any other order is as
// unknown as a number that names none. Layouts: docs/protocol.md.
class OrderTrackHandlers : public AreaHandlers
{
public:
    explicit OrderTrackHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    // The sample orders' shipping data and histories (the orders themselves are the records
    // sampler's).
    static bool populate(const DirStore &store);

private:
    QByteArray detail(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray alerts(const ClientConnection &connection, const QByteArray &payload) const;

    ServerContext &m_context;
};
