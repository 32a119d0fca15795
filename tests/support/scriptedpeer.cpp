// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/scriptedpeer.h"

#include "common/wireframe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/sockios.h>
#include <sys/ioctl.h>
#endif

#include <memory>

namespace {

// Blocking waits are cut into slices so that the destructor is never kept waiting.
constexpr int kSliceMs = 20;

// Shows bytes as spaced hex for failure texts, so 0x0f 0x00 reads "0f 00". Only the first 64 bytes
// are shown, with "..." marking a longer input.
QString describe(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.left(64).toHex(' ')) + (bytes.size() > 64 ? "..." : "");
}

} // namespace

// Returns once run() has published the port, so port() needs no lock afterwards. The mutex is held
// from before start() until the wait releases it, so run() cannot signal before this thread is
// waiting. If listening fails, m_stop ends the wait and the port stays 0.
ScriptedPeer::ScriptedPeer()
{
    QMutexLocker lock(&m_mutex);
    start();
    while (m_port == 0 && !m_stop)
        m_changed.wait(&m_mutex);
}

// Joins the thread before the members it uses are destroyed. The call is qualified because the
// class's own wait(int), which adds a step, hides QThread::wait().
ScriptedPeer::~ScriptedPeer()
{
    m_stop = true;
    QThread::wait();
}

// Appends under the mutex because run() may be reading the list, and wakes the script thread if it
// is idling at the end of the script.
ScriptedPeer &ScriptedPeer::add(Step step)
{
    QMutexLocker lock(&m_mutex);
    m_steps.append(std::move(step));
    m_changed.wakeAll();
    return *this;
}

ScriptedPeer &ScriptedPeer::expectBytes(const QByteArray &bytes)
{
    return add({ Kind::ExpectBytes, bytes, 0, QStringLiteral("expect bytes") });
}

// The whole expected frame is encoded here, so run() compares code, length and payload in one go.
// Code 15 without payload becomes the six bytes 0f 00 00 00 00 00.
ScriptedPeer &ScriptedPeer::expectRequest(quint16 code, const QByteArray &payload)
{
    return add({ Kind::ExpectRequest, WireFrame::encodeRequest(code, payload), 0,
                 QStringLiteral("expect request %1").arg(code) });
}

ScriptedPeer &ScriptedPeer::expectAnyRequest()
{
    return add({ Kind::ExpectAnyRequest, {}, 0, QStringLiteral("expect any request") });
}

ScriptedPeer &ScriptedPeer::expectSilence(int ms)
{
    return add({ Kind::ExpectSilence, {}, ms, QStringLiteral("expect silence") });
}

ScriptedPeer &ScriptedPeer::expectClosed()
{
    return add({ Kind::ExpectClosed, {}, 0, QStringLiteral("expect closed") });
}

ScriptedPeer &ScriptedPeer::send(const QByteArray &bytes)
{
    return add({ Kind::Send, bytes, 0, QStringLiteral("send") });
}

ScriptedPeer &ScriptedPeer::sendReply(const QByteArray &body)
{
    return add({ Kind::Send, WireFrame::encodeReply(body), 0, QStringLiteral("send reply") });
}

ScriptedPeer &ScriptedPeer::sendPush(const QByteArray &kind, const QByteArray &body)
{
    return add({ Kind::Send, WireFrame::encodePush(kind, body), 0, QStringLiteral("send push") });
}

ScriptedPeer &ScriptedPeer::wait(int ms)
{
    return add({ Kind::Wait, {}, ms, QStringLiteral("wait") });
}

ScriptedPeer &ScriptedPeer::delivered()
{
    return add({ Kind::Delivered, {}, 0, QStringLiteral("delivered") });
}

ScriptedPeer &ScriptedPeer::close()
{
    return add({ Kind::Close, {}, 0, QStringLiteral("close") });
}

ScriptedPeer &ScriptedPeer::reset()
{
    return add({ Kind::Reset, {}, 0, QStringLiteral("reset") });
}

ScriptedPeer &ScriptedPeer::accept()
{
    return add({ Kind::Accept, {}, 0, QStringLiteral("accept") });
}

// Compares the count of finished steps with the length of the script. The count is checked before
// the deadline, so a script that is already done gives true even with a timeout of 0.
bool ScriptedPeer::waitIdle(int timeoutMs, bool processEvents)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        {
            QMutexLocker lock(&m_mutex);
            if (m_done == m_steps.size())
                return true;
            if (!processEvents) {
                m_changed.wait(&m_mutex,
                               QDeadlineTimer(qMin<qint64>(kSliceMs, deadline.remainingTime())));
            }
        }
        if (deadline.hasExpired())
            return false;
        // Runs with the mutex released: a handler may call add() or received(), which lock it
        // again, and the script thread needs it to finish a step.
        if (processEvents)
            QCoreApplication::processEvents(QEventLoop::AllEvents, kSliceMs);
    }
}

// Returns a copy taken under the lock, since the script thread may append at any moment.
QList<QByteArray> ScriptedPeer::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

