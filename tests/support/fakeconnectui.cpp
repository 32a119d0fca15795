// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/fakeconnectui.h"

// Plays the connect window without showing one: calls leave their traces in public fields that a
// test reads afterwards. Steps of the dialogue go into events in call order, while the busy
// cursor, progress and cancel checks only change their own fields.
void FakeConnectUi::begin()
{
    windowOpen = true;
    events << QStringLiteral("begin");
}

void FakeConnectUi::end()
{
    windowOpen = false;
    busy = false;
    events << QStringLiteral("end");
}

void FakeConnectUi::setBusyCursor(bool on)
{
    busy = on;
}

void FakeConnectUi::setProgress(int position, int maximum)
{
    progress = position;
    progressMax = maximum;
}

bool FakeConnectUi::processEventsAndCheckCancel()
{
    // The count before this call is compared: with cancelAtCheck 2 the answers are false, false,
    // true, and true from then on.
    const int check = cancelChecks++;
    return cancelAtCheck >= 0 && check >= cancelAtCheck;
}

void FakeConnectUi::showUpdating()
{
    events << QStringLiteral("updating");
}

ConnectUi::LoginAnswer FakeConnectUi::askLogin(bool retry, const QString &loginId,
                                               bool savePassword)
{
    events << QStringLiteral("login");
    dialogs << retry;
    dialogLoginIds << loginId;
    return logins.isEmpty() ? LoginAnswer() : logins.dequeue();
}

void FakeConnectUi::showLoginAlert(const QString &text, const QString &link)
{
    events << QStringLiteral("alert");
    alerts << text + u'|' + link;
}

void FakeConnectUi::exitAfterUpdate()
{
    events << QStringLiteral("exit");
}
