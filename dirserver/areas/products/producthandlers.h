// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>
#include <QtGlobal>

class ClientConnection;
class CommandTable;

// The product commands: 1000 word list, 1001 product search, 1007 product picture, 1015 known
// word, 1016 category number, 1029 word change, 1089 search lists. Layouts are in
// docs/protocol.md.
class ProductHandlers : public AreaHandlers
{
public:
    explicit ProductHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    // Requested sizes are held to this range; the client asks for 300 and 1800.
    static constexpr int kMinPictureSize = 32;
    static constexpr int kMaxPictureSize = 1800;

private:
    QByteArray productPicture(const QByteArray &payload) const;
    QByteArray categoryNumber(const QByteArray &payload) const;
    QByteArray productSearch(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray wordList(const QByteArray &payload) const;
    QByteArray knownWord(const QByteArray &payload) const;
    QByteArray wordChange(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray searchLists() const;

    ServerContext &m_context;
};
