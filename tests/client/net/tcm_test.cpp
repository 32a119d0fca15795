// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/tcm.h"

#include "client/base/settings.h"
#include "client/dialogs/frmconnect.h"
#include "client/dialogs/frmwait.h"
#include "common/wireframe.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/scriptedpeer.h"
#include "tests/support/testdata.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace {

const QString kLocalHost = QStringLiteral("127.0.0.1");

// Taking ints lets callers write values such as 0xff, which a braced list of signed chars would
// reject as narrowing. Each value is cut to one byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

// A FILETIME is a 64-bit count sent as two 32-bit halves, the low half first.
QByteArray fileTime(qint64 value)
{
    QByteArray out = Int32Bytes(qint32(value & 0xffffffff));
    out += Int32Bytes(qint32(value >> 32));
    return out;
}

// 2020-01-01 00:00:00 UTC and 2021-06-15 12:30:00 UTC as Windows FILETIMEs.
constexpr qint64 kTime2020 = 132223104000000000LL;
// FILETIMEs count 100 ns steps from 1601, and Qt's times count milliseconds from 1970,
// 11644473600000 ms later. So 132223104000000000 / 10000 - 11644473600000 = 1577836800000.
constexpr qint64 kMsecs2020 = 1577836800000LL;
constexpr qint64 kTime2021 = 132682338000000000LL;
constexpr qint64 kMsecs2021 = 1623760200000LL;

// Counts paint events without drawing, so a test can tell whether the event loop still serves
// windows while a request waits.
struct PaintCounter : QWidget
{
    int paints = 0;
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Waits for the peer's script to end before looking at its failures, since a step still running
// could add one. The failures become the message of the failed check.
void expectPeerDone(ScriptedPeer &peer)
{
    EXPECT_TRUE(peer.waitIdle());
    EXPECT_TRUE(peer.failures().isEmpty()) << peer.failures().join('\n').toStdString();
}

class TcmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings is a global that the client's login checks read, so each test works on a
        // changed copy and TearDown puts the old one back.
        m_saved = Settings;
        Settings.LoggedIn = true;
        Settings.TransferRate = 0;
        // Bounds the wait when a reply fails to come, so that a broken test ends after seconds.
        // Tests about timing set their own value.
        cm.setReadTimeoutMs(3000);
    }
    void TearDown() override { Settings = m_saved; }

    void connectToPeer(bool listen = true)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The test then runs
        // on without a connection and its own checks fail too.
        ASSERT_TRUE(cm.ConnectToHost(kLocalHost, peer.port(), 5000))
            << qPrintable(cm.LastSocketError());
        if (listen)
            cm.StartListening();
    }
    // Lets a peer step that is already under way reach the client's socket without the
    // client reading it.
    void settleWithoutEvents() { ASSERT_TRUE(peer.delivered().waitIdle(5000, false)); }

    // Members are destroyed in reverse order: the client goes first, while the peer and the fake
    // prompts it may still use exist.
    FakePrompts prompts;
    ScriptedPeer peer;
    TCM cm;

private:
    userrec m_saved;
};

// --- Framing --------------------------------------------------------------------------------

TEST_F(TcmTest, RequestFramesAreByteExact)
{
    // A request is its number in two bytes, low byte first, then the payload length in four, then
    // the payload: 0x1234 with two bytes becomes 34 12, 02 00 00 00, ff 01. The text "ab" has
    // length 3 because its zero byte counts.
    peer.expectBytes(bytes({ 15, 0, 0, 0, 0, 0 }))
        .sendReply(bytes({ 1 }))
        .expectBytes(bytes({ 14, 0, 0, 0, 0, 0 }))
        .sendReply(bytes({ 1 }))
        .expectBytes(bytes({ 13, 0, 3, 0, 0, 0, 'a', 'b', 0 }))
        .sendReply(QByteArray("ok\0", 3))
        .expectBytes(bytes({ 0x34, 0x12, 2, 0, 0, 0, 0xff, 1 }))
        .sendReply(bytes({ 0xc0, 0x1d, 0xfe, 0xff }));
    connectToPeer();

    EXPECT_TRUE(cm.RequestOK(15));
    EXPECT_TRUE(cm.RequestOK(14));
    EXPECT_EQ(cm.RequestText(13, WireFrame::textPayload("ab")), QByteArray("ok"));
    // The reply bytes c0 1d fe ff, lowest first, are 0xfffe1dc0, which is -123456 as a signed
    // number.
    EXPECT_EQ(cm.RequestInt(0x1234, bytes({ 0xff, 1 })), -123456);
    expectPeerDone(peer);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(TcmTest, RequestOKIsTrueOnlyForOneByteOfOneAndKeepsTheStreamInStep)
{
    const struct
    {
        QByteArray reply;
        bool ok;
    } cases[] = {
        { bytes({ 1 }), true },  { bytes({ 0 }), false },    { bytes({ 2 }), false },
        { QByteArray(), false }, { bytes({ 1, 1 }), false }, { QByteArray(5000, 1), false },
    };
    // Each odd reply is followed by a plain good one. If the client left part of the odd body
    // unread, those bytes would be taken for the next reply's length.
    for (const auto &c : cases)
        peer.expectRequest(15).sendReply(c.reply).expectRequest(15).sendReply(bytes({ 1 }));
    connectToPeer();

    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply.size());
        EXPECT_EQ(cm.RequestOK(15), c.ok);
        // The next request reads its own reply: the wrong-sized body was read away.
        EXPECT_TRUE(cm.RequestOK(15));
    }
    expectPeerDone(peer);
    EXPECT_TRUE(cm.IsConnected(true));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(TcmTest, RequestIntAndTextRepliesAndTheirFailureValues)
{
    peer.expectRequest(1)
        .sendReply(Int32Bytes(0))
        .expectRequest(1)
        .sendReply(bytes({ 1, 2, 3 }))
        .expectRequest(1)
        .sendReply(Int32Bytes(7))
        .expectRequest(2)
        .sendReply(QByteArray())
        .expectRequest(2)
        .sendReply(QByteArray("abc\0def", 7))
        .expectRequest(2)
        .sendReply(QByteArray("abc"))
        .expectRequest(3)
        .sendReply(QByteArray("z"));
    connectToPeer();

    EXPECT_EQ(cm.RequestInt(1), 0);
    // A caller therefore can't tell a zero from a failure by the returned value alone.
    EXPECT_EQ(cm.RequestInt(1), 0); // a 3-byte reply fails like a 0
    EXPECT_EQ(cm.RequestInt(1), 7);
    EXPECT_EQ(cm.RequestText(2, {}), QByteArray());
    // The text ends at the first zero byte, so "def" behind it is dropped.
    EXPECT_EQ(cm.RequestText(2, {}), QByteArray("abc"));
    EXPECT_EQ(cm.RequestText(2, {}), QByteArray("abc")); // no zero byte: the whole body
    // RequestStream adds the body to what the buffer already holds, so callers that reuse a buffer
    // must empty it themselves.
    QByteArray stream("xy");
    EXPECT_TRUE(cm.RequestStream(3, {}, stream));
    EXPECT_EQ(stream, QByteArray("xyz"));
    expectPeerDone(peer);
}

