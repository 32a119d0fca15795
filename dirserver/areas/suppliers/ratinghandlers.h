// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;

// The account's rating of a supplier: 1024 reads it, 1025 saves it (the supplier record's
// averages follow at once), 1085 the supplier's rating history. Layouts: docs/protocol.md.
class RatingHandlers : public AreaHandlers
{
public:
    explicit RatingHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    static constexpr int kMaxComment = 500;

private:
    QByteArray myRating(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray saveRating(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray history(const QByteArray &payload) const;

    // The supplier is in the directory and can be rated (record field 55).
    bool canBeRated(int supplierId) const;

    ServerContext &m_context;
};
