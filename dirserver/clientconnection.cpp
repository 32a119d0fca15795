// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/clientconnection.h"

#include "dirserver/commandtable.h"
#include "dirserver/serverscript.h"

#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace {

const char *const kBanner[] = {
    "TAVO Zidede directory server",
    "tavo-dirserver (stand-in) ready",
};
constexpr char kHello[] = "TAVOHELLO tavo-dirserver";
constexpr char kShutdown[] = "TAVOSHTDN scheduled maintenance";

// Far beyond any cap a client keeps, and never mistaken for the start of a push.
constexpr qint32 kHugeLength = 0x7ffffff0;

QByteArray line(const char *text)
{
    return QByteArray(text) + "\r\n";
}

} // namespace

// The connection takes over the socket as its child, so both are destroyed together. From here on,
// arriving bytes drive readRequests, and a disconnect is passed on as closed.
ClientConnection::ClientConnection(QTcpSocket *socket, const CommandTable &commands,
                                   ServerScript &script, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_commands(commands)
    , m_script(script)
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &ClientConnection::readRequests);
    connect(m_socket, &QTcpSocket::disconnected, this, &ClientConnection::closed);
}

ClientConnection::~ClientConnection() = default;

// Under maintenance the shutdown line takes the place of the hello and the connection closes once
// the greeting has gone out.
void ClientConnection::greet(bool maintenance)
{
    QByteArray greeting;
    for (const char *text : kBanner)
        greeting += line(text);
    greeting += line(maintenance ? kShutdown : kHello);
    m_socket->write(greeting);
    if (maintenance)
        closeGracefully();
}

// Returns false only for a push that cannot be framed: a kind that does not start a push, or a
// body holding the end marker, which would end the push early. True does not mean sent, since the
// push may wait for a reply or be dropped on a closing connection.
bool ClientConnection::queuePush(QByteArrayView kind, QByteArrayView body)
{
    if (!WireFrame::isPushStart(kind)
        || body.indexOf(QByteArrayView(WireFrame::kPushEnd, WireFrame::kPushEndSize)) >= 0) {
        return false;
    }
    if (m_closing || m_closeAfterPushes)
        return true; // leaving anyway; the push would never be read
    m_pushes.append(WireFrame::encodePush(kind, body));
    flushPushes();
    return true;
}

// Closes at once when no request is in flight; otherwise finishRequest gets here through
// flushPushes after the reply.
void ClientConnection::closeAfterPushes()
{
    m_closeAfterPushes = true;
    flushPushes();
}

void ClientConnection::reset()
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Set before the abort, so code that runs on the disconnect already finds the connection
    // closing.
    m_closing = true;
    // A zero linger time makes the close send RST instead of FIN.
    struct linger lingerOff = { 1, 0 };
#ifdef Q_OS_WIN
    ::setsockopt(static_cast<SOCKET>(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER,
                 reinterpret_cast<const char *>(&lingerOff), sizeof lingerOff);
#else
    ::setsockopt(static_cast<int>(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &lingerOff,
                 sizeof lingerOff);
#endif
    m_socket->abort();
}

void ClientConnection::setSession(int companyId, const QString &loginId)
{
    m_companyId = companyId;
    m_loginId = loginId;
}

void ClientConnection::clearSession()
{
    m_companyId = 0;
    m_loginId.clear();
}

void ClientConnection::readRequests()
{
    // The socket is emptied even while closing, but those bytes are then dropped and not decoded.
    const QByteArray bytes = m_socket->readAll();
    if (m_closing)
        return;
    m_decoder.feed(bytes);
    serveBuffered();
}

// Serves one request at a time; further requests that arrived together wait in the decoder. A
// delayed reply leaves m_inFlight set, which ends the loop, and its timer calls this method again
// to carry on.
void ClientConnection::serveBuffered()
{
    while (!m_inFlight && !m_closing) {
        WireFrame::Request request;
        switch (m_decoder.next(request)) {
        case WireFrame::RequestDecoder::Status::NeedMore:
            return;
        // After an invalid request the start of the next one is unknown, so the connection closes
        // and waiting pushes are dropped.
        case WireFrame::RequestDecoder::Status::Invalid:
            m_pushes.clear();
            closeGracefully();
            return;
        case WireFrame::RequestDecoder::Status::Complete:
            serve(request);
            break;
        }
    }
}

void ClientConnection::serve(const WireFrame::Request &request)
{
    // Set before the dispatch so that a push queued by the handler waits behind the reply instead
    // of going out ahead of it.
    m_inFlight = true;
    m_script.countRequest(request.code);
    // The fault affects only the reply: the handler still runs in full, so whatever it changes
    // stays changed even if the client gets a broken answer.
    const std::optional<ReplyFault> fault = m_script.takeReplyFault(request.code);
    const QByteArray body = m_commands.dispatch(*this, request);
    if (fault && fault->kind == ReplyFault::Kind::Delay) {
        // Passing this as the context cancels the timer if the connection is destroyed first. The
        // body is captured by value because serve returns before it is written.
        QTimer::singleShot(fault->delayMs, this, [this, body] {
            writeReply(body, std::nullopt);
            finishRequest();
            serveBuffered();
        });
        return;
    }
    writeReply(body, fault);
    finishRequest();
}

void ClientConnection::writeReply(const QByteArray &body, const std::optional<ReplyFault> &fault)
{
    if (m_closing)
        return;
    if (!fault) {
        m_socket->write(WireFrame::encodeReply(body));
        return;
    }
    QByteArray out;
    switch (fault->kind) {
    case ReplyFault::Kind::Delay:
        out = WireFrame::encodeReply(body);
        break;
    case ReplyFault::Kind::Short:
        // Announces 64 bytes more than follow, so a 100-byte body goes out under a length of 164,
        // and the close then ends the reply early.
        WireFrame::appendInt32(out, static_cast<qint32>(body.size()) + 64);
        out += body;
        m_socket->write(out);
        m_pushes.clear();
        closeGracefully();
        return;
    case ReplyFault::Kind::Malformed:
        out = WireFrame::encodeReply(QByteArrayLiteral("\x7f#GARBAGE#\x01\xff~~\x02?"));
        break;
    case ReplyFault::Kind::WrongSize:
        // The frame is well formed here; only the body is wrong, one zero byte longer than the
        // handler made it.
        out = WireFrame::encodeReply(QByteArray(body + '\0'));
        break;
    case ReplyFault::Kind::Huge:
        // Only the length is false, and the connection stays open, so a client that believed it
        // would go on waiting.
        WireFrame::appendInt32(out, kHugeLength);
        out += body;
        break;
    case ReplyFault::Kind::Reset:
        reset();
        return;
    }
    m_socket->write(out);
}

void ClientConnection::finishRequest()
{
    // Cleared first, because flushPushes does nothing while a request is in flight.
    m_inFlight = false;
    flushPushes();
}

// Pushes keep the order in which they were queued and never go out between a request and its
// reply. A requested close comes last, after they are written.
void ClientConnection::flushPushes()
{
    if (m_inFlight || m_closing)
        return;
    for (const QByteArray &push : std::as_const(m_pushes))
        m_socket->write(push);
    m_pushes.clear();
    if (m_closeAfterPushes)
        closeGracefully();
}

void ClientConnection::closeGracefully()
{
    // Stops further requests, replies and pushes from this point, while the socket may still be
    // sending.
    m_closing = true;
    // Written data still goes out before the FIN.
    m_socket->disconnectFromHost();
}