QStringList ScriptedPeer::failures() const
{
    QMutexLocker lock(&m_mutex);
    return m_failures;
}

// The thread's body: publishes a port, accepts the first connection, then runs the steps one by
// one. Server and socket are created here because Qt sockets belong to the thread that makes them.
// Each step works without the mutex and takes it only to fetch the step and to store the outcome.
void ScriptedPeer::run()
{
    QTcpServer server;
    // Port 0 lets the system choose a free port, so peers running side by side do not collide.
    const bool listening = server.listen(QHostAddress::LocalHost, 0);
    {
        QMutexLocker lock(&m_mutex);
        if (!listening) {
            m_failures << QStringLiteral("listen: ") + server.errorString();
            // Ends the constructor's wait and keeps both the first accept and the step loop from
            // running.
            m_stop = true;
        }
        m_port = server.serverPort();
        m_changed.wakeAll();
    }

    // Declared after the server, so it is destroyed before it.
    std::unique_ptr<QTcpSocket> socket;
    QByteArray pending; // read from the socket but not yet taken by a step
    // Never cleared: later steps are still counted, so waitIdle() can finish, but not carried out.
    bool failed = false;

    // Drops the old connection and its unread bytes before waiting, so nothing from it leaks into
    // the next one. A negative timeout waits until a client comes or the peer is stopped; on false
    // the socket stays null.
    auto acceptNext = [&](int timeoutMs) {
        socket.reset();
        pending.clear();
        const QDeadlineTimer deadline(timeoutMs);
        while (!m_stop && (timeoutMs < 0 || !deadline.hasExpired())) {
            if (server.waitForNewConnection(kSliceMs)) {
                socket.reset(server.nextPendingConnection());
                // The server is the parent of the sockets it hands out; this leaves the unique_ptr
                // as the only owner.
                socket->setParent(nullptr);
                return true;
            }
        }
        return false;
    };
    // Reads more into pending; false on time-out (deadline) or when the connection is gone.
    auto readMore = [&](const QDeadlineTimer &deadline) {
        while (!m_stop && !deadline.hasExpired()) {
            // Buffered bytes are looked at before the state, so data that arrived just ahead of a
            // close is still delivered.
            if (socket->bytesAvailable() > 0) {
                pending.append(socket->readAll());
                return true;
            }
            if (socket->state() != QAbstractSocket::ConnectedState)
                return false;
            socket->waitForReadyRead(kSliceMs);
        }
        return false;
    };
    // On false the bytes that did arrive stay in pending, and the caller takes them for its
    // failure text.
    auto readExactly = [&](qsizetype size, const QDeadlineTimer &deadline) {
        while (pending.size() < size) {
            if (!readMore(deadline))
                return false;
        }
        return true;
    };
    // Bytes past size stay for the next step: with 10 bytes pending, taking a 6-byte frame leaves
    // 4.
    auto take = [&](qsizetype size) {
        const QByteArray out = pending.left(size);
        pending.remove(0, size);
        return out;
    };
    // No event loop runs in this thread, so waitForBytesWritten() does the sending. A slice that
    // merely times out is tried again; a lost connection gives up. True means the system took the
    // bytes, not that the client read them.
    auto write = [&](const QByteArray &bytes) {
        socket->write(bytes);
        const QDeadlineTimer deadline(m_stepTimeoutMs);
        while (socket->bytesToWrite() > 0 && !m_stop && !deadline.hasExpired()) {
            if (!socket->waitForBytesWritten(kSliceMs)
                && socket->state() != QAbstractSocket::ConnectedState)
                return false;
        }
        return socket->bytesToWrite() == 0;
    };

    if (!m_stop)
        acceptNext(-1);

    while (!m_stop) {
        Step step;
        {
            QMutexLocker lock(&m_mutex);
            if (m_done == m_steps.size()) {
                // The wait is limited because the destructor sets m_stop without signalling
                // m_changed.
                m_changed.wait(&m_mutex, kSliceMs);
                continue;
            }
            // Copied, since add() may change the list while the step runs unlocked.
            step = m_steps.at(m_done);
        }

        QString failure;
        QByteArray got;
        bool record = false;
        // One deadline for the whole step, so a request's header and payload share it.
        const QDeadlineTimer deadline(m_stepTimeoutMs);
        if (failed) {
            // Skipped: a step before it failed.
        } else if (!socket && step.kind != Kind::Accept) {
            failure = QStringLiteral("no connection");
        } else {
            switch (step.kind) {
            case Kind::ExpectBytes:
                record = true;
                if (!readExactly(step.bytes.size(), deadline)) {
                    got = take(pending.size());
                    failure = QStringLiteral("got only %1").arg(describe(got));
                } else {
                    got = take(step.bytes.size());
                    if (got != step.bytes)
                        failure = QStringLiteral("got %1, expected %2")
                                      .arg(describe(got), describe(step.bytes));
                }
                break;
            case Kind::ExpectRequest:
            case Kind::ExpectAnyRequest: {
                record = true;
                if (!readExactly(WireFrame::kRequestHeaderSize, deadline)) {
                    got = take(pending.size());
                    failure = QStringLiteral("no request header, got %1").arg(describe(got));
                    break;
                }
                // The length follows the 2-byte code. It is checked before use, so a nonsense
                // value fails at once instead of waiting for bytes that never come.
                const qint32 length = WireFrame::readInt32(pending.constData() + 2);
                if (length < 0 || length > WireFrame::kMaxRequestPayload) {
                    got = take(pending.size());
                    failure = QStringLiteral("bad payload length %1").arg(length);
                    break;
                }
                if (!readExactly(WireFrame::kRequestHeaderSize + length, deadline)) {
                    got = take(pending.size());
                    failure = QStringLiteral("short request %1").arg(describe(got));
                    break;
                }
                got = take(WireFrame::kRequestHeaderSize + length);
                if (step.kind == Kind::ExpectRequest && got != step.bytes)
                    failure = QStringLiteral("got %1, expected %2")
                                  .arg(describe(got), describe(step.bytes));
                break;
            }
            case Kind::ExpectSilence: {
                // The quiet time is the step's own ms, not the step timeout. Bytes left over from
                // an earlier step fail it at once, and a connection that closes without sending
                // passes early.
                const QDeadlineTimer quiet(step.ms);
                while (pending.isEmpty() && !m_stop && !quiet.hasExpired()
                       && socket->state() == QAbstractSocket::ConnectedState) {
                    if (socket->bytesAvailable() > 0)
                        pending.append(socket->readAll());
                    else
                        socket->waitForReadyRead(kSliceMs);
                }
                if (!pending.isEmpty())
                    failure = QStringLiteral("got %1").arg(describe(pending));
                break;
            }
            case Kind::ExpectClosed:
                record = true;
                // Reads until the connection ends or the deadline passes; the state afterwards
                // tells which it was.
                while (readMore(deadline)) { }
                got = take(pending.size());
                if (socket->state() == QAbstractSocket::ConnectedState)
                    failure = QStringLiteral("still connected");
                break;
            case Kind::Send:
                if (!write(step.bytes))
                    failure = QStringLiteral("write failed: ") + socket->errorString();
                break;
            case Kind::Wait:
                for (QDeadlineTimer waited(step.ms); !m_stop && !waited.hasExpired();)
                    QThread::msleep(qMin<qint64>(kSliceMs, waited.remainingTime()));
                break;
            case Kind::Delivered: {
#ifdef Q_OS_LINUX
                // Sent bytes leave the send queue once the client's end acknowledges them.
                const int fd = static_cast<int>(socket->socketDescriptor());
                int unacknowledged = 0;
                for (QDeadlineTimer waited(m_stepTimeoutMs); !m_stop;) {
                    // The queue is checked before the deadline, so bytes acknowledged at the last
                    // moment still count.
                    if (::ioctl(fd, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged == 0)
                        break;
                    if (waited.hasExpired()) {
                        failure = QStringLiteral("%1 bytes not taken").arg(unacknowledged);
                        break;
                    }
                    QThread::msleep(1);
                }
#else
                // Without the queue query the step only gives the bytes time to arrive, and cannot
                // fail.
                QThread::msleep(50);
#endif
                break;
            }
            case Kind::Close:
                socket->disconnectFromHost();
                // The close may already be complete, and waitForDisconnected() must not be called
                // on an unconnected socket.
                if (socket->state() != QAbstractSocket::UnconnectedState)
                    socket->waitForDisconnected(m_stepTimeoutMs);
                break;
            case Kind::Reset: {
                // A zero linger time makes the close send RST instead of FIN.
                linger option { 1, 0 };
                ::setsockopt(socket->socketDescriptor(), SOL_SOCKET, SO_LINGER,
                             reinterpret_cast<const char *>(&option), sizeof option);
                // Must follow the linger option, which has to be set while the descriptor is still
                // open.
                socket->abort();
                break;
            }
            case Kind::Accept:
                // Limited by the step timeout, unlike the first accept, which waits as long as the
                // peer lives.
                if (!acceptNext(m_stepTimeoutMs))
                    failure = QStringLiteral("no connection came");
                break;
            }
        }

        // Outcome and count change under one lock, so whoever sees the step as done also sees its
        // bytes and failure.
        QMutexLocker lock(&m_mutex);
        // Recorded on failure and when empty too, so each expecting step that ran, silence aside,
        // has its entry.
        if (record)
            m_received.append(got);
        if (!failure.isEmpty()) {
            failed = true;
            // Steps are numbered from 0. The last two texts go in with one arg() call, so a
            // percent sign in the first is not taken for a place marker.
            m_failures << QStringLiteral("step %1 (%2): %3").arg(m_done).arg(step.what, failure);
        }
        ++m_done;
        m_changed.wakeAll();
    }
}
