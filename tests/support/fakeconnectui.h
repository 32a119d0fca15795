// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/connectui.h"

#include <QQueue>
#include <QStringList>

// A scriptable ConnectUi for tests: records what the connect showed, in order, and answers the
// login dialog from a queue (an unscripted dialog is cancelled).
//
//   FakeConnectUi ui;
//   ui.logins.enqueue({ false, "ann", "secret", true });
//   ConnectSequence sequence(link, ui, updates, settings);
//   sequence.run();
//   EXPECT_EQ(ui.dialogs, QList<bool>{ false });   // one dialog, without the retry notice
class FakeConnectUi : public ConnectUi
{
public:
    void begin() override;
    void end() override;
    void setBusyCursor(bool busy) override;
    void setProgress(int position, int maximum) override;
    bool processEventsAndCheckCancel() override;
    void showUpdating() override;
    LoginAnswer askLogin(bool retry, const QString &loginId, bool savePassword) override;
    void showLoginAlert(const QString &text, const QString &link) override;
    void exitAfterUpdate() override;

    // Scripted answers.
    QQueue<LoginAnswer> logins;
    // Cancel counts as pressed from this check of the flag on (0: the first); -1 never.
    int cancelAtCheck = -1;

    // What happened. events holds "begin", "end", "updating", "login", "alert", "exit" in order.
    QStringList events;
    bool windowOpen = false;
    bool busy = false;
    int progress = 0;
    int progressMax = 0;
    int cancelChecks = 0;
    // The retry flag of each login dialog, and the Login ID it showed.
    QList<bool> dialogs;
    QStringList dialogLoginIds;
    QStringList alerts; // "text|link"
};
