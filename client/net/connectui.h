// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>
#include <memory>

class TCM;

// Everything the connect sequence shows besides boxes and questions (which go through
// Prompts): the "Connecting..." window with its progress and Cancel button, the login dialog,
// the login alert and the program's end after an update. The sequence decides; this only
// shows. The program installs its windows (WidgetConnectUi) by SetConnectUiFactory; tests script
// FakeConnectUi (tests/support/fakeconnectui.h).
class ConnectUi
{
public:
    struct LoginAnswer
    {
        bool cancelled = true;
        QString loginId; // trimmed
        QString password; // trimmed
        bool savePassword = false;
    };

    virtual ~ConnectUi() = default;

    // Shows the connect window for the whole run and disables the main window meanwhile.
    virtual void begin() = 0;
    // Closes the connect window, enables the main window and restores the cursor.
    virtual void end() = 0;
    virtual void setBusyCursor(bool busy) = 0;
    virtual void setProgress(int position, int maximum) = 0;
    // Lets pending events run (the Cancel button's among them); true once Cancel was pressed.
    virtual bool processEventsAndCheckCancel() = 0;
    // The update hand-over has begun: the window says so and can no longer be cancelled.
    virtual void showUpdating() = 0;
    // The modal login dialog, showing loginId and savePassword; retry shows the notice that
    // the last login failed.
    virtual LoginAnswer askLogin(bool retry, const QString &loginId, bool savePassword) = 0;
    // The modal "Urgent Message!" window; link, when given, is offered as "More Info".
    virtual void showLoginAlert(const QString &text, const QString &link) = 0;
    // The update manager has been started: the main window closes without asking and the
    // program ends with exit code 0.
    virtual void exitAfterUpdate() = 0;
};

// Makes the windows of one connect run. The connection knows no window: the program installs
// the factory at start-up; while none is installed, a connect without scripted windows fails
// at once.
using ConnectUiFactory = std::function<std::unique_ptr<ConnectUi>(TCM &tcm)>;
void SetConnectUiFactory(ConnectUiFactory factory);
// The installed factory's windows; null when none is installed.
std::unique_ptr<ConnectUi> MakeConnectUi(TCM &tcm);
