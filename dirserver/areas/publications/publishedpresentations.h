// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/publications/publicationarchive.h"

#include <QByteArray>
#include <QHash>

#include <optional>

// The presentations accounts publish, kept in memory for the server's life: the web pages of
// each link id (command 1032) with the account that owns the link, and each account's Pagora
// presentation file (command 1084). What all of them hold together is capped, so uploads
// cannot fill the server's memory: past kMaxKept an upload is refused.
class PublishedPresentations
{
public:
    static constexpr qint64 kMaxKept = 512LL * 1024 * 1024;

    struct Site
    {
        int companyId = 0;
        QByteArray mainName;
        QHash<QByteArray, QByteArray> files;
    };

    // Keeps files under linkId when that link is companyId's, else under a new link id; the
    // link's earlier files are replaced. The link id, or nothing when there is no room.
    std::optional<QByteArray> publish(int companyId, const QByteArray &linkId,
                                      const QByteArray &mainName,
                                      const QList<PublicationArchive::File> &files);
    const Site *site(const QByteArray &linkId) const;

    // False when there is no room.
    bool setPagoraPresentation(int companyId, const QByteArray &file);
    std::optional<QByteArray> pagoraPresentation(int companyId) const;

private:
    static qint64 sizeOf(const Site &site);

    QHash<QByteArray, Site> m_sites;
    QHash<int, QByteArray> m_pagora;
    qint64 m_kept = 0;
    int m_lastLink = 4700;
};
