// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/socketstream.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// At most this much is handed to the system at a time: on loopback a reader that keeps up
// lets one send of a 63 MB reply run on until it is all through, holding the thread for
// seconds. The rest goes in the next turns of the event loop, between the other clients.
constexpr qint64 kMaxSendAtOnce = 1024 * 1024;
// Writes smaller than this join the last one waiting (replies, pushes); larger ones wait as
// they are, not copied: 64 MiB of new memory would hold the thread for seconds on a loaded
// machine.
constexpr qint64 kJoinBelow = 64 * 1024;

} // namespace

SocketStream::SocketStream(qintptr descriptor, qint64 readAhead, QObject *parent)
    : QObject(parent)
    , m_fd(int(descriptor))
    , m_readAhead(readAhead)
{
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    // Every reply and push is written whole: nothing gains from holding a small one back.
    const int noDelay = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    m_input.reserve(m_readAhead);
    m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &SocketStream::readable);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &SocketStream::writable);
}

SocketStream::~SocketStream()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray SocketStream::read(qint64 maxSize)
{
    QByteArray bytes;
    readInto(bytes, maxSize);
    return bytes;
}

void SocketStream::readInto(QByteArray &into, qint64 maxSize)
{
    const qsizetype n = qsizetype(qMin<qint64>(maxSize, m_input.size()));
    if (n <= 0)
        return;
    into.append(m_input.constData(), n);
    m_input.remove(0, n);
    updateNotifiers();
}

void SocketStream::readable()
{
    const qsizetype had = m_input.size();
    const qint64 room = m_readAhead - had;
    if (room <= 0 || m_closing) {
        updateNotifiers();
        return;
    }
    m_input.resize(had + room);
    const ssize_t n = ::recv(m_fd, m_input.data() + had, size_t(room), 0);
    m_input.resize(had + qMax<ssize_t>(n, 0));
    if (n > 0) {
        updateNotifiers();
        Q_EMIT readyRead();
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (n == 0)
        disconnectFromHost(); // what waits still goes, as the peer may read on
    else
        abort();
}

void SocketStream::write(const QByteArray &bytes, bool continuesMessage)
{
    if (m_fd < 0 || bytes.isEmpty())
        return;
    qsizetype sent = 0;
    if (m_output.empty()) {
        const ssize_t n = ::send(m_fd, bytes.constData(),
                                 size_t(qMin<qint64>(bytes.size(), kMaxSendAtOnce)), MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            abort();
            return;
        }
        sent = qMax<ssize_t>(n, 0);
        if (sent == bytes.size())
            return;
        m_output.push_back({ bytes, !continuesMessage });
        m_written = sent;
    } else if (bytes.size() < kJoinBelow && m_output.back().bytes.size() < kMaxSendAtOnce) {
        m_output.back().bytes.append(bytes);
    } else {
        m_output.push_back({ bytes, !continuesMessage });
    }
    m_unsent += bytes.size() - sent;
    updateNotifiers();
}

void SocketStream::flush()
{
    if (m_fd >= 0 && bytesToWrite() > 0)
        sendWaiting();
}

bool SocketStream::sendWaiting()
{
    for (qint64 budget = kMaxSendAtOnce; !m_output.empty() && budget > 0;) {
        const QByteArray &first = m_output.front().bytes;
        const ssize_t n
            = ::send(m_fd, first.constData() + m_written,
                     size_t(qMin<qint64>(first.size() - m_written, budget)), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            if (errno == EINTR)
                continue;
            abort();
            return false;
        }
        m_written += n;
        m_unsent -= n;
        budget -= n;
        if (m_written == first.size()) {
            m_output.pop_front();
            m_written = 0;
        }
    }
    updateNotifiers();
    return true;
}

qint64 SocketStream::dropUnstartedMessages()
{
    // The first waiting array has begun going when part of it was handed over; a joined array
    // may end in whole messages, which go with it.
    auto from = m_output.begin();
    if (from != m_output.end() && m_written > 0)
        ++from;
    while (from != m_output.end() && !from->startsMessage)
        ++from;
    for (auto it = from; it != m_output.end(); ++it)
        m_unsent -= it->bytes.size();
    m_output.erase(from, m_output.end());
    updateNotifiers();
    return m_unsent;
}

void SocketStream::writable()
{
    const qint64 before = bytesToWrite();
    if (!sendWaiting())
        return;
    if (bytesToWrite() < before)
        Q_EMIT bytesWritten();
    if (m_closing && m_fd >= 0 && bytesToWrite() == 0)
        close();
}

void SocketStream::disconnectFromHost()
{
    if (m_fd < 0)
        return;
    m_closing = true;
    if (bytesToWrite() == 0)
        close();
    else
        updateNotifiers();
}

void SocketStream::abort()
{
    if (m_fd < 0)
        return;
    m_output.clear();
    m_written = 0;
    m_unsent = 0;
    close();
}

void SocketStream::updateNotifiers()
{
    if (m_fd < 0)
        return;
    const bool read = !m_closing && m_input.size() < m_readAhead;
    if (m_readNotifier->isEnabled() != read)
        m_readNotifier->setEnabled(read);
    const bool write = bytesToWrite() > 0;
    if (m_writeNotifier->isEnabled() != write)
        m_writeNotifier->setEnabled(write);
}

void SocketStream::close()
{
    m_closing = true;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    ::close(m_fd);
    m_fd = -1;
    Q_EMIT disconnected();
}
