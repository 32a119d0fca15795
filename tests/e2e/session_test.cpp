// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A logged-in client against the stand-in server: keep-alive, pushed messages, broken replies
// and the server's disconnect.
#include "clientserverfixture.h"

#include "client/base/messageboxes.h"
#include "common/win1252codec.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr quint16 cmdStayAlive = 14;
constexpr quint16 cmdAccountInfo = 15;

// The account information starts with the company name the session start gave.
bool isAccountInfo(const QByteArray &reply)
{
    return !Settings.CompanyName.isEmpty()
        && reply.startsWith(QByteArray(Win1252Codec::fromUnicode(Settings.CompanyName) + '\t'));
}

using KeepAliveE2e = ClientServerFixture;

TEST_F(KeepAliveE2e, GoesOutAfterAnIdleIntervalAndNotWhileRequestsKeepComing)
{
    constexpr int kMinuteMs = 1000;
    ASSERT_NO_FATAL_FAILURE(startServer());
    Settings.StayAlive = true;
    Settings.StayAliveMins = 1;
    tcm.setMinuteMs(kMinuteMs);
    ASSERT_TRUE(tcm.EnsureConnected());
    ASSERT_TRUE(tcm.StayAliveActive());

    // Requests far more often than the interval, for longer than it: each postpones it.
    const QDeadlineTimer busyPhase(kMinuteMs * 3 / 2);
    while (!busyPhase.hasExpired()) {
        ASSERT_TRUE(isAccountInfo(tcm.RequestText(cmdAccountInfo, {})));
        QTest::qWait(kMinuteMs / 20);
    }
    EXPECT_FALSE(control("stats").contains("14=")) << "no keep-alive while busy";

    // Idle: one keep-alive after the interval.
    EXPECT_TRUE(waitFor([&] { return control("stats").contains("14=1"); }));
    EXPECT_TRUE(tcm.IsConnected(true));
    EXPECT_EQ(boxes(), QStringList());
}

using SessionE2e = LoggedInFixture;

TEST_F(SessionE2e, PushJustBeforeARequestIsShownAndTheRequestGetsItsReply)
{
    QWidget mainWindow;
    SetMainBoxOwner(&mainWindow);
    ASSERT_EQ(control("push demo MSG: Hello"), "OK");

    EXPECT_TRUE(isAccountInfo(tcm.RequestText(cmdAccountInfo, {})));

    ASSERT_TRUE(waitFor([&] { return !prompts.shown.isEmpty(); }));
    ASSERT_EQ(boxes(), QStringList { u"information|Message From TAVO Server"_s });
    EXPECT_EQ(prompts.shown.first().text, u"Hello"_s);
    EXPECT_EQ(prompts.shown.first().owner, &mainWindow);
    EXPECT_TRUE(tcm.IsConnected(true));
}

TEST_F(SessionE2e, WrongSizedFixedReplyFailsAndTheNextRequestSucceedsOnTheSameConnection)
{
    QSignalSpy closed(&tcm, &TCM::connectionClosed);
    ASSERT_EQ(control("next-reply 14 wrongsize"), "OK");

    EXPECT_FALSE(tcm.RequestOK(cmdStayAlive));

    EXPECT_TRUE(tcm.IsConnected(true));
    EXPECT_TRUE(tcm.RequestOK(cmdStayAlive));
    EXPECT_TRUE(isAccountInfo(tcm.RequestText(cmdAccountInfo, {})));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(SessionE2e, ResetMidRequestFailsQuietlyAndTheNextConnectLogsInAgain)
{
    QSignalSpy closed(&tcm, &TCM::connectionClosed);
    ASSERT_EQ(control("next-reply 15 reset"), "OK");

    EXPECT_TRUE(tcm.RequestText(cmdAccountInfo, {}).isEmpty());

    EXPECT_FALSE(tcm.IsConnected(false));
    EXPECT_EQ(closed.count(), 1);
    tcm.CheckPendingDisconnect();
    EXPECT_EQ(boxes(), QStringList()) << "a request that fails tells its caller, not the user";

    ASSERT_TRUE(tcm.EnsureConnected());
    EXPECT_TRUE(isAccountInfo(tcm.RequestText(cmdAccountInfo, {})));
    EXPECT_EQ(control("stats"), "OK 10=2 11=2 12=2 15=2");
    EXPECT_EQ(boxes(), QStringList());
}

struct ServerCloseCase
{
    const char *name;
    QByteArrayList commands;
    QString caption;
    QString textStart;
};

void PrintTo(const ServerCloseCase &c, std::ostream *out)
{
    *out << c.name;
}

class ServerCloseE2e : public LoggedInFixture, public ::testing::WithParamInterface<ServerCloseCase>
{
};

TEST_P(ServerCloseE2e, IsShownWithItsReasonOnceThePendingDisconnectIsCarriedOut)
{
    // The box belongs to the main window, not to the window in front when it comes.
    QWidget mainWindow;
    SetMainBoxOwner(&mainWindow);
    for (const QByteArray &command : GetParam().commands)
        ASSERT_EQ(control(command), "OK") << command.constData();

    // The main window's timer checks for a pending disconnect every two seconds.
    ASSERT_TRUE(waitFor([&] {
        tcm.CheckPendingDisconnect();
        return !prompts.shown.isEmpty();
    }));

    EXPECT_FALSE(tcm.IsConnected(false));
    ASSERT_EQ(boxes(), QStringList { u"information|"_s + GetParam().caption });
    EXPECT_TRUE(prompts.shown.first().text.startsWith(GetParam().textStart))
        << qPrintable(prompts.shown.first().text);
    EXPECT_EQ(prompts.shown.first().owner, &mainWindow);
    // Once.
    QCoreApplication::processEvents();
    tcm.CheckPendingDisconnect();
    EXPECT_EQ(prompts.shown.size(), 1);
}

const QByteArray kByePush = "push demo BYE: 0\\tServer Restart\\tThe server restarts now.";

INSTANTIATE_TEST_SUITE_P(
    Server, ServerCloseE2e,
    ::testing::Values(
        // The client closes the connection itself.
        ServerCloseCase { "Bye", { kByePush }, u"Server Restart"_s, u"The server restarts now."_s },
        // The server closes it after the message, as when it drops a client.
        ServerCloseCase { "ByeThenClose",
                          { kByePush, "drop demo" },
                          u"Server Restart"_s,
                          u"The server restarts now."_s },
        ServerCloseCase { "ResetWhileIdle",
                          { "reset demo" },
                          u"Connection Interrupted"_s,
                          u"Your connection to the server has been interrupted."_s }),
    [](const ::testing::TestParamInfo<ServerCloseCase> &info) {
        return std::string(info.param.name);
    });

} // namespace
