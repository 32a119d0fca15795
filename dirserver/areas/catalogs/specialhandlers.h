// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;

// The special offers: 1026 the list of special numbers, newest first, and 1027 one special's
// record. Layouts are in docs/protocol.md.
//
// The list's numbers a and b are those a product record carries in its fields 1 and 2: the
// product's number and its category's number. With a, the specials tied to that product; with
// b alone, those tied to a product of that category; with neither, every special.
class SpecialHandlers : public AreaHandlers
{
public:
    explicit SpecialHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray list(const QByteArray &payload) const;
    QByteArray record(const QByteArray &payload) const;

    ServerContext &m_context;
};
