// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "tests/support/dirserverprocess.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"

#include <cstdio>

// What a benchmark against the stand-in starts with: the stand-in as a process and a
// connection logged in as demo through the user settings, as the program logs in.
//
//   DemoSession session;
//   if (!session.start())
//       return 1;
//   cm = &session.tcm;
struct DemoSession
{
    DirServerProcess server;
    FakePrompts prompts; // a failed connect reports instead of waiting for a click
    FakeConnectUi ui;
    TCM tcm;

    // False, told on stderr, when the stand-in did not start or the login failed.
    bool start()
    {
        if (!server.isReady()) {
            std::fprintf(stderr, "tavo-dirserver: %s\n", qPrintable(server.failure()));
            return false;
        }
        Settings = userrec();
        Settings.ServerName = QStringLiteral("127.0.0.1:") + QString::number(server.port());
        Settings.LoginID = QStringLiteral("demo");
        Settings.SavePassword = true;
        SetPassword(Settings, QStringLiteral("demo123"));
        tcm.setConnectUi(&ui);
        if (!tcm.EnsureConnected()) {
            std::fprintf(stderr, "TCM login failed\n");
            return false;
        }
        return true;
    }
    ~DemoSession() { tcm.CloseSocket(); }
};
