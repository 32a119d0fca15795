// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/clientconnection.h"

#include "dirserver/server/commandtable.h"
#include "dirserver/server/serverscript.h"
#include "dirserver/server/socketstream.h"

#include <QFutureWatcher>
#include <QTimer>

#include <atomic>
#include <utility>

#include <sys/socket.h>

namespace {

const char *const kBanner[] = {
    "TAVO Zidede directory server",
    "tavo-dirserver (stand-in) ready",
};
constexpr char kHello[] = "TAVOHELLO tavo-dirserver";
constexpr char kShutdown[] = "TAVOSHTDN scheduled maintenance";

// Far beyond any cap a client keeps, and never mistaken for the start of a push.
constexpr qint32 kHugeLength = 0x7ffffff0;
// What the socket reads ahead of the requests served; past it the client's sending stalls.
constexpr qint64 kReadAhead = 64 * 1024;
// Reply bodies from this size on are handed to the socket as they are (a downloaded file).
constexpr qsizetype kJoinedReplyBytes = 64 * 1024;

QByteArray line(const char *text)
{
    return QByteArray(text) + "\r\n";
}

} // namespace

ClientConnection::ClientConnection(qintptr descriptor, const CommandTable &commands,
                                   ServerScript &script, QObject *parent)
    : QObject(parent)
    , m_commands(commands)
    , m_script(script)
{
    m_socket = new SocketStream(descriptor, kReadAhead, this);
    connect(m_socket, &SocketStream::readyRead, this, &ClientConnection::readyToRead);
    connect(m_socket, &SocketStream::bytesWritten, this, &ClientConnection::outputWritten);
    connect(m_socket, &SocketStream::disconnected, this, [this] {
        // A job not started for a client that has gone is not run, and neither is a request
        // it sent before it went: nobody reads the reply, and it would act for a session that
        // has ended.
        m_closing = true;
        m_pendingReply.cancel();
        Q_EMIT closed();
    });
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, &ClientConnection::idleTimedOut);
}

ClientConnection::~ClientConnection()
{
    setPaused(false);
}

bool ClientConnection::isOpen() const
{
    return !m_closing && m_socket->isConnected();
}

void ClientConnection::setIdleLimits(int beforeLoginMs, int loggedInMs)
{
    m_idleBeforeLoginMs = beforeLoginMs;
    m_idleLoggedInMs = loggedInMs;
    m_sinceActivity.start();
    armIdleTimer();
}

int ClientConnection::idleLimitMs() const
{
    return isLoggedIn() ? m_idleLoggedInMs : m_idleBeforeLoginMs;
}

void ClientConnection::armIdleTimer()
{
    // Activity only notes the time: restarting a timer on every read costs more.
    const int limit = idleLimitMs();
    if (limit > 0)
        m_idleTimer.start(int(qMax<qint64>(0, limit - m_sinceActivity.elapsed())));
    else
        m_idleTimer.stop();
}

void ClientConnection::idleTimedOut()
{
    if (m_closing || idleLimitMs() <= 0)
        return;
    if (m_inFlight)
        m_sinceActivity.start(); // the client waits for us
    if (m_sinceActivity.elapsed() < idleLimitMs()) {
        armIdleTimer();
        return;
    }
    // A client that reads nothing would hold a graceful close open for ever.
    if (m_socket->bytesToWrite() > 0)
        reset();
    else
        closeGracefully();
}

void ClientConnection::greet(bool maintenance)
{
    QByteArray greeting;
    for (const char *text : kBanner)
        greeting += line(text);
    greeting += line(maintenance ? kShutdown : kHello);
    send(greeting);
    m_socket->flush();
    if (maintenance)
        closeGracefully();
}

bool ClientConnection::queuePush(QByteArrayView kind, QByteArrayView body)
{
    if (!WireFrame::isPushStart(kind)
        || body.indexOf(QByteArrayView(WireFrame::kPushEnd, WireFrame::kPushEndSize)) >= 0) {
        return false;
    }
    if (m_closing || m_closeAfterPushes)
        return true; // leaving anyway; the push would never be read
    if (pushBacklog() > kMaxPushBacklog)
        return true;
    m_pushes.append(WireFrame::encodePush(kind, body));
    m_heldPushBytes += m_pushes.constLast().size();
    flushPushes();
    m_socket->flush();
    return true;
}

qint64 ClientConnection::pushBacklog() const
{
    return m_socket->bytesToWrite() + m_heldPushBytes;
}

void ClientConnection::closeAfterPushes()
{
    m_closeAfterPushes = true;
    flushPushes();
}

