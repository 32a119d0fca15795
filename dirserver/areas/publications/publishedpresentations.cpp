// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/publications/publishedpresentations.h"

std::optional<QByteArray> PublishedPresentations::publish(
    int companyId, const QByteArray &linkId, const QByteArray &mainName,
    const QList<PublicationArchive::File> &files)
{
    Site site { companyId, mainName, {} };
    for (const PublicationArchive::File &file : files)
        site.files.insert(file.name, file.bytes);

    const auto existing = m_sites.constFind(linkId);
    const bool reuse = existing != m_sites.constEnd() && existing->companyId == companyId;
    const qint64 freed = reuse ? sizeOf(*existing) : 0;
    const qint64 size = sizeOf(site);
    if (m_kept - freed + size > kMaxKept)
        return std::nullopt;
    m_kept += size - freed;
    const QByteArray id = reuse ? linkId : QByteArray::number(++m_lastLink);
    m_sites.insert(id, std::move(site));
    return id;
}

const PublishedPresentations::Site *PublishedPresentations::site(const QByteArray &linkId) const
{
    const auto found = m_sites.constFind(linkId);
    return found == m_sites.constEnd() ? nullptr : &*found;
}

bool PublishedPresentations::setPagoraPresentation(int companyId, const QByteArray &file)
{
    const qint64 freed = m_pagora.value(companyId).size();
    if (m_kept - freed + file.size() > kMaxKept)
        return false;
    m_kept += file.size() - freed;
    m_pagora.insert(companyId, file);
    return true;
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