TEST_F(TcmTest, LoginCheckedWrappersSendNothingWhenNotLoggedIn)
{
    // Any byte that reaches the peer in this time is a failure, which is how the test sees that
    // the calls below did not write.
    peer.expectSilence(300);
    connectToPeer();
    // Cleared after connecting, so the refusals come from the login check and not from a missing
    // connection.
    Settings.LoggedIn = false;

    QByteArray stream;
    EXPECT_FALSE(cm.RequestOK(15));
    EXPECT_EQ(cm.RequestInt(15), 0);
    EXPECT_EQ(cm.RequestText(15, {}), QByteArray());
    EXPECT_FALSE(cm.RequestStream(15, {}, stream));
    EXPECT_FALSE(cm.DownloadFile(15, {}, QDir::tempPath(), QStringLiteral("x"), true, false));
    expectPeerDone(peer);

    // Used while logging in.
    peer.expectRequest(2).sendReply(QByteArray("hi\0", 3));
    // This variant skips the login check, since the login itself needs replies before LoggedIn is
    // set.
    EXPECT_EQ(cm.RequestTextNoLogin(2, {}), QByteArray("hi"));
    expectPeerDone(peer);
}

TEST_F(TcmTest, RequestsFailAtOnceWithoutAConnection)
{
    QByteArray reply;
    // The fixture's client was not connected here. Each call gives its ordinary failure value and
    // shows no box, so callers need no check of their own beforehand.
    EXPECT_FALSE(cm.SendRequest(15, {}, 1, &reply));
    EXPECT_FALSE(cm.RequestOK(15));
    EXPECT_EQ(cm.RequestTextNoLogin(2, {}), QByteArray());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// --- Broken and out-of-step streams ----------------------------------------------------------

TEST_F(TcmTest, AnAbsurdReplyLengthClosesTheConnection)
{
    for (const qint32 length : { -1, WireFrame::kMaxReplyBody + 1 }) {
        SCOPED_TRACE(length);
        // Each pass ends its connection, so it needs its own server and client. Its own prompts
        // make the counts below start from zero.
        ScriptedPeer server;
        TCM client;
        FakePrompts boxes;
        QSignalSpy closed(&client, &TCM::connectionClosed);
        // Only the four length bytes are sent, without a body. The client must refuse on the
        // length alone; otherwise it would wait for bytes that don't come.
        server.expectRequest(15).send(Int32Bytes(length)).expectClosed();
        ASSERT_TRUE(client.ConnectToHost(kLocalHost, server.port(), 5000));

        EXPECT_FALSE(client.RequestOK(15));
        EXPECT_FALSE(client.IsConnected(false));
        EXPECT_EQ(closed.size(), 1);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].kind, QStringLiteral("warning"));
        expectPeerDone(server);
    }
}

TEST_F(TcmTest, AConnectionLostMidRequestFailsSilently)
{
    struct Case
    {
        const char *name;
        std::function<void(ScriptedPeer &)> script;
        // Such a case must not use up its close until the client has connected and the end has
        // arrived; see the wait below.
        bool before; // the connection ends before the request is made
    };
    const Case cases[] = {
        { "reset", [](ScriptedPeer &p) { p.expectRequest(15).reset(); }, false },
        { "closed mid-body",
          [](ScriptedPeer &p) { p.expectRequest(15).send(Int32Bytes(10) + "abc").close(); }, false },
        { "closed before the request", [](ScriptedPeer &p) { p.close(); }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer server;
        TCM client;
        FakePrompts boxes;
        QSignalSpy closed(&client, &TCM::connectionClosed);
        c.script(server);
        ASSERT_TRUE(client.ConnectToHost(kLocalHost, server.port(), 5000));
        client.StartListening();
        if (c.before) {
            // Waits without running events, so the client has not yet noticed the close when the
            // request starts and the request itself must find it.
            ASSERT_TRUE(server.waitIdle(5000, false));
        }

        QByteArray reply;
        // AnyLength accepts every body size, so the failure can only come from the broken
        // connection.
        EXPECT_FALSE(client.SendRequest(15, {}, TCM::AnyLength, &reply));
        EXPECT_FALSE(client.IsConnected(false));
        EXPECT_EQ(closed.size(), 1);
        EXPECT_TRUE(boxes.shown.isEmpty());
        // A break seen by a request is no news to keep for the main window.
        EXPECT_FALSE(client.DisconnectPending);
        expectPeerDone(server);
    }
}

TEST_F(TcmTest, AReplyThatNeverComesTimesOutAndCloses)
{
    cm.setReadTimeoutMs(300);
    // The peer reads the request and then does nothing, leaving the connection open, so only the
    // client's time-out can end the wait.
    peer.expectRequest(15);
    connectToPeer();

    EXPECT_FALSE(cm.RequestOK(15));
    // A late reply would be taken for the answer to the next request, so after a time-out the
    // connection can't be used again.
    EXPECT_FALSE(cm.IsConnected(false));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Communications Error"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Read timed out."));
}

TEST_F(TcmTest, AReplyMustKeepComingButMayTakeLongerThanTheTimeOut)
{
    // The time-out is 500 ms throughout.
    struct Case
    {
        const char *name;
        std::function<void(ScriptedPeer &)> script;
        qint64 replySize;
        bool ok;
    };
    const Case cases[] = {
        // A byte every 400 ms: no read waits as long as the time-out, but the reply falls
        // behind the pace and ends about one time-out after the request, not after 8 s.
        { "trickled",
          [](ScriptedPeer &p) {
              p.send(Int32Bytes(20));
              for (int i = 0; i < 20; ++i)
                  p.wait(400).send("x");
          },
          20, false },
        // 12 KiB, 1 KiB every 100 ms: over twice the time-out in all, read whole.
        { "steady",
          [](ScriptedPeer &p) {
              p.send(Int32Bytes(12 * 1024));
              for (int i = 0; i < 12; ++i)
                  p.wait(100).send(QByteArray(1024, 'x'));
          },
          12 * 1024, true },
        // Half the reply at once, then silence: what came does not excuse a pause longer
        // than the time-out.
        { "stalled",
          [](ScriptedPeer &p) { p.send(Int32Bytes(8 * 1024) + QByteArray(4 * 1024, 'x')); },
          8 * 1024, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer server;
        TCM client;
        FakePrompts boxes;
        client.setReadTimeoutMs(500);
        // The cases differ only in how the reply comes, so the request is accepted here and each
        // script adds its reply steps behind it.
        server.expectAnyRequest();
        c.script(server);
        ASSERT_TRUE(client.ConnectToHost(kLocalHost, server.port(), 5000));
        client.StartListening();
        // The window keeps painting and timers keep running while the reply comes.
        PaintCounter window;
        window.show();
        // A window that is not exposed yet gets no paints, and its first paint must be over before
        // the count is taken.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const int paintsBefore = window.paints;
        int ticks = 0;
        QTimer ticker;
        // Each tick asks for a repaint, so both counts can grow only if the request's wait runs
        // the event loop.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            ++ticks;
            window.update();
        });
        ticker.start(20);
        QElapsedTimer clock;
        clock.start();

        QByteArray reply;
        EXPECT_EQ(client.SendRequest(13, {}, TCM::AnyLength, &reply), c.ok);
        EXPECT_GT(ticks, 0);
        EXPECT_GT(window.paints, paintsBefore);
        EXPECT_EQ(client.IsConnected(false), c.ok);
        if (c.ok) {
            EXPECT_EQ(reply.size(), c.replySize);
            EXPECT_TRUE(boxes.shown.isEmpty());
            // Checked only on success: after a time-out the client closes while the script may
            // still have steps to send.
            expectPeerDone(server);
        } else {
            // A failed request hands out nothing of a partial body, although 4096 of 8192 bytes
            // had come in the stalled case.
            EXPECT_TRUE(reply.isEmpty());
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Communications Error"));
            EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Read timed out."));
            // Given up while the server was still sending.
            EXPECT_LT(clock.elapsed(), 8000);
        }
    }
}

