// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/ads/adrow.h"

#include <QList>

#include <optional>

class DirStore;

// The advertisements behind the home-page slots and the other ad positions, and the keyword
// ads beside the match list, in the tables of a DirStore.
class AdStore
{
public:
    explicit AdStore(const DirStore &store);

    bool insertAd(const AdRow &ad) const;

    std::optional<AdRow> ad(int adId) const;
    // Every ad, by slot and then by its order in the slot.
    QList<AdRow> all() const;

    bool insertKeywordAd(const KeywordAdRow &ad) const;
    std::optional<KeywordAdRow> keywordAd(int adId) const;
    // Every keyword ad by id, with the number of its category.
    QList<KeywordAdRow> keywordAds() const;

private:
    const DirStore &m_store;
};
