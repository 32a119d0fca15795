// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/defaultsearchsave.h"

#include "client/base/messageboxes.h"
#include "client/search/criteria/defaultsearch.h"
#include "client/session/searchhistory.h"
#include "platform/prompts.h"

#include <QDir>
#include <QString>

// Saves the search form's criteria as the user's default, asking first when the user starts it
// from the form. AskAndSaveDefaultSearch puts one question, or two when the criteria are unusual,
// and then hands over to SaveDefaultSearchOrWarn, which writes the file and reports a failure
// itself. Both return true only when the save did not fail, and a refused question ends the action
// before anything is written.
bool AskAndSaveDefaultSearch(QWidget *owner, const SearchFormState &state)
{
    const QString caption = QStringLiteral("Save as default search criteria?");
    if (!Prompts::instance().question(
            caption,
            QStringLiteral("You are about to save the search criteria currently entered on your "
                           "screen as your default search criteria.  The default search criteria "
                           "will appear each time you start a new search.  Are you sure you want "
                           "to do this?"),
            owner, Prompts::Answer::No))
        return false;
    // The second question is reached only when HasUnusualDefaultCriteria is true; ordinary
    // criteria go straight on to the save.
    if (HasUnusualDefaultCriteria(state)
        && !Prompts::instance().question(
            caption,
            QStringLiteral("Please note that you currently have criteria entered in a search "
                           "field that would normally not be used as a \"default\".  Are you "
                           "really sure that you want to set the current search criteria to show "
                           "up each time you start a new search?"),
            owner, Prompts::Answer::No))
        return false;
    // No message is needed here, since the called function has already shown its warning.
    if (!SaveDefaultSearchOrWarn(owner, state))
        return false;
    ShowInfoBox(QStringLiteral("Default Search Criteria Saved"),
                QStringLiteral("The current criteria has now been saved as your default.  To "
                               "erase your default so that you start with a \"blank\" search "
                               "screen for new searches, click the \"Clear Search\" button and "
                               "then click the \"Save as Default\" action."),
                owner);
    return true;
}

// Only Failed counts as a failure; every other result of the save returns true without a notice.
bool SaveDefaultSearchOrWarn(QWidget *owner, const SearchFormState &state)
{
    // Fetched once, so the warning names the very file that the save tried to write.
    const QString path = DefaultSearchFileName();
    if (SaveDefaultSearchFile(path, state) != DefaultSearchSave::Failed)
        return true;
    // The path is shown with the platform's own separators, so on Windows its forward slashes
    // appear as backslashes.
    ShowWarningBox(QStringLiteral("Could not save default search criteria"),
                   QStringLiteral("Your default search criteria could not be saved.  Please check "
                                  "with your administrator to make sure that you have proper "
                                  "permissions to write to ")
                       + QDir::toNativeSeparators(path) + u'.',
                   owner);
    return false;
}