// --- While a request waits ------------------------------------------------------------------

TEST_F(TcmTest, WhileARequestWaitsTimersRunAndACancelEndsIt)
{
    // A minute is far longer than the test should take, so the cancel and not the time-out has to
    // end the request.
    cm.setReadTimeoutMs(60000);
    peer.expectRequest(15).expectClosed();
    connectToPeer();
    QSignalSpy closed(&cm, &TCM::connectionClosed);

    int ticks = 0;
    // Starts as true, so the check fails also when the nested request was not made at all.
    bool nestedResult = true;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (++ticks == 1) {
            // A request from a timer while one waits fails at once and sends nothing.
            nestedResult = cm.RequestOK(16);
        } else if (ticks == 3) {
            // Comes two ticks after the nested request, which shows that the refusal left the
            // waiting request undisturbed.
            cm.CancelRequest();
        }
    });
    ticker.start(20);

    EXPECT_FALSE(cm.RequestOK(15));
    EXPECT_GE(ticks, 3);
    EXPECT_FALSE(nestedResult);
    EXPECT_FALSE(cm.IsConnected(false));
    EXPECT_EQ(closed.size(), 1);
    // The user asked for it: no box.
    EXPECT_TRUE(prompts.shown.isEmpty());
    expectPeerDone(peer);
    // The request, then nothing until the close.
    ASSERT_EQ(peer.received().size(), 2);
    // The second record is what came before the close. If request 16 had been written, its six
    // bytes would stand there.
    EXPECT_EQ(peer.received()[0], bytes({ 15, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(peer.received()[1], QByteArray());
}

TEST_F(TcmTest, ClosingTheWindowOrQuittingDuringARequestEndsItThenCloses)
{
    // Counts the quit that reaches the application once the request is over, and keeps it
    // from ending the test's loops.
    struct QuitCounter : QObject
    {
        // Read after the request to tell whether the quit was held back, then again once the event
        // loop has run.
        int quits = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::Quit)
                return false;
            ++quits;
            // Returning true stops the event here, so the application does not act on the quit.
            return true;
        }
    };
    for (const bool quit : { false, true }) {
        SCOPED_TRACE(quit);
        ScriptedPeer server;
        TCM client;
        client.setReadTimeoutMs(60000);
        server.expectRequest(15).expectClosed();
        QWidget window;
        window.show();
        QuitCounter counter;
        // A filter on the application object sees the quit posted to it. It must be removed before
        // counter goes out of scope at the end of the pass.
        qApp->installEventFilter(&counter);
        ASSERT_TRUE(client.ConnectToHost(kLocalHost, server.port(), 5000));
        // The 50 ms let the request start waiting first, so the close or quit arrives inside its
        // event loop.
        QTimer::singleShot(50, [&] {
            if (quit)
                QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
            else
                window.close();
        });

        EXPECT_FALSE(client.RequestOK(15));
        EXPECT_FALSE(client.IsConnected(false));
        // The close or quit follows the request, not inside it.
        EXPECT_TRUE(window.isVisible());
        // Acting on it inside the wait could destroy objects that the calling code still uses when
        // the request returns.
        EXPECT_EQ(counter.quits, 0);
        // The held event is delivered by the first event loop that runs after the request.
        if (quit)
            EXPECT_TRUE(QTest::qWaitFor([&] { return counter.quits == 1; }, 5000));
        else
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
        qApp->removeEventFilter(&counter);
        EXPECT_TRUE(prompts.shown.isEmpty());
        expectPeerDone(server);
    }
}

TEST_F(TcmTest, WhileARequestWaitsOnlyTheConnectWindowTakesInputAtOnce)
{
    cm.setReadTimeoutMs(60000);
    peer.expectRequest(15).expectClosed();
    connectToPeer();

    QWidget mainWindow;
    auto *button = new QPushButton(QStringLiteral("Search"), &mainWindow);
    mainWindow.show();
    QSignalSpy clicked(button, &QPushButton::clicked);
    bool cancelled = false;
    // The window reports through the cancelled flag, which is declared before it and so outlives
    // it.
    TfrmConnect connectWindow(nullptr, cancelled);
    QObject::connect(&connectWindow, &TfrmConnect::cancelRequested, &cm, &TCM::CancelRequest);
    connectWindow.show();
    cm.setCancelWindow(&connectWindow);
    // The connect window offers Cancel already: no wait window on top of it.
    int waitWindows = 0;
    // With no delay a wait window would come at once, so a count of zero shows that the registered
    // cancel window suppresses it.
    cm.setWaitWindowDelayMs(0);
    cm.setWaitWindowFactory([&](std::function<void()>) -> std::unique_ptr<QWidget> {
        ++waitWindows;
        return std::make_unique<QWidget>();
    });
    // The click and the key go to the blocked window first and the Cancel click last, because
    // Cancel ends the request and with it the blocking.
    QTimer::singleShot(50, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::mouseClick(connectWindow.CancelBtn, Qt::LeftButton);
    });

    EXPECT_FALSE(cm.RequestOK(15));
    // The client belongs to the fixture and outlives connectWindow, so the pointer must be taken
    // back before the window is destroyed.
    cm.setCancelWindow(nullptr);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(waitWindows, 0);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_FALSE(cm.IsConnected(false));
    expectPeerDone(peer);
    // Once the request is over, the main window's click and key arrive, and it takes input
    // at once again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.size() == 2; }, 60000));
    // The two clicks before were one from the mouse and one from the space bar, both held back
    // until the request had ended. This one counts without a wait.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 3);
}

