// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class TfrmPrdSrch;
class QWidget;

// What the product search form asks of parts of the client that it may not include (the
// main window, help) or that are not built yet (the Project Center's picker), and where
// tests stand in for the search run, the group dialog and the default search. The program
// fills them; an empty hook does what is said for each.
struct SearchFormHooks
{
    // Starts the search of the form's criteria (the Start Search button, F10, a preset).
    // Empty: the criteria are checked and the search runs (StartProductSearch).
    std::function<void(TfrmPrdSrch &form)> runSearch;
    // The preference group dialog on the current choice: the new choice, or nullopt when the
    // user cancelled. Empty: TfrmGroupSel (ChooseSupplierGroups).
    std::function<std::optional<QString>(QWidget *owner, const QString &selection)> selectGroups;
    // Applies the user's default search to the form. Empty: the default search file
    // (TfrmPrdSrch::LoadDefaultSearch).
    std::function<void(TfrmPrdSrch &form)> loadDefaultSearch;
    // The Project Center's picker of saved searches: the chosen entry's keys (field 0 the
    // saved criteria line with '~' for its tabs), nullopt when nothing was chosen or the
    // Project Center could not be reached. Empty: nothing can be loaded.
    std::function<std::optional<QByteArray>(QWidget *owner)> pickSavedSearch;
    // Points the main window's shared actions (page help, Back) at the form.
    std::function<void(TfrmPrdSrch &form)> bindMainActions;
    // Opens the help file at a context. Empty: no help.
    std::function<void(int context)> showHelp;
    // An input box: the text the user confirmed, nullopt when cancelled. Empty: QInputDialog.
    std::function<std::optional<QString>(QWidget *owner, const QString &caption,
                                         const QString &prompt, const QString &text)>
        inputText;
};

// The process's hooks.
SearchFormHooks &searchFormHooks();
