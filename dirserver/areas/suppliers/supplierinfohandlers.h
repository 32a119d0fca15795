// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class CommandTable;

// What the supplier information window asks for beside the record: 1005 the supplier's
// policies and 1094 a representative that the record's field 122 names. Layouts are in
// docs/protocol.md.
class SupplierInfoHandlers : public AreaHandlers
{
public:
    explicit SupplierInfoHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray policies(const QByteArray &payload) const;
    QByteArray representative(const QByteArray &payload) const;

    ServerContext &m_context;
};
