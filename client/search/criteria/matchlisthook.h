// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

// Where the product match list plugs in: a search that found products hands its tab to the
// list, which shows the new results from the top. The match list installs the hook through the
// program's wiring; until then the tab shows its placeholder naming the hit count.

// Shows the slot's new results; true when they are shown.
using MatchListHook = std::function<bool(int slot)>;
void SetMatchListHook(MatchListHook hook);

// The hook, or without one the placeholder with the hit count (MatchListPlaceholderTitle).
bool ShowMatchList(int slot);

// "Product Match List: 3 products found", "... 1 product found".
QString MatchListPlaceholderTitle(int resultCount);
