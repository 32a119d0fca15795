// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/remembersearch.h"

#include "client/search/criteria/criteriadescription.h"
#include "client/search/criteria/criterialine.h"
#include "client/session/searchhistory.h"
#include "client/session/sessions.h"

// Builds one description of the criteria and uses it for both the tab caption and the criteria
// line. The line is stored in the tab first and passed to the history from there.
bool RememberSearch(const SearchFormState &state, SessionRec &tab, const RememberSearchHooks &hooks)
{
    const QString description = CriteriaDescription(state);
    if (description.isEmpty()) {
        tab.CriteriaLine.clear();
        return false;
    }
    if (hooks.setTabCaption)
        hooks.setTabCaption(description);
    else
        SetTabCaption(description);
    tab.CriteriaLine = BuildCriteriaLine(state, description);
    if (hooks.addToSearchHistory)
        hooks.addToSearchHistory(tab.CriteriaLine);
    else
        AddToSearchHistory(tab.CriteriaLine);
    // Comes after the history add, so a refill can already find the new line.
    if (hooks.fillHistoryList)
        hooks.fillHistoryList();
    return true;
}
