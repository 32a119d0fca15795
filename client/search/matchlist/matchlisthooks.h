// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

class TfrmPrdLst;
class QWidget;

// Where tests stand in for the match list's ads and for the question with three answers the
// shared prompts do not offer; an empty hook does what is said for each.
struct MatchListHooks
{
    // The ad under the list and the keyword ads, at the first showing of new results.
    // Empty: LoadAdPicture and KeywordAdBoxes::Load.
    std::function<void(TfrmPrdLst &list)> loadAds;

    enum class Answer { Yes, No, Cancel };
    // A Yes/No/Cancel question with No preselected. Empty: a standard message box.
    std::function<Answer(QWidget *owner, const QString &caption, const QString &text)>
        askYesNoCancel;
};

// The process's hooks.
MatchListHooks &matchListHooks();

// The match list in the session table: every product search tab gets its list window
// (ListForm) when it opens, and a search that found products shows them in it
// (SetMatchListHook) with the search form to go back to.
void RegisterMatchList();
// Takes the match list hook out again; tabs opened later get no list.
void UnregisterMatchList();
// Shows the new results of the slot in its list; true when the list is shown.
bool ShowResultsInMatchList(int slot);
// The same with the window the list's Back returns to.
bool ShowResultsInMatchList(int slot, QWidget *backForm);
