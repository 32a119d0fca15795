// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/tlisten.h"

#include "client/net/tcm.h"
#include "client/services/shellhelpers.h"
#include "common/wireframe.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/fakeprompts.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QByteArray push(const char *kind, const QByteArray &body)
{
    return WireFrame::encodePush(kind, body);
}

class TListenTest : public ::testing::Test
{
protected:
    TCM cm;
    TListen listen { cm };
    FakePrompts prompts;
    FakeDesktopShell shell;
};

TEST_F(TListenTest, ByeStoresTheReasonAndAsksForADisconnect)
{
    struct Case
    {
        const char *body;
        QString caption;
        QString text;
    };
    const QString defaultText = QStringLiteral(
        "Your connection has been disconnected by the server.  Please try to re-connect after a "
        "few minutes.");
    const Case cases[] = {
        { "x\tMaintenance\tBack at 5", QStringLiteral("Maintenance"), QStringLiteral("Back at 5") },
        { "x\tMaintenance", QStringLiteral("Maintenance"), QString() },
        { "x\t\tBack at 5", QStringLiteral("Disconnected!"), defaultText },
        { "", QStringLiteral("Disconnected!"), defaultText },
        { "x\tCaf\xe9\tBye", QStringLiteral("Caf\u00e9"), QStringLiteral("Bye") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        cm.DisconnectPending = cm.ReasonPending = false;
        listen.HandleServerMessage(QByteArray("BYE:") + c.body);
        EXPECT_EQ(cm.DisconnectCaption, c.caption);
        EXPECT_EQ(cm.DisconnectText, c.text);
        EXPECT_TRUE(cm.DisconnectPending);
        EXPECT_TRUE(cm.ReasonPending);
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(TListenTest, EachKindActsOnlyOnItsOwnMessages)
{
    QSignalSpy im(&cm, &TCM::imMessage);
    QSignalSpy links(&cm, &TCM::linkPushed);

    listen.HandleServerMessage("MSG:Hello");
    listen.HandleServerMessage("IMM:1\tjoe\tonline");
    listen.HandleServerMessage("URL:http://example.com/a");
    // Kinds are compared exactly; unknown ones and fragments are dropped.
    for (const char *other : { "XYZ:whatever", "msg:Hello", "BYE", "", "MSG" })
        listen.HandleServerMessage(other);

    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("information"));
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Message From TAVO Server"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Hello"));
    ASSERT_EQ(im.size(), 1);
    EXPECT_EQ(im[0][0].toByteArray(), QByteArray("1\tjoe\tonline"));
    // A pushed link leaves the listener as a signal; the program opens it.
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0][0].toString(), QStringLiteral("http://example.com/a"));
    EXPECT_TRUE(shell.urls.isEmpty());
    EXPECT_FALSE(cm.DisconnectPending);
}

TEST_F(TListenTest, FeedHandlesWholeMessagesInOrderFromTheEventLoop)
{
    // Two messages and the start of a third in one read, the rest later.
    EXPECT_TRUE(listen.Feed(QByteArray(push("MSG:", "one") + push("MSG:", "two") + "MSG:thr")));
    EXPECT_TRUE(listen.HasPartial());
    // Nothing is acted on inside the read itself; the next turn of the loop takes both, with
    // no second turn (a minute away) needed.
    listen.SetInterval(60000);
    EXPECT_TRUE(prompts.shown.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.shown.size(), 2);

    EXPECT_TRUE(listen.Feed(QByteArray("ee!!E")));
    EXPECT_TRUE(listen.Feed(QByteArray("OM!!")));
    EXPECT_FALSE(listen.HasPartial());
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.shown.size() == 3; }, 5000));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("one"));
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("two"));
    EXPECT_EQ(prompts.shown[2].text, QStringLiteral("three"));
}