TEST_F(TcmTest, AfterItsDelayTheWaitWindowOffersCancelWhichEndsTheRequestAtOnce)
{
    // Kept far above the window's 300 ms delay, so that the window comes first and its Cancel ends
    // the request.
    cm.setReadTimeoutMs(60000);
    cm.setWaitWindowDelayMs(300);
    peer.expectRequest(15).expectClosed();
    connectToPeer();
    QSignalSpy closed(&cm, &TCM::connectionClosed);

    QWidget mainWindow;
    auto *button = new QPushButton(QStringLiteral("Search"), &mainWindow);
    mainWindow.show();
    QSignalSpy clicked(button, &QPushButton::clicked);
    QElapsedTimer clock;
    // A QPointer becomes null when its object is deleted, so the test can see later that the
    // window is gone without touching freed memory.
    QPointer<TfrmWait> shown;
    qint64 shownAfter = -1;
    // The client passes in the action that cancels the request, and the factory hands back
    // ownership of the window. The factory runs in the middle of the request, so it must not wait
    // for anything itself.
    cm.setWaitWindowFactory([&](std::function<void()> cancel) -> std::unique_ptr<QWidget> {
        shownAfter = clock.elapsed();
        auto window = std::make_unique<TfrmWait>(&mainWindow, std::move(cancel));
        shown = window.get();
        // Once it is up: the main window still takes nothing, the wait window's Cancel works.
        QTimer::singleShot(50, [&] {
            QTest::mouseClick(button, Qt::LeftButton);
            // This ASSERT leaves only the lambda. The request would then stay uncancelled until
            // its time-out.
            ASSERT_TRUE(shown && shown->isVisible());
            QTest::mouseClick(shown->CancelBtn, Qt::LeftButton);
        });
        return window;
    });
    clock.start();

    EXPECT_FALSE(cm.RequestOK(15));
    // The value stays -1 if no window was made, so this also fails when the factory was not
    // called.
    EXPECT_GE(shownAfter, 300);
    EXPECT_TRUE(clicked.isEmpty());
    // Gone with the request, which ended at once: the connection closed, no box.
    EXPECT_TRUE(shown.isNull());
    EXPECT_FALSE(cm.IsConnected(false));
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(prompts.shown.isEmpty());
    expectPeerDone(peer);
    // The next request (here one that fails at once) starts its own delay.
    shownAfter = -1;
    // The cancel closed the connection, so this request fails before any delay can pass, and no
    // window may be left over from the one before.
    EXPECT_FALSE(cm.RequestOK(15));
    EXPECT_EQ(shownAfter, -1);
}

// --- Pushed messages around requests ---------------------------------------------------------

TEST_F(TcmTest, APushWaitingBeforeARequestIsTakenFirstAndActedOnAfterIt)
{
    // Whole, or cut in two: the request goes out only once the rest has come.
    for (const bool split : { false, true }) {
        SCOPED_TRACE(split);
        // This test uses the fixture's prompts in both passes, so the boxes of the first must not
        // count in the second.
        prompts.shown.clear();
        ScriptedPeer server;
        TCM client;
        if (split)
            server.send("MSG:Hel");
        else
            server.sendPush("MSG:", "Hello");
        ASSERT_TRUE(client.ConnectToHost(kLocalHost, server.port(), 5000));
        client.StartListening();
        // Makes sure that the push lies in the client's socket before the request begins, without
        // giving the client a chance to read it.
        ASSERT_TRUE(server.delivered().waitIdle(5000, false));
        if (split)
            server.expectSilence(200).send("lo!!EOM!!");
        // In the split case this step follows 200 ms of required silence, so a request written
        // between "MSG:Hel" and "lo!!EOM!!" would break the script.
        server.expectRequest(15).sendReply(bytes({ 1 }));

        EXPECT_TRUE(client.RequestOK(15));
        // Acted on once the request is over: a box it shows does not hold the request.
        EXPECT_TRUE(prompts.shown.isEmpty());
        expectPeerDone(server);
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.shown.size() == 1; }, 5000));
        EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Hello"));
    }
}

// A steady stream of pushes, each cut in two across the peer's writes, before the request is
// read or between its reading and the reply: the request is written as soon as the message
// under way has ended, the reply is read behind the stream, and no wait window comes while the
// stream keeps coming, though it lasts longer than the window's delay. Only a silence as long
// as the delay brings it.
TEST_F(TcmTest, ARequestBehindAStreamOfPushesIsAnsweredWithoutTheWaitWindow)
{
    constexpr int kDelayMs = 1500;
    constexpr int kPieceMs = 25;
    enum class Stream { BeforeTheRequest, BeforeTheReply, ThenSilence };
    for (const Stream stream :
         { Stream::BeforeTheRequest, Stream::BeforeTheReply, Stream::ThenSilence }) {
        SCOPED_TRACE(int(stream));
        ScriptedPeer server;
        TCM client;
        client.setReadTimeoutMs(30000);
        client.setPushIntervalMs(1);
        client.setWaitWindowDelayMs(kDelayMs);
        int waitWindows = 0;
        client.setWaitWindowFactory([&](std::function<void()>) -> std::unique_ptr<QWidget> {
            ++waitWindows;
            return std::make_unique<QWidget>();
        });
        QSignalSpy events(&client, &TCM::imMessage);
        // The stream has 2 * 1500 / 25 = 120 pieces, about 3 seconds or twice the window's delay.
        // The silent case needs only a few pushes, as its pause does the work.
        const int pushes = stream == Stream::ThenSilence ? 10 : 2 * kDelayMs / kPieceMs;
        QByteArray all;
        for (int n = 0; n < pushes; ++n)
            all += WireFrame::encodePush("IMM:", QByteArray("event " + QByteArray::number(n)));
        // This is the average length, rounded down. The messages grow with the digits of their
        // number, so the cuts wander through them, and the loop's last piece takes whatever
        // remains.
        const qsizetype piece = all.size() / pushes;
        // Cut a few bytes into each message, so every write leaves one under way.
        const auto sendStream = [&](qsizetype from) {
            for (qsizetype at = from; at < all.size(); at += piece)
                server.send(all.mid(at, piece)).wait(kPieceMs);
        };
        // These three bytes are there before the request, so it starts with a message under way
        // and has to wait for that message's end.
        if (stream == Stream::BeforeTheRequest)
            server.send(all.left(3));
        ASSERT_TRUE(client.ConnectToHost(kLocalHost, server.port(), 5000));
        client.StartListening();
        ASSERT_TRUE(server.delivered().waitIdle(5000, false));
        if (stream == Stream::BeforeTheRequest) {
            // The rest of the stream comes before the step that reads the request, so the client
            // may already have written it while the peer is still sending.
            sendStream(3);
            server.expectRequest(15);
        } else {
            server.expectRequest(15);
            sendStream(0);
        }
        if (stream == Stream::ThenSilence)
            server.wait(2 * kDelayMs);
        server.sendReply(bytes({ 1 }));

        EXPECT_TRUE(client.RequestOK(15));
        // One window in the silent case, not one for each delay that passes.
        EXPECT_EQ(waitWindows, stream == Stream::ThenSilence ? 1 : 0);
        EXPECT_TRUE(events.isEmpty()) << "acted on during the request";
        expectPeerDone(server);
        EXPECT_TRUE(client.IsConnected(true));
        // Acting on the pushes takes turns of the event loop after the request. None may be lost,
        // and the loop below checks their order.
        ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == pushes; }, 30000));
        for (int n = 0; n < pushes; ++n)
            EXPECT_EQ(events[n][0].toByteArray(), QByteArray("event ") + QByteArray::number(n));
    }
}

