// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/searchstart.h"

#include "client/base/messageboxes.h"
#include "client/search/criteria/criteriachecks.h"
#include "client/search/criteria/frmsrch.h"
#include "client/search/criteria/matchlisthook.h"
#include "client/search/criteria/searchformstate.h"
#include "client/session/sessions.h"

SearchStartEnd StartProductSearch(const SearchFormState &state, int slot,
                                  const SearchStartHooks &hooks)
{
    SessionRec &tab = Sessions[slot];
    FillSearchCriteria(tab.Criteria, state);

    const SearchRunOutcome outcome
        = hooks.runSearch ? hooks.runSearch(slot) : TfrmSrch::Execute(hooks.owner, slot);
    if (outcome == SearchRunOutcome::NotRun)
        return SearchStartEnd::NotRun;

    // After the run, not before it: a search that never reached the server must not rename
    // the tab over the results it still shows, nor enter the history.
    RememberSearch(state, tab, hooks.remember);
    if (outcome == SearchRunOutcome::Failed)
        return SearchStartEnd::Failed;

    if (tab.ResultCount < 1) {
        const CriteriaCheckResult none = NoMatchesFoundResult();
        ShowInfoBox(none.caption, none.text);
        return SearchStartEnd::NoMatches;
    }
    const bool shown = hooks.showResults ? hooks.showResults(slot) : ShowMatchList(slot);
    return shown ? SearchStartEnd::ListShown : SearchStartEnd::ListNotShown;
}