void ClientConnection::leaveWith(QByteArrayView kind, QByteArrayView body)
{
    if (m_closing || !m_socket->isConnected())
        return;
    // Nothing more is made or sent for it: the reply in flight is dropped when it comes (or
    // not made, while its job waits), and so are the pushes and replies not begun. A reply the
    // client has begun to read is finished first, when little of it is left.
    m_closing = true;
    m_pendingReply.cancel();
    m_pushes.clear();
    m_heldPushBytes = 0;
    if (m_socket->dropUnstartedMessages() > kMaxUnsentOutput
        || !WireFrame::isPushStart(kind)) {
        reset();
        return;
    }
    send(WireFrame::encodePush(kind, body));
    m_socket->disconnectFromHost();
    // A client that reads nothing does not hold even that open.
    QTimer::singleShot(kLeaveDeadlineMs, this, &ClientConnection::reset);
}

void ClientConnection::reset()
{
    // Closing gracefully is no reason not to: a client that reads nothing holds that for ever.
    if (m_socket->descriptor() < 0)
        return;
    m_closing = true;
    // A zero linger time makes the close send RST instead of FIN.
    struct linger lingerOff = { 1, 0 };
    ::setsockopt(m_socket->descriptor(), SOL_SOCKET, SO_LINGER, &lingerOff, sizeof lingerOff);
    m_socket->abort();
}

void ClientConnection::setSession(int companyId, const QString &loginId)
{
    // Shared by the servers of a process (tests run several), so a serial names one session.
    static std::atomic<quint64> lastSession { 0 };
    m_companyId = companyId;
    m_loginId = loginId;
    m_session = ++lastSession;
    armIdleTimer();
}

void ClientConnection::clearSession()
{
    const quint64 ended = std::exchange(m_session, 0);
    m_companyId = 0;
    m_loginId.clear();
    m_currencyCode.clear();
    armIdleTimer();
    if (ended != 0)
        Q_EMIT sessionEnded(ended);
}

void ClientConnection::readyToRead()
{
    m_sinceActivity.start();
    // New bytes are an event of their own, so they are this connection's turn, unless one is
    // already queued.
    if (!m_turnScheduled)
        serveNext();
}

void ClientConnection::scheduleTurn()
{
    // Queued, so that every other connection with a request waiting is served in between.
    if (m_turnScheduled || m_closing)
        return;
    m_turnScheduled = true;
    QMetaObject::invokeMethod(this, &ClientConnection::takeTurn, Qt::QueuedConnection);
}

void ClientConnection::takeTurn()
{
    m_turnScheduled = false;
    serveNext();
}

void ClientConnection::serveNext()
{
    if (m_inFlight || m_closing)
        return;
    if (m_socket->bytesToWrite() > kMaxUnsentOutput) {
        setPaused(true); // outputWritten() takes turns again
        return;
    }
    WireFrame::Request request;
    if (!takeRequest(request))
        return;
    m_serving = true;
    serve(request);
    m_serving = false;
    // One request a turn: what else is buffered waits for the next, after the other clients.
    // Bytes still in the kernel come with a readyRead of their own.
    if (!m_inFlight && m_socket->bytesAvailable() > 0)
        scheduleTurn();
}

bool ClientConnection::takeRequest(WireFrame::Request &request)
{
    if (m_frameSize == 0) {
        // Taken out of the socket even in pieces: bytes left in a full read buffer would never
        // be joined by more (a full read-ahead is not added to).
        m_header += m_socket->read(WireFrame::kRequestHeaderSize - m_header.size());
        if (m_header.size() < WireFrame::kRequestHeaderSize)
            return false;
        const quint16 code = WireFrame::readUInt16(m_header.constData());
        const qint32 length = WireFrame::readInt32(m_header.constData() + 2);
        if (length < 0 || length > m_commands.payloadCap(code, isLoggedIn())) {
            m_pushes.clear();
            m_heldPushBytes = 0;
            closeGracefully();
            return false;
        }
        m_frameSize = WireFrame::kRequestHeaderSize + qint64(length);
        m_header.clear();
        m_request.code = code;
        // Its whole size at once: grown as it comes, a 64 MiB payload would be copied at each
        // doubling, into new memory, which a loaded machine gives slowly.
        m_request.payload = QByteArray();
        m_request.payload.reserve(length);
    }
    const qint64 length = m_frameSize - WireFrame::kRequestHeaderSize;
    m_socket->readInto(m_request.payload, length - m_request.payload.size());
    if (m_request.payload.size() < length)
        return false; // the rest comes with a later readyRead
    request = std::exchange(m_request, {});
    m_frameSize = 0;
    return true;
}

