// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>
#include <QCache>

class CommandTable;

// The supplier's media resources: 1077 the list with thumbnails, 1078 a resource's file.
// Layouts are in docs/protocol.md. Files and thumbnails are made on the first request and
// kept, so generating the sample data makes none.
class MediaHandlers : public AreaHandlers
{
public:
    explicit MediaHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    static constexpr qsizetype kCacheBudget = 32 * 1024 * 1024;

private:
    QByteArray mediaList(const QByteArray &payload);
    QByteArray mediaFile(const QByteArray &payload);

    ServerContext &m_context;
    QCache<int, QByteArray> m_thumbnails { kCacheBudget / 4 };
    QCache<int, QByteArray> m_files { kCacheBudget };
};
