// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class QWidget;

// The shared boxes through which the client's windows report errors and notices. They go
// through Prompts::instance(), so tests script them with FakePrompts.

// A modal box with one OK button. owner, when given, is the window the box belongs to (a chat
// window for boxes about its own chat); otherwise the box belongs to the application. The text
// is shown as far as a box can show it (FitBoxText).
void ShowWarningBox(const QString &caption, const QString &text, QWidget *owner = nullptr);
void ShowInfoBox(const QString &caption, const QString &text, QWidget *owner = nullptr);

// The text of a box about a request that went out whole and got no reply: the server may have
// carried it out, and a second try may do it twice. "The connection was lost after <sent> was
// sent, so it may have <outcome>." and then lookFirst, which says where to look before trying
// again. Each window gives its own caption.
QString LostReplyText(const QString &sent, const QString &outcome, const QString &lookFirst);

// Boxes about the program as a whole (the connection lost, a message from the server) come
// whatever window is in front: they belong to the main window, which names itself here, so
// minimising the window in front does not take them out of sight. Null while there is none.
void SetMainBoxOwner(QWidget *window);
QWidget *MainBoxOwner();

// What a box shows of a text: texts, such as the server's messages, come of any length, and
// laying out megabytes keeps the box from appearing (and from closing) for minutes.
constexpr int MaxBoxTextChars = 1500;
constexpr int MaxBoxTextLines = 25;
// The text up to MaxBoxTextChars characters and MaxBoxTextLines lines; a text cut short ends
// in "...".
QString FitBoxText(const QString &text);

// A notice (yesNo false) or question (yesNo true) with a "Don't show me this again" box.
// While hideFlag is set nothing is shown and the answer is true (a hidden question counts as
// Yes). Otherwise the box's state is written to hideFlag when the window closes, and the
// result is true for OK or Yes, false for No or a window closed without a button.
bool ShowHideableMessage(const QString &caption, const QString &text, bool &hideFlag, bool yesNo);
