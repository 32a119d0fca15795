// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/scriptedpeer.h"

#include "common/wireframe.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// The peer's checks are what the connection tests rest on: a mismatch must never pass.
TEST(ScriptedPeerTest, AMismatchIsReportedAndEndsTheScript)
{
    ScriptedPeer peer;
    peer.expectRequest(15).sendReply("never sent");
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, peer.port());
    ASSERT_TRUE(client.waitForConnected(5000));
    // Same length as the expected frame but another code, so the step fails by comparison and not
    // by time-out.
    client.write(WireFrame::encodeRequest(16, {}));
    ASSERT_TRUE(client.waitForBytesWritten(5000));

    ASSERT_TRUE(peer.waitIdle(5000, false));
    // The skipped reply adds no failure of its own.
    ASSERT_EQ(peer.failures().size(), 1);
    EXPECT_TRUE(peer.failures()[0].contains(QStringLiteral("expect request 15")));
    EXPECT_EQ(peer.received(), QList<QByteArray> { WireFrame::encodeRequest(16, {}) });
    // The script is finished by now, so a reply sent by mistake would show up here.
    EXPECT_FALSE(client.waitForReadyRead(200));
}

TEST(ScriptedPeerTest, SilenceAndCloseExpectations)
{
    ScriptedPeer peer;
    // Steps 0 to 3. The client writes only after the reply, so step 0 passes; its "x" then falls
    // into the 2000 ms of step 2, and step 3 is skipped.
    peer.expectSilence(200).sendReply("ok").expectSilence(2000).expectClosed();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, peer.port());
    ASSERT_TRUE(client.waitForConnected(5000));
    ASSERT_TRUE(client.waitForReadyRead(5000));
    EXPECT_EQ(client.readAll(), WireFrame::encodeReply("ok"));
    client.write("x");
    client.waitForBytesWritten(5000);
    client.disconnectFromHost();

    // No events need to run, as the client works with blocking calls.
    ASSERT_TRUE(peer.waitIdle(5000, false));
    ASSERT_EQ(peer.failures().size(), 1);
    EXPECT_TRUE(peer.failures()[0].contains(QStringLiteral("step 2 (expect silence)")));
}

} // namespace
