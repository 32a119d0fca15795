// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/loadclients.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cerrno>
#include <cstring>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The tenth line that is not the hello fails the client, so at most nine lines may come before it.
constexpr int kMaxGreetingLines = 10;

// step() takes a client from Greeting through Login to LoggedIn, and keepAlive() then sets
// KeepAlive. fail() sets Failed, after which logIn() reads nothing more from that client.
enum class Phase { Greeting, Login, LoggedIn, KeepAlive, Failed };

// One connection and its progress. Replies may arrive in pieces, so input gathers in the buffer
// until a whole line or frame can be taken off its front.
struct Client
{
    int fd = -1;
    Phase phase = Phase::Greeting;
    int greetingLines = 0;
    std::string in;
    Clock::time_point sent;
};

// Bounds of the keep-alive period, common to the workers. The barrier's completion step writes
// them while every worker is waiting, and the workers only read them afterwards, so no lock is
// needed.
struct Shared
{
    Clock::time_point keepAliveStart;
    Clock::time_point keepAliveEnd;
};

std::string bytes(const QByteArray &array)
{
    // The size is passed along because frames are binary: a zero byte inside one must not end the
    // copy.
    return std::string(array.constData(), std::size_t(array.size()));
}

// One thread's share of the clients.
class Worker
{
public:
    // The clients are counted from the member, not from the parameter, which has been moved from
    // by then. This relies on m_numbers being declared before m_clients. The options and the
    // shared times are held by reference and must outlive the worker.
    Worker(const LoadClientsOptions &options, const Shared &shared, std::vector<int> numbers)
        : m_options(options)
        , m_shared(shared)
        , m_numbers(std::move(numbers))
        , m_clients(m_numbers.size())
    { }
    ~Worker()
    {
        for (Client &c : m_clients) {
            if (c.fd >= 0)
                ::close(c.fd);
        }
        if (m_epoll >= 0)
            ::close(m_epoll);
    }

    void logIn(Clock::time_point deadline);
    void keepAlive();

    // The first failure of this worker, empty while all goes well. logIn() stops on it, and the
    // main thread reads it after the join.
    std::string error;
    int loggedIn = 0;
    Clock::time_point lastLogin {};
    std::int64_t keepAlives = 0;
    std::vector<std::uint32_t> latenciesNs;

private:
    bool connectAll();
    // Reads what came; false when the server closed or failed the connection.
    bool readFrom(Client &c);
    void step(std::size_t index);
    bool sendBytes(Client &c, const std::string &frame);
    // Only the first reason is kept, since later failures are often just its consequences.
    void fail(Client &c, std::string why)
    {
        c.phase = Phase::Failed;
        if (error.empty())
            error = std::move(why);
    }

    const LoadClientsOptions &m_options;
    const Shared &m_shared;
    std::vector<int> m_numbers;
    // Sized once and never resized: an index into it is what epoll hands back for each event, and
    // it also picks the client's number from m_numbers.
    std::vector<Client> m_clients;
    int m_epoll = -1;
    // Both frames are the same for each round trip, so they are encoded once and cost nothing
    // inside the timed loop.
    const std::string m_keepAlive = bytes(WireFrame::encodeRequest(Command::StayAlive, {}));
    const std::string m_keepAliveReply = bytes(WireFrame::encodeReply(QByteArray(1, '\1')));
};

// Starts all connections without waiting for any of them to complete. On failure it sets the error
// and returns false; sockets opened so far are closed by the destructor, which skips those still
// at -1.
bool Worker::connectAll()
{
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_epoll < 0) {
        error = std::strerror(errno);
        return false;
    }
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(m_options.port);
    for (std::size_t i = 0; i < m_clients.size(); ++i) {
        Client &c = m_clients[i];
        c.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (c.fd < 0) {
            error = std::string("socket: ") + std::strerror(errno);
            return false;
        }
        const int on = 1;
        ::setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // A non-blocking connect normally reports EINPROGRESS. If the connection is refused later,
        // epoll reports the socket and the read in readFrom() returns the error.
        if (::connect(c.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            && errno != EINPROGRESS) {
            error = std::string("connect: ") + std::strerror(errno);
            return false;
        }
        epoll_event event {};
        event.events = EPOLLIN;
        event.data.u64 = i;
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, c.fd, &event);
    }
    return true;
}