void ClientConnection::serve(const WireFrame::Request &request)
{
    m_inFlight = true;
    m_deferred = false;
    m_fault = m_script.takeReplyFault(request.code);
    if (m_fault && m_fault->kind == ReplyFault::Kind::Unserved) {
        m_fault.reset();
        reset();
        return;
    }
    m_script.countRequest(request.code);
    const QByteArray body = m_commands.dispatch(*this, request);
    if (!m_deferred)
        answer(body);
}

void ClientConnection::deferReply()
{
    m_deferred = true;
}

void ClientConnection::answer(const QByteArray &body)
{
    const std::optional<ReplyFault> fault = std::exchange(m_fault, std::nullopt);
    if (fault && fault->kind == ReplyFault::Kind::Delay) {
        QTimer::singleShot(fault->delayMs, this, [this, body] {
            writeReply(body, std::nullopt);
            finishRequest();
        });
        return;
    }
    writeReply(body, fault);
    finishRequest();
}

void ClientConnection::answerWhenReady(QFuture<QByteArray> reply)
{
    deferReply();
    if (reply.isFinished()) {
        if (reply.resultCount() > 0)
            answer(reply.result());
        return;
    }
    m_pendingReply = reply;
    // A child of the connection: it goes with it, and its result with it.
    auto *watcher = new QFutureWatcher<QByteArray>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_pendingReply = {}; // its result is not kept here
        if (isOpen() && watcher->future().resultCount() > 0)
            answer(watcher->result());
    });
    watcher->setFuture(std::move(reply));
}

void ClientConnection::writeReply(const QByteArray &body, const std::optional<ReplyFault> &fault)
{
    if (m_closing)
        return;
    if (!fault) {
        // The pushes that waited for this reply follow it in the same hand-over to the system:
        // one write instead of one more for each. A large body goes as it is after its length,
        // not copied in with them.
        QByteArray out;
        WireFrame::appendInt32(out, qint32(body.size()));
        if (body.size() < kJoinedReplyBytes) {
            out += body;
        } else {
            send(out);
            send(body, true);
            out.clear();
        }
        if (!m_closeAfterPushes) {
            for (const QByteArray &push : std::as_const(m_pushes))
                out += push;
            m_pushes.clear();
            m_heldPushBytes = 0;
        }
        send(out);
        noteUnsent();
        return;
    }
    QByteArray out;
    switch (fault->kind) {
    case ReplyFault::Kind::Delay:
        out = WireFrame::encodeReply(body);
        break;
    case ReplyFault::Kind::Short:
        WireFrame::appendInt32(out, static_cast<qint32>(body.size()) + 64);
        out += body;
        send(out);
        m_pushes.clear();
        m_heldPushBytes = 0;
        closeGracefully();
        return;
    case ReplyFault::Kind::Malformed:
        out = WireFrame::encodeReply(QByteArrayLiteral("\x7f#GARBAGE#\x01\xff~~\x02?"));
        break;
    case ReplyFault::Kind::WrongSize:
        out = WireFrame::encodeReply(QByteArray(body + '\0'));
        break;
    case ReplyFault::Kind::Huge:
        WireFrame::appendInt32(out, kHugeLength);
        out += body;
        break;
    case ReplyFault::Kind::Reset:
    case ReplyFault::Kind::Unserved: // reset before serving, never here
        reset();
        return;
    }
    send(out);
    noteUnsent();
}

void ClientConnection::send(const QByteArray &bytes, bool continuesMessage)
{
    m_socket->write(bytes, continuesMessage);
}

void ClientConnection::finishRequest()
{
    m_inFlight = false;
    m_sinceActivity.start();
    flushPushes();
    // Out now, not when the event loop next looks at the socket.
    m_socket->flush();
    // A reply that came later (a password check, a scripted delay) came in an event of its own:
    // that is this connection's turn for its next request.
    if (!m_serving)
        serveNext();
}

void ClientConnection::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    m_script.countPausedConnection(paused ? 1 : -1);
}

void ClientConnection::outputWritten()
{
    if (m_paused && m_socket->bytesToWrite() <= kMaxUnsentOutput) {
        setPaused(false);
        scheduleTurn();
    }
}

void ClientConnection::noteUnsent()
{
    m_script.noteUnsentOutput(m_socket->bytesToWrite());
}

void ClientConnection::flushPushes()
{
    if (m_inFlight || m_closing)
        return;
    for (const QByteArray &push : std::as_const(m_pushes))
        send(push);
    m_pushes.clear();
    m_heldPushBytes = 0;
    if (m_closeAfterPushes)
        closeGracefully();
}

void ClientConnection::closeGracefully()
{
    m_closing = true;
    // Written data still goes out before the FIN.
    m_socket->disconnectFromHost();
}
