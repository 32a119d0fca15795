// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/tlisten.h"

#include "client/core/messageboxes.h"
#include "client/core/shellhelpers.h"
#include "client/core/tabfields.h"
#include "client/core/tcm.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

// Turns the bytes of the connection into server messages and acts on them one at a time. Feed
// collects bytes and cuts out complete messages, Queue stores them and posts DispatchMessage to
// the event loop, and that passes them to HandleServerMessage in order of arrival. No message is
// therefore handled inside Feed. The TCM is held by reference and has to outlive this object.
TListen::TListen(TCM &cm, QObject *parent)
    : QObject(parent)
    , m_cm(cm)
{ }

bool TListen::Feed(QByteArrayView bytes)
{
    m_buffer.append(bytes);
    while (std::optional<QByteArray> message = WireFrame::takePush(m_buffer))
        Queue(*message);
    // Measured after the complete messages are taken out, so only an unfinished one can exceed the
    // limit. Messages queued before that are still handled.
    if (m_buffer.size() > WireFrame::kMaxPushMessage) {
        m_buffer.clear();
        return false;
    }
    return true;
}

void TListen::Queue(const QByteArray &message)
{
    m_queue.enqueue(message);
    // One posted call empties the whole queue, so no second one is needed while it is pending.
    if (!m_dispatchPosted) {
        m_dispatchPosted = true;
        QMetaObject::invokeMethod(this, &TListen::DispatchMessage, Qt::QueuedConnection);
    }
}

void TListen::DispatchMessage()
{
    // Cleared before the check below, so a message that arrives while a box is open can post a
    // call again.
    m_dispatchPosted = false;
    // A box shown by one message runs an event loop; messages queued meanwhile wait for the
    // outer loop here instead of stacking boxes.
    if (m_dispatching)
        return;
    m_dispatching = true;
    while (!m_queue.isEmpty())
        HandleServerMessage(m_queue.dequeue());
    // Reached every time because HandleServerMessage catches all exceptions; one that escaped
    // would leave the flag set and stop all later messages.
    m_dispatching = false;
}

void TListen::HandleServerMessage(const QByteArray &message)
{
    try {
        const WireFrame::PushMessage push = WireFrame::splitPush(message);
        if (push.kind == "BYE:") {
            // Without a caption the standard pair is used and field 2 is ignored, even if it holds
            // a text.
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
            // Only marks the disconnect; the main window's timer calls CheckPendingDisconnect
            // every two seconds.
            m_cm.ReasonPending = true;
            m_cm.DisconnectPending = true;
        } else if (push.kind == "MSG:") {
            ShowInfoBox(QStringLiteral("Message From TAVO Server"),
                        Win1252Codec::toUnicode(push.body));
        } else if (push.kind == "IMM:") {
            Q_EMIT m_cm.imMessage(push.body);
        } else if (push.kind == "URL:") {
            OpenUrl(Win1252Codec::toUnicode(push.body), false);
        }
    } catch (...) {
        // A message that cannot be acted on must not end the reading of the next.
    }
}
