// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class CommandTable;

// The supplier match list's details: 1017 one page of up to eight suppliers, 1006 one
// supplier for the list's report. Layouts are in docs/protocol.md.
class SupplierMatchHandlers : public AreaHandlers
{
public:
    explicit SupplierMatchHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray pageRows(const QByteArray &payload) const;
    QByteArray reportRow(const QByteArray &payload) const;

    ServerContext &m_context;
};