TEST_F(TcmTest, APushSentJustBeforeTheReplyIsHandledAfterTheRequest)
{
    // A short interval lets the held messages be acted on soon after the requests.
    cm.setPushIntervalMs(20);
    // The three replies each meet a push in a different place: whole and ahead of the reply, cut
    // in two ahead of it and also behind it, and right behind it in the same write.
    peer.expectRequest(15)
        .sendPush("MSG:", "one")
        .sendReply(bytes({ 1 }))
        // A push cut in two, then the reply and another push in the same write.
        .expectRequest(15)
        .send("MSG:t")
        .wait(100)
        .send("wo!!EOM!!" + WireFrame::encodeReply(bytes({ 1 }))
              + WireFrame::encodePush("MSG:", "three"))
        // A push right behind the reply stays in the socket: nothing new will announce it.
        .expectRequest(15)
        .send(WireFrame::encodeReply(bytes({ 1 })) + WireFrame::encodePush("MSG:", "four"));
    connectToPeer();

    EXPECT_TRUE(cm.RequestOK(15));
    // Acted on only once the request is over (at the latest before the next one is written),
    // in the order they came.
    EXPECT_TRUE(prompts.shown.isEmpty());
    // The reply and the push "three" arrive together, so the client must stop reading exactly at
    // the end of the reply's body and leave the rest for the next reader.
    EXPECT_TRUE(cm.RequestOK(15));
    EXPECT_TRUE(cm.RequestOK(15));
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.shown.size() == 4; }, 5000));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("one"));
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("two"));
    EXPECT_EQ(prompts.shown[2].text, QStringLiteral("three"));
    EXPECT_EQ(prompts.shown[3].text, QStringLiteral("four"));
    EXPECT_TRUE(cm.IsConnected(true));
    expectPeerDone(peer);
}

TEST_F(TcmTest, APushThatNeverEndsClosesTheConnectionBeforeTheRequest)
{
    cm.setReadTimeoutMs(300);
    // Without "!!EOM!!" the client can't tell where a reply would begin, so it may not send a
    // request.
    peer.send("MSG:no end mark");
    connectToPeer(false);
    settleWithoutEvents();
    // Added only after the push has arrived. From here the next thing the peer may see is the
    // close, so a written request would count as a failure.
    peer.expectClosed();

    EXPECT_FALSE(cm.RequestOK(15));
    EXPECT_FALSE(cm.IsConnected(false));
    EXPECT_EQ(prompts.shown.size(), 1);
    expectPeerDone(peer); // the request itself was never written
}

TEST_F(TcmTest, PushesWhileIdleAreHandledAndUnknownKindsDropped)
{
    QSignalSpy im(&cm, &TCM::imMessage);
    cm.setPushIntervalMs(20);
    // The unknown kind comes first, so the test also shows that dropping it doesn't hold up the
    // messages behind it.
    peer.sendPush("XYZ:", "ignored").sendPush("IMM:", "event").sendPush("MSG:", "Hello");
    connectToPeer();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.shown.isEmpty(); }, 5000));
    // Allows time for a further box to appear, which the count below would then catch.
    QTest::qWait(50);
    // Only "MSG:" shows a box; the "IMM:" push leaves through the signal, without its four-letter
    // prefix.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Message From TAVO Server"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Hello"));
    ASSERT_EQ(im.size(), 1);
    EXPECT_EQ(im[0][0].toByteArray(), QByteArray("event"));
}

// Pushes that come together are acted on together, in order: with a minute between turns, a
// turn each would leave all but the first waiting.
TEST_F(TcmTest, PushesComingTogetherWhileIdleAreHandledTogether)
{
    constexpr int kPushes = 10;
    cm.setPushIntervalMs(60000);
    QByteArray all;
    for (int n = 0; n < kPushes; ++n)
        all += WireFrame::encodePush("MSG:", QByteArray("line " + QByteArray::number(n)));
    peer.send(all);
    connectToPeer();

    // Waits for at least the expected number and compares exactly afterwards, so a message handled
    // twice fails at once and not by running out of time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.shown.size() >= kPushes; }, 10000))
        << prompts.shown.size() << " shown";
    ASSERT_EQ(prompts.shown.size(), kPushes);
    for (int n = 0; n < kPushes; ++n)
        EXPECT_EQ(prompts.shown[n].text, QStringLiteral("line %1").arg(n));
}

TEST_F(TcmTest, InputAfterTheGreetingIsReadOnceListeningStarts)
{
    // Greeting lines and a push arrive in one write. Reading a line must take it up to its line
    // end and no further, or the push behind it would be lost.
    peer.send("first\r\nTAVOHELLO 1\r\n" + WireFrame::encodePush("MSG:", "Welcome"));
    connectToPeer(false);
    // Preset to true so that the check proves the reader writes false on success.
    bool timedOut = true;
    EXPECT_EQ(cm.ReadGreetingLine(2000, &timedOut), QByteArray("first"));
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(cm.ReadGreetingLine(2000, &timedOut), QByteArray("TAVOHELLO 1"));
    ASSERT_TRUE(peer.waitIdle());
    // The push is in the socket already; no new data will announce it.
    QTest::qWait(50);
    // Before StartListening, pushes are not acted on, so they can't interfere with the greeting
    // exchange.
    EXPECT_TRUE(prompts.shown.isEmpty());

    // Must look at data that is already there as well as wait for news from the socket, which
    // signals only new arrivals.
    cm.StartListening();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.shown.isEmpty(); }, 5000));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Welcome"));
}

// --- Disconnects asked for by pushes or by a broken connection -------------------------------

