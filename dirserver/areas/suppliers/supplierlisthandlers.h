// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;

// The whole-directory supplier lists: 1014 every supplier as one display line, sorted by the
// chosen identifier (the Personal IDs window), and 1079 the account's own information about
// the suppliers it picks, for the supplier report. Layouts: docs/protocol.md.
class SupplierListHandlers : public AreaHandlers
{
public:
    explicit SupplierListHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray nameList(const QByteArray &payload) const;
    QByteArray report(const ClientConnection &connection, const QByteArray &payload) const;

    ServerContext &m_context;
};
