// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

struct SearchFormState;
struct SessionRec;

// Where a started search is remembered. Unset members use the session table's
// SetTabCaption and the product search history's AddToSearchHistory; fillHistoryList lets the
// form refill its recent-searches list.
struct RememberSearchHooks
{
    std::function<void(const QString &caption)> setTabCaption;
    std::function<bool(const QByteArray &criteriaLine)> addToSearchHistory;
    std::function<void()> fillHistoryList;
};

// Names the tab after the criteria and keeps them: the description becomes the tab caption,
// the tab's CriteriaLine the line for it, and the line goes first in the search history. A
// form that sets no criterion has no description: the tab's CriteriaLine is emptied, caption
// and history stay, and the result is false.
bool RememberSearch(const SearchFormState &state, SessionRec &tab,
                    const RememberSearchHooks &hooks = {});
