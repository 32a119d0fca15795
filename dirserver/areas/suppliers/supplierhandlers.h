// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

class ClientConnection;
class CommandTable;

// The supplier commands: 1004 supplier record (SupplierRecords), 1055 filter list, 1080 the
// account's preference groups, 1086 supplier look-up with its products check, 1088 supplier quick
// find. Layouts are in docs/protocol.md.
class SupplierHandlers : public AreaHandlers
{
public:
    explicit SupplierHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray supplierRecord(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray filterList(const QByteArray &payload) const;
    QByteArray prefGroupList(const ClientConnection &connection) const;
    QByteArray lookup(const QByteArray &payload) const;
    QByteArray quickFind(const QByteArray &payload) const;

    ServerContext &m_context;
};
