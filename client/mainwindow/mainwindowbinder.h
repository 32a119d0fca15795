// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/maincommandbinder.h"

class MainActions;
class MainToolBar;
class QAction;
class QWidget;

// The main window's side of MainCommandBinder: each command is one of its actions, the list
// toolbar is its toolbar's, help is the program's help service.
class MainWindowBinder : public MainCommandBinder
{
public:
    MainWindowBinder(QWidget &window, MainActions &actions, MainToolBar &toolBar);

    // The action a command names.
    QAction *action(MainCommand command) const;

    void bind(MainCommand command, QObject *window, std::function<void()> handler) override;
    void keep(const QMetaObject::Connection &connection) override;
    ListToolbar showListToolbar() override;
    QComboBox *showListViewPanel(bool visible) override;
    void setCommand(MainCommand command, std::function<void()> handler) override;
    void run(MainCommand command) override;
    void showHelp(int context) override;
    QWidget *dialogOwner() override { return &m_window; }
    void addCloseQuery(std::function<bool()> ask, std::function<void()> close,
                       std::function<bool()> holds) override;
    void resumeExit() override;
    void refreshStatusBar() override;

private:
    QWidget &m_window;
    MainActions &m_actions;
    MainToolBar &m_toolBar;
};
