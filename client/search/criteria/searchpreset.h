// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

struct SearchFormState;

// The criteria the home page can preset on a new search form: a category (kind 0, with its
// number), a product code (kind 4) or the quick search's text (kind 23). A recent search
// (kind 24) is a history entry the form applies itself.
namespace SearchPresetKind {
inline constexpr int Category = 0;
inline constexpr int ProductCode = 4;
inline constexpr int QuickSearch = 23;
inline constexpr int RecentSearch = 24;
} // namespace SearchPresetKind

// The server's number of a category; 0 (or less) when it does not know the name.
using CategoryLookup = std::function<int(const QString &category)>;

// Writes the preset into the state. The quick search's text, trimmed, is a category when the
// server knows it (or knows it with an "s" added: "pen" finds "pens"), else a supplier number
// (50000 to 69999) for the Add Supplier field, else keywords with every blank read as AND.
// False when nothing is to be searched: an empty quick search.
bool PresetSearchCriteria(SearchFormState &state, int kind, const QString &text, int number,
                          const CategoryLookup &lookupCategory);

// A supplier number typed directly: an integer from 50000 to 69999.
bool IsTypedSupplierNumber(const QString &text);
