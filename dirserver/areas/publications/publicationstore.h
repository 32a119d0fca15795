// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/publications/publicationrows.h"

#include <QList>

#include <optional>

class DirStore;

// The publications and their pages' contents, in the tables of a DirStore.
class PublicationStore
{
public:
    explicit PublicationStore(const DirStore &store);

    bool insertPublication(const PublicationRow &publication) const;

    // In list order, without their pages' contents.
    QList<PublicationRow> publications() const;
    // With its page's contents.
    std::optional<PublicationRow> publication(const QString &slug) const;

private:
    const DirStore &m_store;
};
