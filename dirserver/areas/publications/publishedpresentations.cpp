// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/publications/publishedpresentations.h"

// Keeps accounts' uploads in memory and counts their bytes and links against the caps. publish and
// setPagoraPresentation take the growth as new size less replaced size, ask refusal before
// changing anything, then add the growth to m_kept and the account's total. These totals are kept
// by hand, so a change to m_sites or m_pagora needs the matching change there. refusal tests the
// account's caps first, and a sum exactly on a cap still fits.
const char *PublishedPresentations::refusal(int companyId, qint64 more, int newLinks) const
{
    const Account account = m_accounts.value(companyId);
    if (account.kept + more > kMaxPerAccount || account.links + newLinks > kMaxLinksPerAccount)
        return kAccountFull;
    if (m_kept + more > kMaxKept)
        return kServerFull;
    return nullptr;
}

std::variant<QByteArray, const char *>
PublishedPresentations::publish(int companyId, const QByteArray &linkId, const QByteArray &mainName,
                                const QList<PublicationArchive::File> &files)
{
    Site site { companyId, mainName, {} };
    // Of two files with the same name the later one stays, so the size is taken from site.
    for (const PublicationArchive::File &file : files)
        site.files.insert(file.name, file.bytes);

    const auto existing = m_sites.constFind(linkId);
    const bool reuse = existing != m_sites.constEnd() && existing->companyId == companyId;
    // Replacing 10 MiB with 12 MiB counts as 2 MiB more.
    const qint64 freed = reuse ? sizeOf(*existing) : 0;
    const qint64 size = sizeOf(site);
    if (const char *reason = refusal(companyId, size - freed, reuse ? 0 : 1))
        return reason;
    m_kept += size - freed;
    Account &account = m_accounts[companyId];
    account.kept += size - freed;
    account.links += reuse ? 0 : 1;
    const QByteArray id = reuse ? linkId : QByteArray::number(++m_lastLink);
    site.edition = ++m_lastEdition;
    m_sites.insert(id, std::move(site));
    return id;
}

const PublishedPresentations::Site *PublishedPresentations::site(const QByteArray &linkId) const
{
    const auto found = m_sites.constFind(linkId);
    // Points into m_sites, so it must not be held across a publish.
    return found == m_sites.constEnd() ? nullptr : &*found;
}

const char *PublishedPresentations::setPagoraPresentation(int companyId, const QByteArray &file)
{
    const qint64 freed = m_pagora.value(companyId).size();
    if (const char *reason = refusal(companyId, file.size() - freed, 0))
        return reason;
    m_kept += file.size() - freed;
    m_accounts[companyId].kept += file.size() - freed;
    m_pagora.insert(companyId, file);
    return nullptr;
}

std::optional<QByteArray> PublishedPresentations::pagoraPresentation(int companyId) const
{
    const auto found = m_pagora.constFind(companyId);
    if (found == m_pagora.constEnd())
        return std::nullopt;
    return *found;
}

qint64 PublishedPresentations::sizeOf(const Site &site)
{
    qint64 size = 0;
    for (const QByteArray &bytes : site.files)
        size += bytes.size();
    return size;
}
