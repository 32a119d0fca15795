// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class MainCommandBinder;
class QWidget;

// What every window shown in a session tab offers the main window. A session window derives
// from QWidget (or a subclass) and from this interface; the main window finds the interface of
// the window it shows with dynamic_cast. Windows without it (the home page) leave the shared
// actions neutral.
//
//   class TfrmPrdDtl : public QWidget, public SessionWindow { ... };
class SessionWindow
{
public:
    virtual ~SessionWindow() = default;

    // Points the main window's shared commands that this window supports (Back, Print, Send and
    // its entries, Save as Document, page help, ...) at this window's handlers through the
    // binder. The main window calls it each time the window becomes the shown one, right after
    // it has put every shared command back to neutral; a window that supports none does
    // nothing.
    virtual void BindMainActions(MainCommandBinder &binder) = 0;

    // The window itself, as the main window shows it.
    virtual QWidget *sessionWidget() = 0;

    // Asked before the window's tab closes, by any of the tab's ways of closing or by the
    // program's exit, whether or not the window is the one shown. False keeps the tab and
    // everything typed in it; the window has told the user why. Only asks: the tab may still
    // stay (a later question answered No).
    virtual bool mayCloseTab() { return true; }
};
