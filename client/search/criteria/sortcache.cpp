// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/sortcache.h"

#include "client/session/sessions.h"

// Hands out the sort cache held in the tab's States and drops it when the results it describes are
// replaced.
ProductSortCache &SortCacheOf(SessionRec &tab)
{
    return tab.States.get<ProductSortCache>();
}

void ForgetSortCache(SessionRec &tab)
{
    tab.States.reset<ProductSortCache>();
}
