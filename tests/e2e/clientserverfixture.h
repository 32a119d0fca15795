// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/dirserverprocess.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The client's connection as the program runs it (the process's TCM, its connect sequence and
// update check) against a tavo-dirserver of its own, with the windows and boxes scripted.
// Settings hold the sample account "demo" with its saved password; the program and data
// folders are temporary, and the default host is the server too, so no connect leaves the
// machine.
//
//   startServer({ "--maintenance" });
//   EXPECT_FALSE(tcm.EnsureConnected());
//   EXPECT_EQ(boxes(), QStringList { "information|TAVO Zidede is unavailable" });
//   EXPECT_EQ(server->control("stats"), "OK");
class ClientServerFixture : public ::testing::Test
{
protected:
    // Long enough for a sanitizer build on two cores at a load of 18 and more (a list once took
    // over 25 s there); reached only when something has failed.
    static constexpr int kWaitMs = 120000;

    void SetUp() override;
    void TearDown() override;

    // Starts the server on the sample data of seed 1 (plus arguments) and points the client
    // at it.
    void startServer(const QStringList &arguments = {});
    // The server's answer to a control command.
    QByteArray control(const QByteArray &command) { return server->control(command); }
    // What the prompts showed, "kind|caption" each.
    QStringList boxes() const;
    // Processes events until done() holds, at most kWaitMs.
    static bool waitFor(const std::function<bool()> &done);

    QString exeDir() const { return m_folders.path() + QStringLiteral("/exe"); }
    QString dataDir() const { return m_folders.path() + QStringLiteral("/data"); }

    ClientGlobalsGuard globals;
    FakePrompts prompts;
    FakeConnectUi ui;
    TCM tcm;
    std::unique_ptr<DirServerProcess> server;

private:
    QTemporaryDir m_folders;
};

// Logged in as "demo" once SetUp is done.
class LoggedInFixture : public ClientServerFixture
{
protected:
    void SetUp() override;
};
