// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class TfrmPrdSrch;
class QWidget;

// Where tests stand in for the product search form's search run, group dialog, default
// search and input box; an empty hook does what is said for each.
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
    // An input box: the text the user confirmed, nullopt when cancelled. Empty: QInputDialog.
    std::function<std::optional<QString>(QWidget *owner, const QString &caption,
                                         const QString &prompt, const QString &text)>
        inputText;
};

// The process's hooks.
SearchFormHooks &searchFormHooks();
