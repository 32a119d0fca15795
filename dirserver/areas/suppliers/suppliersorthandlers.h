// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>
#include <QSqlQuery>

#include <optional>

class ClientConnection;
class CommandTable;

// The supplier values the product list's sorts fetch: 1022 ratings (the average grade and the
// reader's own rating in one number), 1052 line or company names. Layouts are in
// docs/protocol.md.
class SupplierSortHandlers : public AreaHandlers
{
public:
    explicit SupplierSortHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray ratings(const ClientConnection &connection, const QByteArray &payload);
    QByteArray names(const QByteArray &payload);

    ServerContext &m_context;
    // Prepared on first use, then run once per id.
    std::optional<QSqlQuery> m_ratings;
    std::optional<QSqlQuery> m_names;
};
