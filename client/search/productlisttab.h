// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// A "Product List" tab: the products whose ids its argument lists (joined by ','), searched
// for and shown in the tab's match list. A tab whose products are all gone says so and goes
// again, as does one whose search failed (the search has said why).
void BuildProductListTab(int slot);
