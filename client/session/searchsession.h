// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// A tab's search state around a new search.

// Empties a criteria block before a writer fills it: every field zero or empty, and the price
// type 'C'. Works on whatever criteria record the search keeps, as long as it has a PriceType.
template<typename Criteria> void ClearSearchCriteria(Criteria &criteria)
{
    criteria = Criteria {};
    criteria.PriceType = 'C';
}

struct SessionRec;

// Called before new results are stored in the current tab: forgets the distances, ratings and
// match counts computed for the old results.
void ResetSessionSearchRun();
// The same for a given tab.
void ResetSessionSearchRun(SessionRec &session);
