// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;

// The supplier search: 1012 the index window (SupplierSearchIndex), 1013 a supplier's record
// by number, the same text 1004 sends. Layouts are in docs/protocol.md.
class SupplierSearchHandlers : public AreaHandlers
{
public:
    explicit SupplierSearchHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray search(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray recordLookup(const ClientConnection &connection, const QByteArray &payload) const;

    ServerContext &m_context;
};
