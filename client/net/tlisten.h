// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QQueue>
#include <QTimer>

class TCM;

// The reader of the server's pushed messages ("KIND:" body "!!EOM!!"). TCM hands it every byte
// that arrives outside a reply; each whole message is acted on by HandleServerMessage from the
// event loop, never inside the read that found it, so a message that shows a modal box cannot
// re-enter the reading. Messages are handled in the order they arrived, all those waiting in
// one turn with a pause between turns, and never while a request is in flight: those read
// during a request wait for it to end. A turn opens at most one pushed link; the others wait,
// in order, for the turns after it.
//
// It never touches the socket and never disconnects: a "BYE:" only records the reason in its
// TCM, whose CheckPendingDisconnect (the main window's timer) carries it out.
class TListen : public QObject
{
    Q_OBJECT
public:
    explicit TListen(TCM &cm, QObject *parent = nullptr);

    // Adds bytes received outside a reply and queues every whole message. False when more
    // than WireFrame::kMaxPushMessage bytes are buffered without an end mark: the stream is out
    // of step, and the partial message is dropped.
    bool Feed(QByteArrayView bytes);
    // Feeds bytes only up to the end mark of the message under way: how many it took (all
    // when the end mark is not among them), -1 when out of step as Feed tells.
    qsizetype FeedToEnd(QByteArrayView bytes);
    // True while part of a message waits for the rest.
    bool HasPartial() const { return !m_buffer.isEmpty(); }
    // A request has ended: queued messages are handled again.
    void Resume();
    // The pause between two turns of the event loop that handle messages (default 1000 ms).
    void SetInterval(int ms) { m_intervalMs = ms; }
    // Queues a message (without its end mark) that arrived where a reply was expected.
    void Queue(const QByteArray &message);
    // Drops a partial message; queued whole messages are still handled.
    void Reset() { m_buffer.clear(); }

    // Acts on one message (without its end mark) as its kind says: "BYE:", "MSG:", "IMM:",
    // "URL:"; anything else is dropped. Never throws.
    void HandleServerMessage(const QByteArray &message);

private:
    void DispatchMessage();
    void Schedule(int delayMs);

    TCM &m_cm;
    QByteArray m_buffer;
    QQueue<QByteArray> m_queue;
    QTimer *m_turn;
    int m_intervalMs = 1000;
    bool m_dispatching = false;
};
