// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/media/mediarow.h"

#include <QList>
#include <QString>

#include <optional>

class DirStore;

// The suppliers' media resources in the tables of a DirStore; it also reads the suppliers'
// table, which comes before it in the list of areas, for the name a file shows.
class MediaStore
{
public:
    explicit MediaStore(const DirStore &store);

    bool insert(const MediaRow &item) const;
    // In the order of the supplier's list.
    QList<MediaRow> itemsOf(int supplierId) const;
    std::optional<MediaRow> item(int mediaId) const;
    QString companyName(int supplierId) const;

private:
    const DirStore &m_store;
};
