// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// A scripted TCP peer on 127.0.0.1 for byte-exact tests of the client's connection. It runs
// in its own thread with blocking sockets, because the client blocks the test's thread while
// it waits for a reply. The script is a list of steps run in order against the accepted
// connection (the first connection is accepted before the first step). Steps may be added at
// any time, also while earlier ones run; when they run out the peer idles with the
// connection open, reading nothing. A step that fails is noted in failures() and ends the
// script: the remaining steps are skipped.
//
//   ScriptedPeer peer;
//   peer.expectRequest(15)                       // u16 15, i32 0: the 6-byte frame
//       .sendReply(QByteArray("\x01", 1))
//       .sendPush("MSG:", "Hello")
//       .expectRequest(13, WireFrame::textPayload("ab"))
//       .reset();                                // abort with RST
//   ASSERT_TRUE(cm.ConnectToHost("127.0.0.1", peer.port(), 5000));
//   EXPECT_TRUE(cm.RequestOK(15));
//   ...
//   EXPECT_TRUE(peer.waitIdle());                // every step ran
//   EXPECT_EQ(peer.failures(), QStringList());
//   EXPECT_EQ(peer.received().at(0), QByteArray("\x0f\0\0\0\0\0", 6));
class ScriptedPeer : public QThread
{
public:
    ScriptedPeer();
    ~ScriptedPeer() override;

    quint16 port() const { return m_port; }
    // How long an expecting step waits for its bytes (default 5000 ms).
    void setStepTimeoutMs(int ms) { m_stepTimeoutMs = ms; }

    // Reads exactly bytes.size() bytes and compares them.
    ScriptedPeer &expectBytes(const QByteArray &bytes);
    // Reads one request frame and compares its code and payload.
    ScriptedPeer &expectRequest(quint16 code, const QByteArray &payload = {});
    // Reads one request frame of any code and payload (see received()).
    ScriptedPeer &expectAnyRequest();
    // Fails when any byte arrives within ms.
    ScriptedPeer &expectSilence(int ms);
    // Waits until the client closes the connection; bytes read meanwhile are recorded.
    ScriptedPeer &expectClosed();
    ScriptedPeer &send(const QByteArray &bytes);
    // A reply frame: i32 length, body.
    ScriptedPeer &sendReply(const QByteArray &body);
    // A pushed message: kind, body, "!!EOM!!".
    ScriptedPeer &sendPush(const QByteArray &kind, const QByteArray &body);
    ScriptedPeer &wait(int ms);
    // Waits until the client's end has taken every byte sent so far into its socket, whether or
    // not the client reads them.
    ScriptedPeer &delivered();
    // Graceful close (FIN).
    ScriptedPeer &close();
    // Abortive close (RST).
    ScriptedPeer &reset();
    // Drops the current connection and waits for the client's next one.
    ScriptedPeer &accept();

    // Waits until every step added so far has run (or been skipped). With processEvents the
    // calling thread's events run meanwhile, so a client on it reads what the peer sends.
    bool waitIdle(int timeoutMs = 5000, bool processEvents = true);
    // What each expecting step read, in order (whole frames for expectRequest).
    QList<QByteArray> received() const;
    QStringList failures() const;

protected:
    void run() override;

private:
    enum class Kind {
        ExpectBytes,
        ExpectRequest,
        ExpectAnyRequest,
        ExpectSilence,
        ExpectClosed,
        Send,
        Wait,
        Delivered,
        Close,
        Reset,
        Accept
    };
    struct Step
    {
        Kind kind;
        QByteArray bytes;
        int ms = 0;
        QString what;
    };

    ScriptedPeer &add(Step step);

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QList<Step> m_steps;
    qsizetype m_done = 0;
    QList<QByteArray> m_received;
    QStringList m_failures;
    quint16 m_port = 0;
    std::atomic<int> m_stepTimeoutMs { 5000 };
    std::atomic<bool> m_stop { false };
};
