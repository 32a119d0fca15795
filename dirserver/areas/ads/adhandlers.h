// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include "common/protocol/sessioncodec.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QtGlobal>

class ClientConnection;
class CommandTable;

// The advertisement and picture commands: 20 home-page ad rotation, 1023 ad picture id of a
// position, 1048 picture file (advertisements and the account's distributor logo), 1049 ad
// details. Accounts of subtype 7 see no advertisements. Layouts are in docs/protocol.md.
class AdHandlers : public AreaHandlers
{
public:
    explicit AdHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    static constexpr int kRotatingSlots = RotatedAdSlots;

private:
    // The file time of every picture: they do not change while the server runs.
    static QDateTime pictureTime();
    bool seesAds(const ClientConnection &connection) const;
    QByteArray rotateAds(const ClientConnection &connection);
    QByteArray adPictureId(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray picture(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray adDetails(const ClientConnection &connection, const QByteArray &payload) const;

    ServerContext &m_context;
    // How far each account's home-page ads have rotated. One connection holds an account at
    // a time, so this is the rotation of that connection.
    QHash<int, int> m_rounds;
};