// All the messages waiting are acted on in one turn, in order (a busy conference's lines must
// not come a turn apart), but not past one that leaves a request in flight: the rest wait for
// the request's end.
TEST_F(TListenTest, OneTurnTakesEveryWaitingMessageUntilARequestIsInFlight)
{
    constexpr int kPushes = 10;
    for (const int requestAt : { -1, 3 }) {
        SCOPED_TRACE(requestAt);
        TCM client;
        TListen fresh(client);
        // A second turn would be a minute away.
        fresh.SetInterval(60000);
        QList<QByteArray> events;
        QObject::connect(&client, &TCM::imMessage, [&](const QByteArray &body) {
            if (events.size() == requestAt)
                client.Busy = true; // a request the message started, not over yet
            events.append(body);
        });
        QByteArray all;
        for (int n = 0; n < kPushes; ++n)
            all += push("IMM:", "event " + QByteArray::number(n));
        ASSERT_TRUE(fresh.Feed(all));
        EXPECT_TRUE(events.isEmpty());

        QCoreApplication::processEvents();
        if (requestAt >= 0) {
            ASSERT_EQ(events.size(), requestAt + 1);
            QCoreApplication::processEvents();
            EXPECT_EQ(events.size(), requestAt + 1) << "acted on under a request";
            client.Busy = false;
            fresh.Resume();
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(events.size(), kPushes);
        for (int n = 0; n < kPushes; ++n)
            EXPECT_EQ(events[n], QByteArray("event " + QByteArray::number(n)));
    }
}

// A burst of links opens one page a turn, in order, with the event loop running between two
// (a call posted as one page opens has run before the next opens); the chat lines among them
// are all acted on in the first turn.
TEST_F(TListenTest, ABurstOfLinksOpensOnePageATurnAndItsChatLinesAtOnce)
{
    constexpr int kLinks = 20;
    listen.SetInterval(20);
    int passes = 0;
    QList<int> passOfPage;
    QList<int> passOfLine;
    QObject::connect(&cm, &TCM::linkPushed, [&](const QString &link) {
        OpenUrl(link, false); // as the program opens them
        passOfPage.append(passes);
        QMetaObject::invokeMethod(&cm, [&] { ++passes; }, Qt::QueuedConnection);
    });
    QObject::connect(&cm, &TCM::imMessage, [&](const QByteArray &) { passOfLine.append(passes); });
    QByteArray burst;
    for (int n = 0; n < kLinks; ++n) {
        burst += push("URL:", "http://example.com/" + QByteArray::number(n));
        burst += push("IMM:", "line " + QByteArray::number(n));
    }
    ASSERT_TRUE(listen.Feed(burst));

    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.urls.size() == kLinks; }, 30000));
    for (int n = 0; n < kLinks; ++n) {
        EXPECT_EQ(shell.urls[n], QUrl(QStringLiteral("http://example.com/%1").arg(n)));
        if (n > 0) {
            EXPECT_LT(passOfPage[n - 1], passOfPage[n]) << "pages " << n - 1 << " and " << n;
        }
    }
    EXPECT_EQ(passOfLine, QList<int>(kLinks, 0));
}

// Before a request's write: the message under way is fed to its end mark, wherever that is cut,
// and what follows it is left.
TEST_F(TListenTest, FeedToEndTakesNoMoreThanTheMessageUnderWay)
{
    const struct
    {
        QByteArray buffered;
        QByteArray bytes;
        qsizetype taken;
        bool partial; // after it
    } cases[] = {
        { "MSG:ab", "c!!EOM!!MSG:x", 8, false },
        { "MSG:ab!!E", "OM!!MSG:x", 4, false },
        { "MSG:ab!", "!EOM!!", 6, false },
        { "MSG:ab", "cd", 2, true },
        { "", "MSG:a!!EOM!!MSG:b!!EOM!!", 12, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.buffered.toStdString() + "|" + c.bytes.toStdString());
        TListen fresh(cm);
        ASSERT_TRUE(fresh.Feed(c.buffered));
        EXPECT_EQ(fresh.FeedToEnd(c.bytes), c.taken);
        EXPECT_EQ(fresh.HasPartial(), c.partial);
    }
    EXPECT_TRUE(listen.Feed(QByteArray(WireFrame::kMaxPushMessage, 'x')));
    EXPECT_EQ(listen.FeedToEnd("y"), -1);
}

TEST_F(TListenTest, InputWithoutEndMarkBeyondTheLimitIsOutOfStep)
{
    EXPECT_TRUE(listen.Feed(QByteArray(WireFrame::kMaxPushMessage, 'x')));
    EXPECT_FALSE(listen.Feed(QByteArray("y")));
    // The partial message is dropped; what follows is read afresh.
    EXPECT_FALSE(listen.HasPartial());
    EXPECT_TRUE(listen.Feed(push("MSG:", "after")));
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("after"));
}

} // namespace
