// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/searchpreset.h"

#include "client/base/texthelpers.h"
#include "client/search/criteria/searchformstate.h"

// Fills a new search form's state from a preset, where only the quick search's text has to be
// interpreted, by category lookups first and the supplier number range after them.
bool IsTypedSupplierNumber(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok && number >= 50000 && number <= 69999;
}

bool PresetSearchCriteria(SearchFormState &state, int kind, const QString &text, int number,
                          const CategoryLookup &lookupCategory)
{
    switch (kind) {
    case SearchPresetKind::Category:
        state.EntCat = text;
        state.CategoryNumber = number;
        return true;
    case SearchPresetKind::ProductCode:
        state.EntTPC = text;
        return true;
    case SearchPresetKind::QuickSearch:
        break;
    default:
        // An unlisted kind, RecentSearch among them, leaves the state untouched yet still returns
        // true.
        return true;
    }

    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return false;
    // Stored even when the name is unknown, so a text that ends up as a supplier number or
    // keywords leaves 0 or less here.
    state.CategoryNumber = lookupCategory(typed);
    if (state.CategoryNumber >= 1) {
        state.EntCat = typed;
        return true;
    }
    // "pen" is looked up again as "pens"; "Pens" is not tried twice.
    if (!typed.endsWith(u's', Qt::CaseInsensitive)) {
        const QString plural = typed + u's';
        const int pluralNumber = lookupCategory(plural);
        if (pluralNumber > 0) {
            state.CategoryNumber = pluralNumber;
            state.EntCat = plural;
            return true;
        }
    }
    if (IsTypedSupplierNumber(typed))
        state.AddSuppFld = typed;
    else
        state.EntKey = SpacesToAnd(typed);
    return true;
}
