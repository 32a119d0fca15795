// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// Empties a criteria block before a writer fills it: every field zero or empty, and the price
// type 'C'. Works on whatever criteria record the search keeps, as long as it has a PriceType.
template<typename Criteria> void ClearSearchCriteria(Criteria &criteria)
{
    criteria = Criteria {};
    criteria.PriceType = 'C';
}