bool Worker::readFrom(Client &c)
{
    char buffer[16 * 1024];
    // One read per event is enough: epoll is level-triggered here, so whatever does not fit in the
    // buffer is reported again by the next wait.
    const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true;
    if (n <= 0) {
        fail(c, n == 0 ? "the server closed a connection" : std::strerror(errno));
        return false;
    }
    c.in.append(buffer, std::size_t(n));
    return true;
}

bool Worker::sendBytes(Client &c, const std::string &frame)
{
    // A login or keep-alive is far below any socket buffer: it goes whole or not at all.
    if (::send(c.fd, frame.data(), frame.size(), MSG_NOSIGNAL) != ssize_t(frame.size())) {
        fail(c, "a request could not be sent");
        return false;
    }
    return true;
}

// Advances one client as far as its buffered input allows, and is called after each read during
// the logins. With too little input it changes nothing and can simply be called again.
void Worker::step(std::size_t index)
{
    Client &c = m_clients[index];
    if (c.phase == Phase::Greeting) {
        std::size_t end;
        while ((end = c.in.find("\r\n")) != std::string::npos) {
            const std::string line = c.in.substr(0, end);
            c.in.erase(0, end + 2);
            if (line.rfind("TAVOHELLO", 0) == 0) {
                // The login goes out only after the hello line. The phase moves on only if the
                // send worked, because otherwise fail() has already set Failed. Any input left
                // after the hello is then looked at below as the start of the reply.
                if (sendBytes(c,
                              bytes(WireFrame::encodeRequest(
                                  Command::Login, m_options.loginPayload(m_numbers[index])))))
                    c.phase = Phase::Login;
                break;
            }
            if (++c.greetingLines >= kMaxGreetingLines || line.rfind("TAVOSHTDN", 0) == 0) {
                fail(c, "no greeting: " + line);
                return;
            }
        }
    }
    if (c.phase == Phase::Login && c.in.size() >= std::size_t(WireFrame::kReplyHeaderSize)) {
        const qint32 length = WireFrame::readInt32(c.in.data());
        // The length is checked before it is used as a size: a negative one would turn into a huge
        // unsigned number.
        if (length < 0 || length > 4096) {
            fail(c, "a login reply out of bounds");
            return;
        }
        if (c.in.size() < std::size_t(WireFrame::kReplyHeaderSize) + length)
            return;
        const std::string text = c.in.substr(WireFrame::kReplyHeaderSize, std::size_t(length));
        c.in.erase(0, WireFrame::kReplyHeaderSize + std::size_t(length));
        if (text.rfind("OK\t", 0) != 0) {
            // The refusal text is cut at its first zero byte; without one, find() gives npos and
            // the whole text is kept.
            fail(c, "login refused: " + text.substr(0, text.find('\0')));
            return;
        }
        c.phase = Phase::LoggedIn;
        ++loggedIn;
        lastLogin = Clock::now();
    }
}

// Returns when each client of this worker is logged in, at the first error, or at the deadline. A
// worker without clients returns at once.
void Worker::logIn(Clock::time_point deadline)
{
    if (!connectAll())
        return;
    epoll_event events[64];
    while (loggedIn < int(m_clients.size()) && error.empty()) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            error = "not every login was answered in time";
            return;
        }
        // The remaining time was cut to whole milliseconds, so one is added: with 2.7 ms left the
        // wait is 3 ms, not 2.
        const int ready = ::epoll_wait(m_epoll, events, 64, int(left.count()) + 1);
        // An interrupted wait returns -1, which runs no round here and leads back to the deadline
        // check.
        for (int i = 0; i < ready; ++i) {
            Client &c = m_clients[events[i].data.u64];
            if (c.phase != Phase::Failed && readFrom(c))
                step(events[i].data.u64);
        }
    }
}

