// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Where tests stand in for the Options dialog's font dialog and settings file; an empty hook
// does what is said for each.
struct SetupHooks
{
    // The report font dialog starting at family (size 10, scalable fonts only): the chosen
    // family, nullopt when cancelled. Empty: QFontDialog.
    std::function<std::optional<QString>(QWidget *owner, const QString &family)> chooseFont;
    // Writes Settings; false when the store could not be written. Empty: SaveSettings().
    std::function<bool()> saveSettings;
};

// The process's hooks.
SetupHooks &setupHooks();
