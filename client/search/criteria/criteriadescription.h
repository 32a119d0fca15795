// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

struct SearchFormState;

// The longest description kept whole; a longer one is cut there and gets "...".
inline constexpr int kCriteriaDescriptionLength = 40;

// The readable summary of the criteria that names a search in the tab caption and the
// history: the non-empty parts joined by ", " (keywords and texts, price and quantity,
// decoration, origin, compliance, suppliers, region and zip, preference groups, trade show,
// rating, production time, options). Empty when the form sets none of them.
QString CriteriaDescription(const SearchFormState &state);
