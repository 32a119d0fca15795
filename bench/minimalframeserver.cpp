// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/minimalframeserver.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_map>

namespace {

// The stand-in's greeting, byte for byte.
constexpr char kGreeting[] = "TAVO Zidede directory server\r\n"
                             "tavo-dirserver (stand-in) ready\r\n"
                             "TAVOHELLO tavo-dirserver\r\n";
// The stand-in's own bound, which its largest uploads reach.
constexpr std::int32_t kMaxPayload = WireFrame::kMaxRequestPayload;
// Room for many clients connecting at once before the loop gets round to accepting them; the
// system may cap it lower.
constexpr int kBacklog = 1024;

// Input waits here until a request is whole, and output until the socket takes it, so a slow peer
// does not hold up the others.
struct Connection
{
    std::string in;
    std::string out;
    // Mirrors whether EPOLLOUT is registered for the socket, which saves a system call when
    // nothing changes.
    bool waitingToWrite = false;
};

std::string bytes(const QByteArray &array)
{
    return std::string(array.constData(), std::size_t(array.size()));
}

void setNoDelay(int fd)
{
    // Replies are small; without this option the kernel could hold one back to join it with later
    // data, and that delay would show in the measured round trips.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

} // namespace

// The port and the thread are set last, after every step has worked. On failure the port stays 0,
// so isReady() is false, and failure() holds the system's message.
MinimalFrameServer::MinimalFrameServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_stop = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_listener < 0 || m_epoll < 0 || m_stop < 0) {
        m_failure = std::strerror(errno);
        return;
    }
    // The port is left at 0, so the system picks a free one at bind, and getsockname() then writes
    // it back into the address.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(m_listener, kBacklog) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        m_failure = std::strerror(errno);
        return;
    }
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.fd = m_listener;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listener, &event);
    event.data.fd = m_stop;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_stop, &event);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

// The order matters: the eventfd wakes the loop, the join waits for it to end, and only then are
// the descriptors it uses closed. After a failed start there is no thread to stop.
MinimalFrameServer::~MinimalFrameServer()
{
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_stop, &one, sizeof one);
        m_thread.join();
    }
    for (int fd : { m_listener, m_epoll, m_stop }) {
        if (fd >= 0)
            ::close(fd);
    }
}

// The loop of the server thread, which alone touches the connections, so they need no lock. Input
// goes through serve() to the connection's output, and send() writes that out.
void MinimalFrameServer::run()
{
    // The replies do not depend on the request's content, so each is encoded once and then only
    // copied.
    const std::string loginReply
        = bytes(WireFrame::encodeReply(WireFrame::textPayload("OK\t10001")));
    const std::string keepAliveReply = bytes(WireFrame::encodeReply(QByteArray(1, '\1')));
    const std::string emptyReply = bytes(WireFrame::encodeReply({}));

    std::unordered_map<int, Connection> connections;
    // The Connection is destroyed here, so callers must not use their reference to it afterwards.
    auto drop = [&](int fd) {
        ::close(fd); // also leaves the epoll set
        connections.erase(fd);
    };
    // EPOLLOUT is asked for only while output waits. A level-triggered epoll reports a writable
    // socket on every wait, so leaving it on would keep the loop spinning.
    auto watch = [&](int fd, Connection &c, bool write) {
        if (c.waitingToWrite == write)
            return;
        c.waitingToWrite = write;
        epoll_event event {};
        event.events = write ? EPOLLIN | EPOLLOUT : EPOLLIN;
        event.data.fd = fd;
        ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &event);
    };
    // Writes what waits; false when the peer is gone.
    auto send = [&](int fd, Connection &c) {
        while (!c.out.empty()) {
            const ssize_t n = ::send(fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
            if (n < 0) {
                // A full socket buffer is no failure: the rest stays in the output, and watch()
                // below has epoll call back when there is room.
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    break;
                return false;
            }
            c.out.erase(0, std::size_t(n));
        }
        watch(fd, c, !c.out.empty());
        return true;
    };
    // Answers every whole request in the input; false on a frame out of bounds.
    auto serve = [&](Connection &c) {
        // Counts the bytes of requests already answered. It never passes the end of the input, so
        // the subtraction below cannot wrap around.
        std::size_t at = 0;
        while (c.in.size() - at >= std::size_t(WireFrame::kRequestHeaderSize)) {
            const char *header = c.in.data() + at;
            const quint16 code = WireFrame::readUInt16(header);
            const qint32 length = WireFrame::readInt32(header + 2);
            if (length < 0 || length > kMaxPayload)
                return false;
            const std::size_t frame = std::size_t(WireFrame::kRequestHeaderSize) + length;
            // An incomplete request stays in the buffer until a later read brings the rest.
            if (c.in.size() - at < frame)
                break;
            at += frame;
            // Replies are gathered in request order: three whole requests from one read give three
            // replies, which a single send can carry.
            c.out += code == Command::Login  ? loginReply
                : code == Command::StayAlive ? keepAliveReply
                                             : emptyReply;
        }
        // Answered requests are removed in one go, so the remaining input is moved once and not
        // after each request.
        c.in.erase(0, at);
        return true;
    };

    epoll_event events[256];
    char buffer[64 * 1024];
    for (;;) {
        const int ready = ::epoll_wait(m_epoll, events, 256, -1);
        if (ready < 0 && errno != EINTR)
            break;
        for (int i = 0; i < ready; ++i) {
            const int fd = events[i].data.fd;
            // The stop event leaves the function from inside the batch. Client sockets are closed
            // here because a Connection does not close its own.
            if (fd == m_stop) {
                for (auto &[open, c] : connections)
                    ::close(open);
                return;
            }
            if (fd == m_listener) {
                int client;
                // Takes all waiting connections at once; the listener is non-blocking, so the call
                // returns -1 when none is left.
                while (
                    (client = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC))
                    >= 0) {
                    setNoDelay(client);
                    Connection &c = connections[client];
                    epoll_event event {};
                    event.events = EPOLLIN;
                    event.data.fd = client;
                    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, client, &event);
                    // The array's closing zero byte is not part of the greeting, hence the minus
                    // 1.
                    c.out.assign(kGreeting, sizeof kGreeting - 1);
                    if (!send(client, c))
                        drop(client);
                }
                continue;
            }
            const auto found = connections.find(fd);
            if (found == connections.end())
                continue;
            Connection &c = found->second;
            // Waiting output goes first, so older replies leave before this round's input adds new
            // ones.
            if (events[i].events & EPOLLOUT) {
                if (!send(fd, c)) {
                    drop(fd);
                    continue;
                }
            }
            // A hang-up or an error is handled by reading as well: the read returns 0 or fails,
            // and the connection is dropped.
            if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                    continue;
                if (n <= 0) {
                    drop(fd);
                    continue;
                }
                c.in.append(buffer, std::size_t(n));
                // A frame out of bounds drops the connection without sending, so replies already
                // queued for it are lost.
                if (!serve(c) || !send(fd, c))
                    drop(fd);
            }
        }
    }
}
