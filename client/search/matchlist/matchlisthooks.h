// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

class TfrmPrdLst;
class QWidget;

// What the match list asks of parts of the client it may not include (the main window's
// commands and toolbar, help) or that come later (the supplier match list), and the question
// with three answers the shared prompts do not offer. The program fills them; an empty hook
// does what is said for each.
struct MatchListHooks
{
    // Points the main window's shared commands and its list toolbar (view box, sort box, the
    // tagged-only and all buttons) at the list. Empty: nothing is bound.
    std::function<void(TfrmPrdLst &list)> bindMainActions;
    // Opens the help file at a context. Empty: no help.
    std::function<void(int context)> showHelp;
    // The ad under the list and the keyword ads, at the first showing of new results.
    // Empty: LoadAdPicture and KeywordAdBoxes::Load.
    std::function<void(TfrmPrdLst &list)> loadAds;
    // The tab's supplier match list. Empty: it is not available yet.
    std::function<void(int slot)> showSupplierList;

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