TEST_F(TcmTest, ByeDisconnectsOnTheTimerAndShowsTheReasonOnce)
{
    // The text has three fields split by tabs. The second becomes the box's caption and the third
    // its text; the first is not shown.
    peer.sendPush("BYE:", "x\tMaintenance\tBack at 5").expectClosed();
    connectToPeer();
    // The push itself only stores the reason and sets the flag. The connection stays open until
    // CheckPendingDisconnect acts on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cm.DisconnectPending; }, 5000));
    EXPECT_TRUE(cm.IsConnected(true));
    EXPECT_TRUE(prompts.shown.isEmpty());

    // Only while logged in.
    Settings.LoggedIn = false;
    // Without a login nothing happens, and the pending reason is kept for the call after LoggedIn
    // is set again.
    cm.CheckPendingDisconnect();
    EXPECT_TRUE(cm.IsConnected(false));
    Settings.LoggedIn = true;

    cm.CheckPendingDisconnect();
    EXPECT_FALSE(cm.IsConnected(false));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("information"));
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Maintenance"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Back at 5"));
    // The call before used up the reason, so the regular timer can call this as often as it likes
    // without a second box.
    cm.CheckPendingDisconnect();
    EXPECT_EQ(prompts.shown.size(), 1);
    expectPeerDone(peer);
}

TEST_F(TcmTest, AServerCloseWhileIdleIsReportedByTheTimer)
{
    // With a "BYE:" in front, its reason wins over the general one for a lost connection.
    for (const bool bye : { false, true }) {
        SCOPED_TRACE(bye);
        prompts.shown.clear();
        ScriptedPeer server;
        TCM client;
        QSignalSpy closed(&client, &TCM::connectionClosed);
        if (bye)
            server.sendPush("BYE:", "x\tMaintenance\tBack at 5");
        server.close();
        ASSERT_TRUE(client.ConnectToHost(kLocalHost, server.port(), 5000));
        client.StartListening();
        // Started so that the test can see the lost connection stop it. The interval of 4 minutes
        // is too long to fire here.
        client.StartStayAlive(4);

        ASSERT_TRUE(QTest::qWaitFor([&] { return closed.size() == 1; }, 5000));
        EXPECT_TRUE(client.DisconnectPending);
        EXPECT_FALSE(client.StayAliveActive());
        QTest::qWait(20); // a queued "BYE:" is acted on first
        // The second call checks that the reason is shown once. The connection is gone already, so
        // only the report remains to be made.
        client.CheckPendingDisconnect();
        client.CheckPendingDisconnect();
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].caption,
                  bye ? QStringLiteral("Maintenance") : QStringLiteral("Connection Interrupted"));
    }
}

TEST_F(TcmTest, AnEndlessPushWhileIdleBreaksTheConnection)
{
    QSignalSpy closed(&cm, &TCM::connectionClosed);
    // The filler alone has the size of the limit, and the four bytes of "MSG:" take the message
    // over it without an end mark. Without a limit the client would collect bytes forever.
    peer.send("MSG:" + QByteArray(WireFrame::kMaxPushMessage, 'x')).expectClosed();
    connectToPeer();

    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.size() == 1; }, 5000));
    EXPECT_TRUE(cm.DisconnectPending);
    EXPECT_EQ(cm.DisconnectCaption, QStringLiteral("Connection Interrupted"));
    expectPeerDone(peer);
}

TEST_F(TcmTest, OurOwnDisconnectStoresNoReason)
{
    peer.expectClosed();
    connectToPeer();
    QSignalSpy closed(&cm, &TCM::connectionClosed);

    cm.Disconnect();
    EXPECT_FALSE(cm.IsConnected(false));
    EXPECT_EQ(closed.size(), 1);
    // Gives queued events a turn, in case the closed socket reports itself later and is mistaken
    // for a lost connection.
    QTest::qWait(20);
    EXPECT_FALSE(cm.DisconnectPending);
    cm.CheckPendingDisconnect();
    EXPECT_TRUE(prompts.shown.isEmpty());
    expectPeerDone(peer);
    // Nothing when not connected.
    cm.Disconnect();
    EXPECT_EQ(closed.size(), 1);
}

// --- Keep-alive and progress -----------------------------------------------------------------

TEST_F(TcmTest, KeepAliveGoesOutAfterAnIdleInterval)
{
    // Shortens the client's minute to 50 ms, so the interval of 2 minutes below lasts 100 ms.
    cm.setMinuteMs(50);
    // The keep-alive is request 14 without a payload: two bytes of number and four bytes of length
    // zero.
    peer.expectBytes(bytes({ 14, 0, 0, 0, 0, 0 })).sendReply(bytes({ 1 }));
    connectToPeer();
    cm.StartStayAlive(2);
    EXPECT_TRUE(cm.StayAliveActive());
    expectPeerDone(peer);
    cm.StopStayAlive();
    EXPECT_FALSE(cm.StayAliveActive());
}

TEST_F(TcmTest, KeepAliveWaitsWhileRequestsKeepComing)
{
    cm.setMinuteMs(250); // 500 ms
    // Each round waits 20 ms, so 30 rounds last at least 600 ms. That is longer than the 500 ms
    // interval, and a timer not restarted by requests would fire during the run.
    constexpr int kRequests = 30;
    for (int i = 0; i < kRequests; ++i)
        peer.expectRequest(15).sendReply(bytes({ 1 }));
    connectToPeer();
    cm.StartStayAlive(2);
    // Together far longer than the interval, but never an interval without a request.
    for (int i = 0; i < kRequests; ++i) {
        EXPECT_TRUE(cm.RequestOK(15));
        QTest::qWait(20);
    }
    cm.StopStayAlive();
    expectPeerDone(peer); // a keep-alive in between would have broken the script
}

TEST_F(TcmTest, ProgressOnlyForFramesOfAThousandBytesOrMore)
{
    struct Case
    {
        int payload;
        int reply;
    };
    // Frames of 999 and 1000 bytes; replies of 999 and 1000 bytes.
    const Case cases[] = { { 993, 999 }, { 994, 1000 } };
    for (const Case &c : cases)
        peer.expectRequest(20, QByteArray(c.payload, 'p')).sendReply(QByteArray(c.reply, 'r'));
    connectToPeer();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.payload);
        // A new spy for each case keeps the signals of the small transfer apart from those of the
        // large one.
        QSignalSpy progress(&cm, &TCM::transferProgress);
        QByteArray stream;
        ASSERT_TRUE(cm.RequestStream(20, QByteArray(c.payload, 'p'), stream));
        QList<QList<QVariant>> writes, reads;
        for (const QList<QVariant> &event : progress) {
            // Argument 2 is the total. A total of 4 would mean that reading the length prefix had
            // been reported as a transfer of its own.
            EXPECT_NE(event[2].toLongLong(), 4) << "the reply length shows no progress";
            (event[0].value<char>() == 'W' ? writes : reads).append(event);
        }
        const bool large = c.payload + 6 >= 1000;
        ASSERT_EQ(writes.isEmpty(), !large);
        ASSERT_EQ(reads.isEmpty(), c.reply < 1000);
        if (large) {
            // A display can rely on a first report of 0 and a last one equal to the total, 1000 of
            // 1000.
            EXPECT_EQ(writes.first()[1].toLongLong(), 0);
            EXPECT_EQ(writes.last()[1].toLongLong(), 1000);
            EXPECT_EQ(writes.last()[2].toLongLong(), 1000);
            EXPECT_EQ(reads.last()[1].toLongLong(), 1000);
            EXPECT_EQ(reads.last()[2].toLongLong(), 1000);
        }
    }
    expectPeerDone(peer);
}

