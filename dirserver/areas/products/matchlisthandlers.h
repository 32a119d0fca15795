// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/products/productrecords.h"
#include "dirserver/areas/products/thumbnailcache.h"
#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;

// The match list's product commands: 1002 list page with thumbnails, 1003 product record,
// 1068 store link. Layouts are in docs/protocol.md.
class MatchListHandlers : public AreaHandlers
{
public:
    explicit MatchListHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    // Thumbnail sides in pixels: low resolution, and high resolution (ListPageOption::HighRes).
    static constexpr int kLowResThumbnail = 64;
    static constexpr int kHighResThumbnail = 128;

private:
    QByteArray listPage(const QByteArray &payload);
    QByteArray productRecord(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray storeLink(const ClientConnection &connection, const QByteArray &payload) const;

    ServerContext &m_context;
    ProductRecords m_records;
    ThumbnailCache m_thumbnails;
};
