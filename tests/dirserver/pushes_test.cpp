// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives pushes through the server's control commands and reads the outcome from a plain socket,
// so both framing and order are checked as they arrive. Before a test runs, the fixture checks
// that the server is ready and logs client in as demo. A test then passes a command to
// server.control and reads with client what came of it. The server must stay declared before
// client, whose initializer asks it for the port.
class DirServerPush : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
    }
    LocalDirServer server;
    RawClient client { server.port() };
};

} // namespace

TEST_F(DirServerPush, ReachesAnIdleClientWithItsKindAndBody)
{
    // The command line carries escapes: backslash and t arrive as one tab, two backslashes as one.
    // The blank after "MSG:" separates and is not part of the body.
    ASSERT_EQ(server.control("push demo MSG: Hello \\tthere\\\\"), "OK");
    EXPECT_EQ(client.readPush(), "MSG:Hello \tthere\\");
    ASSERT_EQ(server.control("push DEMO URL: "), "OK");
    EXPECT_EQ(client.readPush(), "URL:");
}

TEST_F(DirServerPush, ScriptedDuringARequestFollowsItsReply)
{
    // 14 is the code of StayAlive; the delay has to be set before that request is sent.
    ASSERT_EQ(server.control("next-reply 14 delay 1000"), "OK");
    client.sendRequest(Command::StayAlive);
    // Once the request is counted the server has read it and holds its reply back; the push
    // is queued meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.control("stats").contains("14=1"); }, 10000));
    ASSERT_EQ(server.control("push demo MSG: between"), "OK");

    // Just the four header bytes are taken, so they can be told from a push's start before they
    // are read as a length.
    const std::optional<QByteArray> header = client.readExactly(4);
    ASSERT_TRUE(header.has_value());
    EXPECT_FALSE(WireFrame::isPushStart(*header)) << "the reply comes first";
    EXPECT_EQ(WireFrame::readInt32(header->constData()), 1);
    EXPECT_EQ(client.readExactly(1), QByteArray(1, '\1'));
    EXPECT_EQ(client.readPush(), "MSG:between");
}

TEST_F(DirServerPush, RefusesWhatTheClientCouldNotReadAsOneMessage)
{
    // An end mark inside the body would split the message in two for the client.
    EXPECT_TRUE(server.control("push demo MSG: cut!!EOM!!here").startsWith("ERR "));
    EXPECT_TRUE(server.control("push demo MSG cut").startsWith("ERR "));
    EXPECT_TRUE(server.control("push demo LONG: x").startsWith("ERR "));
    EXPECT_TRUE(server.control("push nobody MSG: x").startsWith("ERR "));
    // Nothing was sent: the next thing the client reads is its reply.
    EXPECT_EQ(client.request(Command::StayAlive), QByteArray(1, '\1'));
    EXPECT_TRUE(client.staysQuiet(100));
}

TEST_F(DirServerPush, StarReachesEveryLoggedInClient)
{
    RawClient other(server.port());
    ASSERT_EQ(other.login("demo7", "demo123"), "OK\t10007");
    RawClient anonymous(server.port());
    // Takes the greeting off the connection, as staysQuiet would count its bytes as something
    // received.
    anonymous.readGreeting();

    ASSERT_EQ(server.control("push * MSG: everyone"), "OK");
    EXPECT_EQ(client.readPush(), "MSG:everyone");
    EXPECT_EQ(other.readPush(), "MSG:everyone");
    EXPECT_TRUE(anonymous.staysQuiet(100));
}

TEST_F(DirServerPush, DropClosesGracefullyAfterQueuedPushesAndResetAborts)
{
    ASSERT_EQ(server.control("push demo BYE: x\\tMaintenance\\tBack at 5"), "OK");
    ASSERT_EQ(server.control("drop demo"), "OK");
    // The push has to be read before waitForClose, which throws away the data it passes.
    EXPECT_EQ(client.readPush(), "BYE:x\tMaintenance\tBack at 5");
    EXPECT_EQ(client.waitForClose(), RawClient::Close::Graceful);
    EXPECT_TRUE(server.control("drop demo").startsWith("ERR ")) << "the session is gone";

    RawClient other(server.port());
    ASSERT_EQ(other.login("demo", "demo123"), "OK\t10001");
    ASSERT_EQ(server.control("reset demo"), "OK");
    EXPECT_EQ(other.waitForClose(), RawClient::Close::Reset);
}

TEST_F(DirServerPush, StatsCountTheRequestsByCode)
{
    client.request(Command::StayAlive);
    client.request(Command::StayAlive);
    client.request(Command::AccountInfo);
    // 10=1 is the login made in SetUp.
    EXPECT_EQ(server.control("stats"), "OK 10=1 14=2 15=1");
}
