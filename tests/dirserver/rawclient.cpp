// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"

#include "common/protocol/commands.h"
#include "common/scrambletext.h"
#include "common/wireframe.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace {
// Speaks the server's wire protocol over a socket that is waited on, without an event loop.
// Incoming bytes gather in m_buffer: fill tops it up, the read methods cut from its front, and
// what one read leaves serves the next. Replies are measured by their length header, pushes by
// their end mark. The greeting has to come off first, which login does unless readGreeting has
// already run. waitForClose leaves this path and reads the descriptor itself, so it belongs at the
// end of a connection's use.
constexpr int kTimeoutMs = 10000;
}

RawClient::RawClient(quint16 port)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    // A failed connect is not reported here; isConnected() tells.
    m_socket.waitForConnected(kTimeoutMs);
}

RawClient::RawClient(quint16 port, const QHostAddress &from)
{
    // Binding comes before connecting, since it sets the address the server sees as the peer.
    m_socket.bind(from);
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    m_socket.waitForConnected(kTimeoutMs);
}

RawClient::RawClient(Descriptor descriptor)
{
    m_socket.setSocketDescriptor(descriptor.value);
}

// Grows m_buffer to at least count bytes, often more, and removes nothing. Callers that want
// whatever comes next pass the present size plus one. One deadline covers all the rounds, so bytes
// trickling in do not prolong the wait.
bool RawClient::fill(qsizetype count)
{
    const QDeadlineTimer deadline(kTimeoutMs);
    while (m_buffer.size() < count) {
        m_buffer += m_socket.readAll();
        if (m_buffer.size() >= count)
            break;
        if (deadline.hasExpired() || !m_socket.waitForReadyRead(int(deadline.remainingTime()))) {
            // The wait also fails when the peer has closed, and its last bytes may still be
            // unread, so the size decides.
            m_buffer += m_socket.readAll();
            return m_buffer.size() >= count;
        }
    }
    return true;
}

QByteArrayList RawClient::readGreeting()
{
    // Set even if the reading below fails, so that login does not wait for a second greeting.
    m_greeted = true;
    QByteArrayList lines;
    while (lines.size() < 10) {
        qsizetype end;
        // Searches the whole buffer again after each fill, as CR and LF may arrive apart.
        while ((end = m_buffer.indexOf("\r\n")) < 0) {
            if (!fill(m_buffer.size() + 1))
                return lines;
        }
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        lines.append(line);
        if (line.startsWith("TAVOHELLO") || line.startsWith("TAVOSHTDN"))
            break;
    }
    return lines;
}

void RawClient::send(QByteArrayView bytes)
{
    m_socket.write(bytes.data(), bytes.size());
    // write() may only queue the bytes; this waits until they are handed on, and gives up silently
    // on an error or timeout.
    while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(kTimeoutMs)) { }
}

void RawClient::sendRequest(quint16 code, QByteArrayView payload)
{
    send(WireFrame::encodeRequest(code, payload));
}

std::optional<QByteArray> RawClient::readExactly(qsizetype count)
{
    // On failure the bytes that did come stay in m_buffer.
    if (!fill(count))
        return std::nullopt;
    const QByteArray out = m_buffer.left(count);
    m_buffer.remove(0, count);
    return out;
}

std::optional<QByteArray> RawClient::readReply()
{
    const std::optional<QByteArray> header = readExactly(WireFrame::kReplyHeaderSize);
    if (!header)
        return std::nullopt;
    const qint32 length = WireFrame::readInt32(header->constData());
    // The header is already consumed here, so after a refused length the next read would start in
    // the body.
    if (length < 0 || length > WireFrame::kMaxReplyBody)
        return std::nullopt;
    return readExactly(length);
}

std::optional<QByteArray> RawClient::readReplyAfterPushes(QByteArrayList &pushes)
{
    // The header is only looked at and stays in m_buffer, because readPush or readReply needs it
    // whole.
    while (fill(WireFrame::kReplyHeaderSize)
           && WireFrame::isPushStart(QByteArrayView(m_buffer).first(WireFrame::kReplyHeaderSize))) {
        const std::optional<QByteArray> push = readPush();
        if (!push)
            return std::nullopt;
        pushes.append(*push);
    }
    return readReply();
}

QByteArray RawClient::request(quint16 code, QByteArrayView payload)
{
    sendRequest(code, payload);
    return readReply().value_or(QByteArray());
}

QByteArray RawClient::requestText(quint16 code, QByteArrayView text)
{
    return WireFrame::replyText(request(code, WireFrame::textPayload(text)));
}

QByteArray RawClient::login(QByteArrayView loginId, QByteArrayView password, bool takeover)
{
    if (!m_greeted)
        readGreeting();
    return WireFrame::replyText(request(Command::Login, loginPayload(loginId, password, takeover)));
}

QByteArray RawClient::loginPayload(QByteArrayView loginId, QByteArrayView password, bool takeover)
{
    // Fields go by position, so the empty seventh still gets its tab: the text ends in "testhost",
    // two tabs and "0".
    const QByteArrayList fields = { loginId.toByteArray(),
                                    ScrambleText(password.toByteArray()),
                                    takeover ? "1" : "0",
                                    "1.0.0.1",
                                    "0",
                                    "testhost",
                                    "",
                                    "0" };
    return WireFrame::textPayload(fields.join('\t'));
}

std::optional<QByteArray> RawClient::readPush()
{
    // The mark may arrive in pieces, so the search covers the whole buffer each time.
    const QByteArrayView end(WireFrame::kPushEnd, WireFrame::kPushEndSize);
    while (m_buffer.indexOf(end) < 0) {
        if (!fill(m_buffer.size() + 1))
            return std::nullopt;
    }
    return WireFrame::takePush(m_buffer);
}

bool RawClient::staysQuiet(int ms)
{
    // Bytes already received count as noise too. A close without data ends the wait early and
    // passes as quiet.
    return m_buffer.isEmpty() && m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(ms);
}

RawClient::Close RawClient::waitForClose(qint64 *received)
{
    // Qt reports a reset as an ordinary end of stream, so this reads the socket itself.
    const int fd = static_cast<int>(m_socket.socketDescriptor());
    const QDeadlineTimer deadline(kTimeoutMs);
    char bytes[65536];
    qint64 ignored = 0;
    qint64 &count = received ? *received : ignored;
    // Bytes that Qt has already taken off the descriptor are out of recv's reach, so they are
    // counted first.
    count = m_buffer.size() + m_socket.bytesAvailable();
    while (!deadline.hasExpired()) {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
            break;
        const ssize_t n = ::recv(fd, bytes, sizeof bytes, 0);
        if (n == 0)
            return Close::Graceful;
        if (n < 0 && errno == ECONNRESET)
            return Close::Reset;
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            break;
        // An interrupted or empty read gives -1, which must not lower the count.
        count += qMax<ssize_t>(n, 0);
    }
    // Reached on a timeout, and also on a poll failure or another socket error.
    return Close::StillOpen;
}

void RawClient::resetConnection()
{
    // A zero linger time makes the close send RST instead of FIN.
    struct linger lingerOff = { 1, 0 };
    ::setsockopt(int(m_socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &lingerOff,
                 sizeof lingerOff);
    // This closes the descriptor, so the linger option has to be set before it.
    m_socket.abort();
}

void RawClient::shutdownSending()
{
    ::shutdown(int(m_socket.socketDescriptor()), SHUT_WR);
}
