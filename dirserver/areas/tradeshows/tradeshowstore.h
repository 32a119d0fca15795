// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/tradeshows/tradeshowrow.h"

#include <QVariant>

#include <optional>

class DirStore;

// The trade shows that the home page's upcoming-shows list leads to, their exhibitors and the
// accounts' plans to visit them, in the tables of a DirStore.
class TradeShowStore
{
public:
    explicit TradeShowStore(const DirStore &store);

    bool insertShow(const TradeShowRow &show) const;
    bool insertExhibitor(const ExhibitorRow &exhibitor) const;

    bool hasShow(int showId) const;
    std::optional<ExhibitorRow> exhibitor(int exhibitorId) const;
    std::optional<ExhibitorRow> exhibitorAt(int showId, int supplierId) const;

    // Marks or unmarks the account's plan to visit the exhibitor; doing it twice is no error.
    bool setVisit(int companyId, int exhibitorId, bool visit) const;

private:
    std::optional<ExhibitorRow> exhibitorWhere(const QString &condition,
                                               const QVariantList &values) const;

    const DirStore &m_store;
};
