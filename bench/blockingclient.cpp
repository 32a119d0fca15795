// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/blockingclient.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

// Bytes from the socket are appended to m_in and frames are cut from it at m_start, so a frame may
// arrive in any number of pieces. The waiting calls alternate between the two steps, receiving
// more only when no whole frame is left. logIn() comes first, since it opens the socket and strips
// the greeting that stands before the framed data. The object owns the socket and closes it when
// destroyed.
BlockingClient::~BlockingClient()
{
    close();
}

void BlockingClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // With -1 a repeated close() cannot close a descriptor number the system has since given to
    // something else.
    m_fd = -1;
    m_in.clear();
    m_start = 0;
}

bool BlockingClient::logIn(std::uint16_t port, const QByteArray &loginPayload)
{
    close();
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // Small requests leave at once instead of waiting for earlier data to be acknowledged, which
    // would inflate the measured round trips.
    const int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return false;
    for (;;) {
        const qsizetype hello = m_in.indexOf("TAVOHELLO");
        // The greeting counts only once its newline is here too. Bytes after that newline stay in
        // m_in as the start of the first frame.
        if (hello >= 0 && m_in.indexOf('\n', hello) >= 0) {
            m_in.remove(0, m_in.indexOf('\n', hello) + 1);
            break;
        }
        if (!receive())
            return false;
    }
    const std::optional<QByteArray> reply = request(Command::Login, loginPayload);
    return reply && WireFrame::replyText(*reply).startsWith("OK");
}

bool BlockingClient::receive()
{
    // What was taken goes once it is most of the buffer: a 63 MB reply comes in many pieces.
    if (m_start > 0 && m_start >= m_in.size() / 2) {
        m_in.remove(0, m_start);
        m_start = 0;
    }
    char chunk[256 * 1024];
    const ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
    if (got <= 0)
        return false;
    m_in.append(chunk, got);
    return true;
}

bool BlockingClient::send(const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n
            = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

bool BlockingClient::sendRequest(quint16 code, const QByteArray &payload)
{
    return send(WireFrame::encodeRequest(code, payload));
}

std::optional<QByteArray> BlockingClient::takeFrame(bool &isPush)
{
    const QByteArrayView in = QByteArrayView(m_in).sliced(m_start);
    if (in.size() < 4)
        return std::nullopt;
    isPush = WireFrame::isPushStart(in.first(4));
    if (isPush) {
        const qsizetype end
            = in.indexOf(QByteArrayView(WireFrame::kPushEnd, WireFrame::kPushEndSize));
        if (end < 0)
            return std::nullopt;
        QByteArray message = in.first(end).toByteArray();
        m_start += end + WireFrame::kPushEndSize;
        return message;
    }
    // The length does not count its own four bytes: a body of 5 is whole at 9 bytes, and m_start
    // then moves on by 9.
    const qint32 length = WireFrame::readInt32(in.data());
    if (length < 0 || in.size() < 4 + qsizetype(length))
        return std::nullopt;
    QByteArray body = in.sliced(4, length).toByteArray();
    m_start += 4 + length;
    return body;
}

std::optional<QByteArray> BlockingClient::next(bool wantPush)
{
    for (;;) {
        bool isPush = false;
        if (std::optional<QByteArray> frame = takeFrame(isPush)) {
            if (isPush == wantPush)
                return frame;
            // A frame of the other kind is dropped, not kept: a push that arrives ahead of a reply
            // is gone for a later readPush().
            continue;
        }
        if (!receive())
            return std::nullopt;
    }
}

std::optional<QByteArray> BlockingClient::readReply()
{
    return next(false);
}

std::optional<QByteArray> BlockingClient::readPush()
{
    return next(true);
}

std::optional<QByteArray> BlockingClient::request(quint16 code, const QByteArray &payload)
{
    if (!sendRequest(code, payload))
        return std::nullopt;
    return readReply();
}
