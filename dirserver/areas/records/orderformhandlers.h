// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include "common/protocol/ordercodec.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

class ClientConnection;
class CommandTable;
class DirStore;

// The order form's commands: 1076 the account's bill-to data with its ship-to default, 1019 an
// order or request to a supplier. An order is taken only from an account with the right to
// send requests, for a supplier that accepts them, with at least one line; it is kept as a
// request of the account (the history shows it at once), pending while it is only stored for
// a copy and e-mailed to the supplier once sent. A stored request's number goes with the later
// submissions of the same form; a sent one takes no more. Layouts: docs/protocol.md.
class OrderFormHandlers : public AreaHandlers
{
public:
    // The account right to send requests to suppliers (session-start features).
    static constexpr int kRequestsRight = 0x800;

    explicit OrderFormHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    // The ship-to default of an account, kept beside its requests; the sample data fills it.
    struct ShipDefault
    {
        int companyId = 0;
        QStringList fields; // the eleven of an address block
        bool residential = false;
    };
    static const char *shipDefaultsSchema();
    static bool insertShipDefault(const DirStore &store, const ShipDefault &shipDefault);

    // The whole order of a request taken through 1019 (addresses, options, notes and lines),
    // kept beside the request for its copy (1062); the sample's requests have none.
    static const char *requestOrdersSchema();
    static std::optional<OrderRecord> storedOrder(const DirStore &store, int requestId);

private:
    QByteArray defaults(const ClientConnection &connection) const;
    QByteArray submit(const ClientConnection &connection, const QByteArray &payload) const;

    ServerContext &m_context;
};