TEST_F(TcmTest, EachKindOfReplyIsCappedBeforeItsBodyIsRead)
{
    using Call = std::function<bool(TCM &, QByteArray &)>;
    // RequestText has no success flag, so an empty result stands for failure. The replies here are
    // far from empty, so the two can't be confused.
    const Call text = [](TCM &c, QByteArray &out) {
        out = c.RequestText(15, {});
        return !out.isEmpty();
    };
    const Call stream = [](TCM &c, QByteArray &out) { return c.RequestStream(15, {}, out); };
    const struct
    {
        const char *name;
        Call call;
        // The first two lengths lie one byte over the cap of their kind. The third is over the
        // text cap but goes to a stream, which shows that the caps are separate.
        qint32 length;
        bool taken;
    } cases[] = {
        { "text over its cap", text, WireFrame::kMaxTextReply + 1, false },
        { "stream over its cap", stream, WireFrame::kMaxStreamReply + 1, false },
        { "stream longer than any text", stream, WireFrame::kMaxTextReply + 1, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        ScriptedPeer server;
        TCM client;
        // The whole reply is sent either way; one over its cap is not read.
        server.expectRequest(15).sendReply(QByteArray(c.length, 's'));
        ASSERT_TRUE(client.ConnectToHost(kLocalHost, server.port(), 5000));

        QByteArray reply;
        EXPECT_EQ(c.call(client, reply), c.taken);
        EXPECT_EQ(reply.size(), c.taken ? c.length : 0);
        // The unread body of a refused reply would be taken for the next reply, so the connection
        // has to close.
        EXPECT_EQ(client.IsConnected(false), c.taken);
        EXPECT_EQ(prompts.shown.size(), c.taken ? 0 : 1);
        // A refused reply may cut the server's write short.
        if (c.taken)
            expectPeerDone(server);
    }
}

// --- File downloads --------------------------------------------------------------------------

class TcmDownloadTest : public TcmTest
{
protected:
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    // A missing file gives a marker text, so that it can't pass for an empty file.
    static QByteArray contents(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static qint64 modified(const QString &file)
    {
        return QFileInfo(file).lastModified().toMSecsSinceEpoch();
    }

    // The folder and all that the test wrote into it are removed together with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(TcmDownloadTest, SavesTheFileWithItsTimeAndOverwritesOnlyWhenAsked)
{
    const QString name = QStringLiteral("Update.lst");
    // The last eight bytes of a reply are the file's time and the rest is its contents: "hello"
    // comes as 13 bytes, of which 5 are saved.
    peer.expectRequest(30)
        .sendReply("hello" + fileTime(kTime2020))
        .expectRequest(30)
        .sendReply("other" + fileTime(kTime2021))
        .expectRequest(30)
        .sendReply("new" + fileTime(kTime2021));
    connectToPeer();

    // The last two arguments say whether to replace an existing file and whether to give the file
    // the server's time.
    EXPECT_TRUE(cm.DownloadFile(30, {}, m_dir.path(), name, true, true));
    EXPECT_EQ(contents(path(name)), QByteArray("hello"));
    EXPECT_EQ(modified(path(name)), kMsecs2020);

    // An existing file is kept, its time too, and the transfer still counts.
    EXPECT_TRUE(cm.DownloadFile(30, {}, m_dir.path(), name, false, true));
    EXPECT_EQ(contents(path(name)), QByteArray("hello"));
    EXPECT_EQ(modified(path(name)), kMsecs2020);

    // The folder may end in a slash or not; the same file is meant.
    EXPECT_TRUE(cm.DownloadFile(30, {}, m_dir.path() + '/', name, true, false));
    EXPECT_EQ(contents(path(name)), QByteArray("new"));
    EXPECT_NE(modified(path(name)), kMsecs2021);
    expectPeerDone(peer);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(TcmDownloadTest, TheBodyGoesToATemporaryFileBesideTheTargetAsItArrives)
{
    const QString name = QStringLiteral("big.bin");
    const QByteArray first(300000, 'a');
    const QByteArray second(300000, 'b');
    // The length announces both pieces and the time stamp, 300000 + 300000 + 8 bytes. The pause
    // between the pieces is when the timer below looks at the folder.
    peer.expectRequest(30)
        .send(Int32Bytes(first.size() + second.size() + 8) + first)
        .wait(1500)
        .send(second + fileTime(kTime2020));
    connectToPeer();

    // While the request waits for the rest, look for an open file in the target folder.
    const QString folder = QDir(m_dir.path()).canonicalPath();
    // Holds the largest size seen, because the temporary file may be looked at before its first
    // bytes are written. The folder above is in canonical form, since the links under /proc show
    // resolved paths.
    qint64 partial = 0;
    bool targetSeenEarly = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        // The target may not exist until the transfer is complete; otherwise a broken download
        // could leave half a file under the final name.
        targetSeenEarly = targetSeenEarly || QFileInfo::exists(path(name));
        // On Linux this folder holds a link for each file the process has open, which finds the
        // temporary file whatever its name.
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo &fd : fds.entryInfoList(QDir::System | QDir::Files)) {
            if (fd.symLinkTarget().startsWith(folder + u'/'))
                partial = qMax(partial, QFileInfo(fd.absoluteFilePath()).size());
        }
    });
    look.start(20);

    EXPECT_TRUE(cm.DownloadFile(30, {}, m_dir.path(), name, false, true));
    // Stopped before the checks, so that targetSeenEarly can't pick up the finished file.
    look.stop();
    // Most of the first piece (the file is written through a small buffer).
    EXPECT_GE(partial, first.size() / 2);
    EXPECT_FALSE(targetSeenEarly);
    EXPECT_EQ(contents(path(name)), first + second);
    EXPECT_EQ(modified(path(name)), kMsecs2020);
    // Nothing but the file is left in the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList { name });
    expectPeerDone(peer);
}

TEST_F(TcmDownloadTest, ATimeStampAloneGivesAnEmptyFile)
{
    // The whole body is the time stamp, so 8 - 8 = 0 bytes remain for the file, which is still
    // created and counts as a success.
    peer.expectRequest(30).sendReply(fileTime(kTime2021));
    connectToPeer();
    EXPECT_TRUE(cm.DownloadFile(30, {}, m_dir.path(), QStringLiteral("empty"), false, true));
    EXPECT_EQ(contents(path(QStringLiteral("empty"))), QByteArray());
    EXPECT_EQ(modified(path(QStringLiteral("empty"))), kMsecs2021);
}

TEST_F(TcmDownloadTest, RepliesWithoutAWholeTimeStampWriteNothing)
{
    // Bodies of 0 and 7 bytes are both too short for the 8-byte stamp. The 7-byte one is the
    // largest that must fail.
    peer.expectRequest(30)
        .sendReply(QByteArray())
        .expectRequest(30)
        .sendReply(QByteArray("1234567"));
    connectToPeer();
    EXPECT_FALSE(cm.DownloadFile(30, {}, m_dir.path(), QStringLiteral("a"), true, true));
    EXPECT_FALSE(cm.DownloadFile(30, {}, m_dir.path(), QStringLiteral("a"), true, true));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a"))));
    EXPECT_TRUE(prompts.shown.isEmpty());
    // The short bodies were read in full, so the stream is in step and the connection can go on.
    EXPECT_TRUE(cm.IsConnected(true));
}

TEST_F(TcmDownloadTest, AFileThatCannotBeWrittenFails)
{
    peer.expectRequest(30).sendReply("data" + fileTime(kTime2020));
    connectToPeer();
    // The parent folder does not exist, and the download is expected to fail rather than create
    // it.
    const QString folder = path(QStringLiteral("missing/folder"));
    EXPECT_FALSE(cm.DownloadFile(30, {}, folder, QStringLiteral("a"), true, true));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Could not save file"));
    EXPECT_TRUE(prompts.shown[0].text.contains(QDir::toNativeSeparators(folder)));
    // A local write error is no fault of the stream, so the connection survives it.
    EXPECT_TRUE(cm.IsConnected(true));
}

// --- Connect steps ---------------------------------------------------------------------------

TEST_F(TcmTest, ConnectFailsWithTheSocketsMessage)
{
    // Listening on port 0 makes the system pick a free port. Closing it again gives a number on
    // which nothing answers, so the connection is refused.
    QTcpServer closedPort;
    ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closedPort.serverPort();
    closedPort.close();
    QSignalSpy closed(&cm, &TCM::connectionClosed);

    EXPECT_FALSE(cm.ConnectToHost(kLocalHost, port, 2000));
    EXPECT_FALSE(cm.LastSocketError().isEmpty());
    EXPECT_FALSE(cm.IsConnected(false));
    // The signal reports the end of a connection, and here none had been made.
    EXPECT_EQ(closed.size(), 0);
}

TEST_F(TcmTest, GreetingLineFailures)
{
    struct Case
    {
        const char *name;
        QByteArray sent;
        bool close;
        bool timedOut;
    };
    const Case cases[] = {
        { "time-out", "TAVOHEL", false, true },
        { "over-long", QByteArray(5000, 'x'), false, false },
        { "closed", "TAVOHEL", true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer server;
        TCM client;
        server.send(c.sent);
        if (c.close)
            server.close();
        ASSERT_TRUE(client.ConnectToHost(kLocalHost, server.port(), 5000));
        // Waits until the peer has sent its bytes, and in the last case closed, so the reader's
        // 300 ms are not spent on the peer.
        ASSERT_TRUE(server.waitIdle(5000, false));

        // Preset to the opposite of the expected value, so the check passes only if the reader
        // writes it.
        bool timedOut = !c.timedOut;
        EXPECT_EQ(client.ReadGreetingLine(300, &timedOut), QByteArray());
        EXPECT_EQ(timedOut, c.timedOut);
        // Only the time-out leaves the connection open. An over-long line or a close ends it, and
        // all three leave a message in LastSocketError.
        EXPECT_EQ(client.IsConnected(false), c.timedOut);
        EXPECT_FALSE(client.LastSocketError().isEmpty());
    }
}

// --- Stream readers --------------------------------------------------------------------------

TEST(TcmReadersTest, ReadersStayInsideTheStream)
{
    // The parts begin at 0, 4, 8, 12, 16, 20 and 24, and the whole is 26 bytes long. The length
    // 100 promises more than the two bytes behind it.
    const QByteArray stream
        = Int32Bytes(42) + Int32Bytes(4) + QByteArray("abc\0", 4) + Int32Bytes(0) + Int32Bytes(-5) + Int32Bytes(100) + "xy";
    qsizetype cursor = 0;
    EXPECT_EQ(TCM::ReadInt(stream, cursor), 42);
    // The length of 4 includes the zero byte, which is left out of the result but passed over by
    // the cursor: 4 + 4 + 4 = 12.
    EXPECT_EQ(TCM::ReadText(stream, cursor), QByteArray("abc"));
    EXPECT_EQ(cursor, 12);
    EXPECT_EQ(TCM::ReadText(stream, cursor), QByteArray()); // length 0: cursor moves by 4
    EXPECT_EQ(cursor, 16);
    // A negative length counts as an empty text. The cursor moves past the four length bytes and
    // not backwards by 5, so a loop over the stream can't get stuck.
    EXPECT_EQ(TCM::ReadText(stream, cursor), QByteArray());
    EXPECT_EQ(cursor, 20);
    // A length past the end takes what is there and stops at the end.
    EXPECT_EQ(TCM::ReadText(stream, cursor), QByteArray("xy"));
    EXPECT_EQ(cursor, stream.size());
    // At the end of the stream there are no four bytes left to read, so the result is 0 and the
    // cursor stays.
    EXPECT_EQ(TCM::ReadInt(stream, cursor), 0);
    EXPECT_EQ(cursor, stream.size());
    // A cursor in front of the stream is refused too and does not read outside the buffer.
    qsizetype before = -3;
    EXPECT_EQ(TCM::ReadInt(stream, before), 0);
}

TEST(TcmReadersTest, ReadJPEG)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPEG"));

    // Four entries, each with its length in front: a whole picture, an empty one, three bytes that
    // are no picture, and one cut to half of its announced length.
    const QByteArray stream = Int32Bytes(jpeg.size()) + jpeg + Int32Bytes(0) + Int32Bytes(3) + "bad"
        + Int32Bytes(jpeg.size()) + jpeg.left(jpeg.size() / 2);
    qsizetype cursor = 0;
    QImage image;
    EXPECT_TRUE(TCM::ReadJPEG(stream, cursor, image));
    EXPECT_EQ(image.size(), QSize(4, 3));
    EXPECT_FALSE(TCM::ReadJPEG(stream, cursor, image));
    EXPECT_FALSE(TCM::ReadJPEG(stream, cursor, image));
    // The cursor has passed the empty and the unreadable entry by their lengths, so one bad
    // picture does not spoil what follows it.
    EXPECT_EQ(cursor, 4 + jpeg.size() + 4 + 4 + 3);
    EXPECT_FALSE(TCM::ReadJPEG(stream, cursor, image)); // cut short
    // As with ReadText, a length past the end moves the cursor to the end and not beyond.
    EXPECT_EQ(cursor, stream.size());
}

} // namespace
