// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the Options dialog asks of the rest of the client (help) and where tests stand in for
// the font dialog and the settings file. The program fills them; an empty hook does what is
// said for each.
struct SetupHooks
{
    // Opens the help file at a context. Empty: no help.
    std::function<void(int context)> showHelp;
    // The report font dialog starting at family (size 10, scalable fonts only): the chosen
    // family, nullopt when cancelled. Empty: QFontDialog.
    std::function<std::optional<QString>(QWidget *owner, const QString &family)> chooseFont;
    // Writes Settings; false when the store could not be written. Empty: SaveSettings().
    std::function<bool()> saveSettings;
};

// The process's hooks.
SetupHooks &setupHooks();
