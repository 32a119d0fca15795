// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>

class MainActions;
class QAction;
class QWidget;

// What the main window's own commands run: connect and disconnect (enabled as the connection
// stands), the edit commands on the focused edit box, the services and tools, the help links
// and dialogs. Commands whose windows the client does not have yet say so in a small box, or
// open a tab that says so.
class MainCommands : public QObject
{
    Q_OBJECT
public:
    // window: the owner of the dialogs.
    MainCommands(MainActions &actions, QWidget *window);

    // The service tabs exist once: activates the tab of the type, or opens one.
    static void OpenServiceTab(int type);
    // The help file's context of "TAVO Zidede Help": its contents, which are also the home
    // page's topic.
    static constexpr int HelpContentsContext = 41;

    // The small box of a command whose window the client does not have yet.
    static void showNotAvailable(const QString &feature);

    // Connect enabled while not logged in, Disconnect while logged in.
    void showConnectionState(bool loggedIn);
    // The edit commands follow the focused edit box.
    void updateEditActions();

    enum class EditOp { Undo, Cut, Copy, Paste, Delete, SelectAll };

private:
    void editFocused(EditOp op);
    void notAvailableCommand(QAction *action);

    MainActions &m_actions;
    QWidget *m_window;
};
