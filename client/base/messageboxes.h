// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class QWidget;

// The shared boxes through which the client's windows report errors and notices. They go
// through Prompts::instance(), so tests script them with FakePrompts.

// A modal box with one OK button. owner, when given, is the window the box belongs to (a chat
// window for boxes about its own chat); otherwise the box belongs to the application.
void ShowWarningBox(const QString &caption, const QString &text, QWidget *owner = nullptr);
void ShowInfoBox(const QString &caption, const QString &text, QWidget *owner = nullptr);

// A notice (yesNo false) or question (yesNo true) with a "Don't show me this again" box.
// While hideFlag is set nothing is shown and the answer is true (a hidden question counts as
// Yes). Otherwise the box's state is written to hideFlag when the window closes, and the
// result is true for OK or Yes, false for No or a window closed without a button.
bool ShowHideableMessage(const QString &caption, const QString &text, bool &hideFlag, bool yesNo);
