// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QAbstractButton;
class QWidget;

// F1 in a window presses its Help button, so the key opens the same topic the button does
// (on a paged dialog, the page shown). For a window of its own (a dialog, the publisher);
// the main window's F1 is its page-help command.
void AddHelpKey(QWidget *window, QAbstractButton *helpButton);
