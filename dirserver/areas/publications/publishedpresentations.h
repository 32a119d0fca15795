// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/publications/publicationarchive.h"

#include <QByteArray>
#include <QHash>

#include <optional>
#include <variant>

// The presentations accounts publish, kept in memory for the server's life: the web pages of
// each link id (command 1032) with the account that owns the link, and each account's Pagora
// presentation file (command 1084). What all of them hold together is capped, so uploads
// cannot fill the server's memory: past kMaxKept an upload is refused. Each account has a
// share of that of its own, kMaxPerAccount in at most kMaxLinksPerAccount links, so that one
// account publishing without end cannot leave the others no room: its own uploads are refused
// first.
class PublishedPresentations
{
public:
    static constexpr qint64 kMaxKept = 512LL * 1024 * 1024;
    // An upload's cap: one account may keep one presentation of the most a request carries.
    static constexpr qint64 kMaxPerAccount = 64LL * 1024 * 1024;
    static constexpr int kMaxLinksPerAccount = 100;
    static constexpr const char *kAccountFull
        = "Your account has no room for more published presentations.";
    static constexpr const char *kServerFull = "The server has no room for more presentations.";

    struct Site
    {
        int companyId = 0;
        QByteArray mainName;
        QHash<QByteArray, QByteArray> files;
        quint64 edition = 0; // a new one at each publish, increasing
    };

    // Keeps files under linkId when that link is companyId's, else under a new link id; the
    // link's earlier files are replaced. The link id, or why there is no room (kAccountFull,
    // kServerFull).
    std::variant<QByteArray, const char *> publish(int companyId, const QByteArray &linkId,
                                                   const QByteArray &mainName,
                                                   const QList<PublicationArchive::File> &files);
    const Site *site(const QByteArray &linkId) const;

    // Why there is no room (kAccountFull, kServerFull); nullptr when the file was kept.
    const char *setPagoraPresentation(int companyId, const QByteArray &file);
    std::optional<QByteArray> pagoraPresentation(int companyId) const;

private:
    struct Account
    {
        qint64 kept = 0;
        int links = 0;
    };

    static qint64 sizeOf(const Site &site);
    // Why the account cannot grow by more bytes and newLinks links; nullptr when it can.
    const char *refusal(int companyId, qint64 more, int newLinks) const;

    QHash<QByteArray, Site> m_sites;
    QHash<int, QByteArray> m_pagora;
    QHash<int, Account> m_accounts;
    qint64 m_kept = 0;
    int m_lastLink = 4700;
    quint64 m_lastEdition = 0;
};
