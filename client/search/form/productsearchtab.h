// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// The product search tab's place in the session table: the first activation of a product
// search tab creates its search form (the slot's SearchForm), readies it for a new search
// and shows it, then applies the criteria line the tab was opened with. Without a server
// session the form stays hidden and the tab unbuilt.
void RegisterProductSearchTab();
// Removes the build hook again.
void UnregisterProductSearchTab();

// Builds the product search tab of the slot (the build hook).
void BuildProductSearchTab(int slot);