// Keeps one request in flight per client until the common end. It expects every client to be
// logged in, which the barrier and the failure flag in RunLoadClients() see to.
void Worker::keepAlive()
{
    for (Client &c : m_clients) {
        c.phase = Phase::KeepAlive;
        c.sent = Clock::now();
        if (!sendBytes(c, m_keepAlive))
            return;
    }
    const Clock::time_point end = m_shared.keepAliveEnd;
    latenciesNs.reserve(1 << 16);
    epoll_event events[64];
    for (;;) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        // A negative timeout would make epoll wait forever, so a passed end becomes 0. In the last
        // millisecond the time left is also cut to 0, and the loop polls until the end.
        const int ready = ::epoll_wait(m_epoll, events, 64, int(std::max<long long>(left, 0)));
        // Taken once for the whole batch, right after the wait, so the time spent handling earlier
        // clients of the batch is not added to the later ones' latency.
        const Clock::time_point now = Clock::now();
        if (now >= end)
            return; // what came after the end is not counted
        for (int i = 0; i < ready; ++i) {
            Client &c = m_clients[events[i].data.u64];
            if (!readFrom(c))
                return;
            if (c.in.size() < m_keepAliveReply.size())
                continue;
            // With one request in flight the buffer must hold exactly one reply, so surplus bytes
            // count as an error too.
            if (c.in != m_keepAliveReply) {
                fail(c, "an unexpected keep-alive reply");
                return;
            }
            c.in.clear();
            latenciesNs.push_back(std::uint32_t(
                std::chrono::duration_cast<std::chrono::nanoseconds>(now - c.sent).count()));
            ++keepAlives;
            c.sent = Clock::now();
            if (!sendBytes(c, m_keepAlive))
                return;
        }
    }
}

// Reorders the values, which does no harm to a second call on the same vector. Nanoseconds go in,
// microseconds come out.
double percentileUs(std::vector<std::uint32_t> &values, double fraction)
{
    if (values.empty())
        return 0;
    // With 250 values and 0.99 the product 247.5 is cut to index 247. The minimum keeps a fraction
    // of 1 inside the vector.
    const std::size_t at = std::min(values.size() - 1, std::size_t(fraction * values.size()));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at] / 1000.0;
}

} // namespace

LoadFigures RunLoadClients(const LoadClientsOptions &options)
{
    // With 4 threads asked for and 2 clients, two workers run. The lower bound of 1 leaves one
    // worker even for zero clients.
    const int threads = std::max(1, std::min(options.threads, options.clients));
    Shared shared;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < threads; ++t) {
        std::vector<int> numbers;
        // Deals the clients out in turn: of 10 clients on 4 threads, worker 1 gets 1, 5 and 9.
        for (int n = t; n < options.clients; n += threads)
            numbers.push_back(n);
        workers.push_back(std::make_unique<Worker>(options, shared, std::move(numbers)));
    }

    // Holds the threads back until all of them exist, so creating them is not part of the login
    // time.
    std::latch start(1);
    std::atomic<bool> loginsFailed = false;
    // The last worker to arrive runs this once, before any is released. std::barrier requires that
    // it does not throw.
    auto startKeepAlive = [&]() noexcept {
        shared.keepAliveStart = Clock::now();
        shared.keepAliveEnd = shared.keepAliveStart + options.keepAliveTime;
    };
    std::barrier loggedIn(threads, startKeepAlive);
    Clock::time_point started;
    std::vector<std::thread> running;
    for (auto &worker : workers) {
        running.emplace_back([&, w = worker.get()] {
            start.wait();
            w->logIn(started + options.loginTimeout);
            if (!w->error.empty())
                loginsFailed = true;
            // A worker that failed must arrive as well, or the others would wait forever. The flag
            // is set before arriving, so after the barrier all workers agree on whether to go on.
            loggedIn.arrive_and_wait();
            if (!loginsFailed)
                w->keepAlive();
        });
    }
    // Written before the latch opens and read by the threads after it, so they all see the same
    // start.
    started = Clock::now();
    start.count_down();
    for (std::thread &t : running)
        t.join();

    LoadFigures figures;
    Clock::time_point lastLogin = started;
    std::vector<std::uint32_t> latencies;
    for (const auto &w : workers) {
        if (figures.error.empty())
            figures.error = w->error;
        figures.loginsAnswered += w->loggedIn;
        lastLogin = std::max(lastLogin, w->lastLogin);
        figures.keepAlives += w->keepAlives;
        latencies.insert(latencies.end(), w->latenciesNs.begin(), w->latenciesNs.end());
    }
    // If a login is missing, the whole time-out is charged, even when a worker stopped earlier on
    // an error.
    const Clock::time_point loginsEnd
        = figures.loginsAnswered == options.clients ? lastLogin : started + options.loginTimeout;
    figures.loginSeconds = std::chrono::duration<double>(loginsEnd - started).count();
    if (!loginsFailed)
        figures.keepAliveSeconds
            = std::chrono::duration<double>(shared.keepAliveEnd - shared.keepAliveStart).count();
    figures.p50Us = percentileUs(latencies, 0.50);
    figures.p99Us = percentileUs(latencies, 0.99);
    return figures;
}
