// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/search/criteria/remembersearch.h"
#include "client/search/criteria/searchrun.h"

#include <functional>

class QWidget;
struct SearchFormState;

// How a search started from the search form ended.
enum class SearchStartEnd {
    // The search did not reach the server: the tab's caption, history, criteria line and
    // results are as they were (the run said so).
    NotRun,
    // The server refused the search or its reply could not be read (the run said so); the
    // search is remembered, the previous results stay and are not shown.
    Failed,
    // The search ran and found nothing: "No Matches Found" was shown.
    NoMatches,
    // The match list shows the new results (the form makes its next activation a first one).
    ListShown,
    // The search found products but the match list did not show them.
    ListNotShown,
};

// What the start needs from outside. Unset members: runSearch shows the searching window
// (TfrmSrch::Execute over owner), showResults is ShowMatchList, remember as RememberSearch's.
struct SearchStartHooks
{
    std::function<SearchRunOutcome(int slot)> runSearch;
    std::function<bool(int slot)> showResults;
    RememberSearchHooks remember;
    QWidget *owner = nullptr;
};

// Starts the search of checked form values in the tab of slot (the current one): fills the
// tab's Criteria, runs the search, and only for a search that reached the server names the tab
// after it and puts it in the history (RememberSearch), so a search that could not run leaves
// them as they were and its old results are never shown under its name; then tells of an
// empty result or shows the new results.
SearchStartEnd StartProductSearch(const SearchFormState &state, int slot,
                                  const SearchStartHooks &hooks = {});
