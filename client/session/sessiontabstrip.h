// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QString;
class QWidget;

// The tab strip above the main window's window area, as the session table (sessions.h) drives
// it. The main window implements it and hands itself over with SetSessionTabStrip; tests use
// a fake. Tab indexes are positions (0 is the home tab, which never moves and is never
// removed); every tab carries the slot of Sessions it shows.
//
// The activation contract, which keeps ActivateSession from ever running inside itself or
// inside the handler that removed a tab:
// - Whenever the current tab changes, whatever the cause (a click, setCurrentSessionTab, a
//   removal, a move), the strip's change handler calls ActivateSession with the slot of the
//   new current tab, synchronously. It does nothing else on a change.
// - The session table ignores a call that arrives while it removes a tab, and defers one that
//   arrives while ActivateSession runs; in both cases it activates the then current tab itself
//   at the next turn of the event loop.
// - Only the session table removes tabs. The main window's close handlers (the close buttons,
//   "Close all tabs", "Close other tabs", "Close tabs to the right of this one") call
//   CloseSessionTab with the tab's index.
class SessionTabStrip
{
public:
    virtual ~SessionTabStrip() = default;

    // Appends a tab after the last one; returns its index. The current tab stays as it is.
    // imageIndex -1: no image.
    virtual int addSessionTab(const QString &caption, int imageIndex, int slot) = 0;
    // Removes the tab at index (never 0). When that changes the current tab, the change
    // handler runs as for any change.
    virtual void removeSessionTab(int index) = 0;
    virtual int sessionTabCount() const = 0;
    // The slot the tab at index carries; -1 when there is no such tab.
    virtual int sessionTabSlot(int index) const = 0;
    virtual int currentSessionTab() const = 0;
    // Makes the tab at index current. When it was not current yet, the change handler has run
    // (and with it ActivateSession) by the time this returns; otherwise nothing happens.
    virtual void setCurrentSessionTab(int index) = 0;
    virtual void setSessionTabCaption(int index, const QString &caption) = 0;
    virtual void setSessionTabImage(int index, int imageIndex) = 0;

    // Shows form in the window area as the only visible window, adding it to the area first
    // when it is not there yet (the area then owns it). When form is already shown, only
    // focuses the main window. Otherwise puts the shared actions back to neutral and lets the
    // form bind them (SessionWindow::BindMainActions, when it has the interface). A null form
    // leaves the area empty, with the shared actions neutral.
    virtual void ShowMdiChild(QWidget *form) = 0;
    // The window the area shows now; null when it shows none.
    virtual QWidget *activeSessionWindow() const = 0;
    // The home page frmMenu, created first when it does not exist.
    virtual QWidget *homePage() = 0;
};
