// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/tlisten.h"

#include "client/base/messageboxes.h"
#include "client/base/tabfields.h"
#include "client/net/tcm.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

TListen::TListen(TCM &cm, QObject *parent)
    : QObject(parent)
    , m_cm(cm)
    , m_turn(new QTimer(this))
{
    m_turn->setSingleShot(true);
    connect(m_turn, &QTimer::timeout, this, &TListen::DispatchMessage);
}

bool TListen::Feed(QByteArrayView bytes)
{
    // Only the new bytes (and the end of the old ones) can complete an end mark: a message
    // that arrives in many pieces is not searched again from its start for each.
    const qsizetype from = qMax<qsizetype>(0, m_buffer.size() - (WireFrame::kPushEndSize - 1));
    m_buffer.append(bytes);
    if (m_buffer.indexOf(QByteArrayView(WireFrame::kPushEnd, WireFrame::kPushEndSize), from) >= 0) {
        while (std::optional<QByteArray> message = WireFrame::takePush(m_buffer))
            Queue(*message);
    }
    if (m_buffer.size() > WireFrame::kMaxPushMessage) {
        m_buffer.clear();
        return false;
    }
    return true;
}

qsizetype TListen::FeedToEnd(QByteArrayView bytes)
{
    const QByteArrayView endMark(WireFrame::kPushEnd, WireFrame::kPushEndSize);
    // The end mark may begin in what is buffered already (never whole there).
    const qsizetype kept = qMin<qsizetype>(m_buffer.size(), WireFrame::kPushEndSize - 1);
    QByteArray ahead = m_buffer.right(kept);
    ahead.append(bytes);
    const qsizetype end = ahead.indexOf(endMark);
    const qsizetype taken = end < 0 ? bytes.size() : end + WireFrame::kPushEndSize - kept;
    return Feed(bytes.first(taken)) ? taken : -1;
}

void TListen::Queue(const QByteArray &message)
{
    m_queue.enqueue(message);
    Schedule(0);
}

void TListen::Schedule(int delayMs)
{
    // A turn already due keeps its time, so a steady stream cannot shorten the pause.
    if (!m_turn->isActive() && !m_dispatching)
        m_turn->start(delayMs);
}

void TListen::Resume()
{
    if (!m_queue.isEmpty())
        Schedule(0);
}

void TListen::DispatchMessage()
{
    // Never under a request: the request handles what waits before it writes, and resumes
    // the turns when it ends.
    if (m_queue.isEmpty() || m_dispatching || m_cm.Busy || m_cm.Waiting())
        return;
    // Every message waiting when the turn begins is acted on in it: a busy conference must not
    // fall behind by a turn per line. A box shown by a message runs an event loop; messages
    // queued meanwhile wait for it, and for the next turn. Links are the exception: a turn
    // opens one page, and the links behind it keep their order for the turns that follow, so a
    // burst opens no browser window per link at once.
    m_dispatching = true;
    QList<QByteArray> laterLinks;
    bool linkOpened = false;
    for (qsizetype waiting = m_queue.size(); waiting > 0 && !m_queue.isEmpty(); --waiting) {
        QByteArray message = m_queue.dequeue();
        if (WireFrame::splitPush(message).kind == "URL:") {
            if (linkOpened) {
                laterLinks.append(std::move(message));
                continue;
            }
            linkOpened = true;
        }
        HandleServerMessage(message);
        // A request in flight now resumes the turns when it ends.
        if (m_cm.Busy || m_cm.Waiting())
            break;
    }
    // They came before whatever is still queued.
    for (auto link = laterLinks.crbegin(); link != laterLinks.crend(); ++link)
        m_queue.prepend(*link);
    m_dispatching = false;
    if (!m_queue.isEmpty() && !m_cm.Busy && !m_cm.Waiting())
        Schedule(m_intervalMs);
}

void TListen::HandleServerMessage(const QByteArray &message)
{
    try {
        const WireFrame::PushMessage push = WireFrame::splitPush(message);
        if (push.kind == "BYE:") {
            const QByteArray caption = GetTabField(push.body, 1);
            if (caption.isEmpty()) {
                m_cm.DisconnectCaption = QStringLiteral("Disconnected!");
                m_cm.DisconnectText = QStringLiteral(
                    "Your connection has been disconnected by the server.  Please try to "
                    "re-connect after a few minutes.");
            } else {
                m_cm.DisconnectCaption = Win1252Codec::toUnicode(caption);
                m_cm.DisconnectText = Win1252Codec::toUnicode(GetTabField(push.body, 2));
            }
            m_cm.ReasonPending = true;
            m_cm.DisconnectPending = true;
        } else if (push.kind == "MSG:") {
            ShowInfoBox(QStringLiteral("Message From TAVO Server"),
                        Win1252Codec::toUnicode(push.body), MainBoxOwner());
        } else if (push.kind == "IMM:") {
            Q_EMIT m_cm.imMessage(push.body);
        } else if (push.kind == "URL:") {
            Q_EMIT m_cm.linkPushed(Win1252Codec::toUnicode(push.body));
        }
    } catch (...) {
        // A message that cannot be acted on must not end the reading of the next.
    }
}
