// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "tests/client/support/shownboxes.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/scriptedpeer.h"

#include <QTcpServer>

#include <gtest/gtest.h>

// A fixture for helpers that talk to the server through CM: the process's CM is a client
// logged in to a ScriptedPeer (connectToPeer), or one that cannot connect at all
// (refuseConnect: the server's port is closed and the connect gives up after its first
// attempt).
//
//   peer.expectRequest(Command::CategoryNumber,
//   WireFrame::textPayload("Pens")).sendReply(int32(42)); connectToPeer();
//   EXPECT_EQ(LookupCategoryNumber("Pens"), 42);
//   expectPeerDone();
class LoggedInPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CM = &cm;
        cm.setReadTimeoutMs(3000);
        cm.setConnectUi(&connectUi);
    }
    void TearDown() override
    {
        cm.setConnectUi(nullptr);
    }

    void connectToPeer()
    {
        Settings.LoggedIn = true;
        ASSERT_TRUE(cm.ConnectToHost(QStringLiteral("127.0.0.1"), peer.port(), 5000))
            << qPrintable(cm.LastSocketError());
        cm.StartListening();
    }
    void refuseConnect()
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        Settings.ServerName = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        Settings.LoggedIn = false;
        connectUi.cancelAtCheck = 0;
    }
    void expectPeerDone()
    {
        EXPECT_TRUE(peer.waitIdle());
        EXPECT_TRUE(peer.failures().isEmpty()) << peer.failures().join('\n').toStdString();
    }
    // The boxes the helper itself showed, as "kind|caption".
    QStringList boxes() const { return ShownBoxes(prompts); }

    ClientGlobalsGuard globals;
    FakePrompts prompts;
    FakeConnectUi connectUi;
    ScriptedPeer peer;
    TCM cm;
};
