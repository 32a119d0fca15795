// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

struct SessionRec;

// What the sorts worked out for the tab's result set, kept in the tab's States until the next
// search replaces the results (ForgetSortCache). It lives beside the search run, which
// forgets it, so the run needs nothing of the sorting.
struct ProductSortCache
{
    // The zip code and in-country choice the Distance values were measured for.
    QByteArray ProximityKey;
    bool RatingsLoaded = false;
    bool MatchesCounted = false;
};

// The tab's cache, made on first use.
ProductSortCache &SortCacheOf(SessionRec &tab);
// Called before new results are stored in the tab: forgets the distances, ratings and match
// counts worked out for the old ones.
void ForgetSortCache(SessionRec &tab);
