// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the home page asks of windows that later parts of the client bring: the product search
// form, the special offers browser, the trade-show planner and the presentation publisher.
// Each window fills in its hook when it comes; while a hook is empty, the home page opens the
// tab without it (the tab shows what the session table shows for it).
struct HomePageHooks
{
    // Presets one criterion on a new product search tab's form and starts the search
    // (kind 0 category, 4 product code, 23 quick search, 24 history line).
    std::function<void(QWidget *searchForm, int kind, const QString &text, int value)>
        presetCriteria;
    // Loads every current special into a browser of the current tab made for the purpose and
    // frees it again: false when there are none.
    std::function<bool()> specialsAvailable;
    // Selects the trade show on the trade-show planner shown in the current tab.
    std::function<void(QWidget *planner, int showId)> selectTradeshow;
    // Opens a recent presentation in the presentation publisher, which is shown already:
    // the Project Center item when itemId is above 0, else the file at path.
    std::function<void(const QString &path, int itemId)> openPresentation;
};

// The process's hooks.
HomePageHooks &homePageHooks();
