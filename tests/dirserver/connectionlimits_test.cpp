// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// What keeps a crowd of connections from shutting the others out: silent connections close,
// one address holds only so many, and accepting starts again after it ran out of descriptors.
#include "rawclient.h"

#include "localdirserver.h"

#include "dirserver/server/openfilelimit.h"

#include "common/protocol/commands.h"

#include <QDeadlineTimer>
#include <QHostAddress>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QByteArray kStayingAlive(1, '\1');

DirServerOptions idleLimits(int beforeLoginMs, int loggedInMs)
{
    DirServerOptions options;
    options.loginIdleMs = beforeLoginMs;
    options.sessionIdleMs = loggedInMs;
    return options;
}

TEST(DirServerIdleConnections, ASilentConnectionClosesAfterTheLimitOfItsState)
{
    // Wide enough for a slow (sanitized) build to log in within the first limit.
    LocalDirServer standIn(idleLimits(1000, 3000));
    ASSERT_TRUE(standIn.isReady()) << qPrintable(standIn.failure());

    RawClient silent(standIn.port());
    ASSERT_FALSE(silent.readGreeting().isEmpty());
    EXPECT_EQ(silent.waitForClose(), RawClient::Close::Graceful) << "silent before its login";

    RawClient loggedIn(standIn.port());
    ASSERT_EQ(loggedIn.login("demo", "demo123"), "OK\t10001");
    EXPECT_TRUE(loggedIn.staysQuiet(1500)) << "logged in, the short limit no longer applies";
    EXPECT_EQ(loggedIn.request(Command::StayAlive), kStayingAlive);
    EXPECT_EQ(loggedIn.waitForClose(), RawClient::Close::Graceful) << "silent once logged in";
}

TEST(DirServerIdleConnections, LimitsAndCapComeFromTheCommandLine)
{
    using Parse = DirServerOptions::Parse;
    const struct
    {
        QStringList arguments;
        Parse parse;
        int loginIdleMs;
        int sessionIdleMs;
        int perAddress;
        int imSends = PushBudget::kPerSecond;
        int conferenceBytes = PushBudget::kConferenceBytesPerSecond;
    } cases[] = {
        { {}, Parse::Ok, 120000, 1800000, 64 },
        { { "--login-idle-timeout", "5", "--idle-timeout", "60" }, Parse::Ok, 5000, 60000, 64 },
        { { "--login-idle-timeout", "0", "--idle-timeout", "0" }, Parse::Ok, 0, 0, 64 },
        { { "--max-connections-per-address", "500" }, Parse::Ok, 120000, 1800000, 500 },
        { { "--max-connections-per-address", "0" }, Parse::Error },
        { { "--im-sends-per-second", "100000" }, Parse::Ok, 120000, 1800000, 64, 100000 },
        { { "--im-sends-per-second", "0" }, Parse::Error },
        { { "--im-conference-bytes-per-second", "8192" },
          Parse::Ok,
          120000,
          1800000,
          64,
          PushBudget::kPerSecond,
          8192 },
        { { "--im-conference-bytes-per-second", "8191" }, Parse::Error },
        { { "--im-conference-bytes-per-second", "1000000001" }, Parse::Error },
        { { "--idle-timeout", "-1" }, Parse::Error },
        { { "--login-idle-timeout", "86401" }, Parse::Error },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(' ')));
        DirServerOptions options;
        QString message;
        ASSERT_EQ(DirServerOptions::parse(QStringList { "tavo-dirserver" } + c.arguments, options,
                                          message),
                  c.parse)
            << qPrintable(message);
        if (c.parse != Parse::Ok)
            continue;
        EXPECT_EQ(options.loginIdleMs, c.loginIdleMs);
        EXPECT_EQ(options.sessionIdleMs, c.sessionIdleMs);
        EXPECT_EQ(options.maxConnectionsPerAddress, c.perAddress);
        EXPECT_EQ(options.imSendsPerSecond, c.imSends);
        EXPECT_EQ(options.imConferenceBytesPerSecond, c.conferenceBytes);
    }
}

TEST(DirServerConnectionCap, ConnectionsOverAnAddressesCapCloseAtOnceAndOthersAreServed)
{
    constexpr int kCap = 3;
    DirServerOptions options;
    options.maxConnectionsPerAddress = kCap;
    LocalDirServer standIn(options);
    ASSERT_TRUE(standIn.isReady()) << qPrintable(standIn.failure());

    std::vector<std::unique_ptr<RawClient>> held;
    for (int n = 0; n < kCap; ++n) {
        held.push_back(std::make_unique<RawClient>(standIn.port()));
        ASSERT_FALSE(held.back()->readGreeting().isEmpty()) << n;
    }
    for (int n = 0; n < 5; ++n) {
        RawClient excess(standIn.port());
        EXPECT_NE(excess.waitForClose(), RawClient::Close::StillOpen) << n;
    }

    // The address's own connections and another address's are served meanwhile.
    EXPECT_EQ(held.front()->login("demo", "demo123"), "OK\t10001");
    RawClient elsewhere(standIn.port(), QHostAddress(QStringLiteral("127.0.0.2")));
    EXPECT_EQ(elsewhere.login("demo9", "demo123"), "OK\t10009");

    // A closed connection gives its place back.
    held.pop_back();
    bool greeted = false;
    const QDeadlineTimer deadline(10000);
    while (!greeted && !deadline.hasExpired()) {
        RawClient next(standIn.port());
        greeted = !next.readGreeting().isEmpty();
    }
    EXPECT_TRUE(greeted);
}

// Lets the process open no more descriptors while it lives.
class NoMoreDescriptors
{
public:
    NoMoreDescriptors()
    {
        if (::getrlimit(RLIMIT_NOFILE, &m_saved) != 0)
            return;
        // A new descriptor takes the lowest free number: one at the limit is refused.
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        if (lowestFree < 0)
            return;
        ::close(lowestFree);
        rlimit lowered = m_saved;
        lowered.rlim_cur = rlim_t(lowestFree);
        m_lowered = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~NoMoreDescriptors()
    {
        for (const int fd : m_held)
            ::close(fd);
        if (m_lowered)
            ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    bool lowered() const { return m_lowered; }
    // Other threads may close a descriptor they held while the limit came down (or since): the
    // number it frees is below the limit. Holding every such number keeps the server without.
    void holdFreedNumbers()
    {
        for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0; fd = ::open("/dev/null", O_RDONLY))
            m_held.push_back(fd);
    }

private:
    rlimit m_saved {};
    bool m_lowered = false;
    std::vector<int> m_held;
};

// Whether a greeting arrives on the socket fd within ms.
bool greets(int fd, int ms)
{
    QByteArray received;
    const QDeadlineTimer deadline(ms);
    while (!received.contains("TAVOHELLO") && !deadline.hasExpired()) {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
            break;
        char bytes[512];
        const ssize_t got = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got == 0)
            break;
        if (got > 0)
            received.append(bytes, got);
    }
    return received.contains("TAVOHELLO");
}

TEST(DirServerAccept, AcceptingStartsAgainOnceDescriptorsAreFree)
{
    LocalDirServer standIn;
    ASSERT_TRUE(standIn.isReady()) << qPrintable(standIn.failure());
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(standIn.port());
    // Made before the limit comes down; connecting takes no descriptor more.
    std::vector<int> clients;
    for (int n = 0; n < 4; ++n) {
        clients.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ASSERT_GE(clients.back(), 0);
    }
    {
        NoMoreDescriptors limit;
        ASSERT_TRUE(limit.lowered());
        limit.holdFreedNumbers();
        for (const int fd : clients)
            ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        // The handshakes complete in the backlog, but the server has no descriptor to take one.
        // The server tries again every few hundred milliseconds; numbers freed meanwhile are
        // taken here first.
        bool greeted = false;
        for (int step = 0; step < 30 && !greeted; ++step) {
            limit.holdFreedNumbers();
            greeted = greets(clients.front(), 20);
        }
        EXPECT_FALSE(greeted);
    }
    for (const int fd : clients) {
        EXPECT_TRUE(greets(fd, 10000)) << "accepted once descriptors are free";
        ::close(fd);
    }
}

TEST(OpenFileLimit, RaisesTheSoftLimitToTheHardOne)
{
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const rlim_t least = 256; // far above what the test program holds
    if (saved.rlim_max <= least)
        GTEST_SKIP() << "the hard limit is too low to lower the soft one";
    rlimit lowered = saved;
    lowered.rlim_cur = std::max(least, saved.rlim_max / 2);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);

    EXPECT_TRUE(RaiseOpenFileLimit());
    rlimit raised {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &raised), 0);
    EXPECT_EQ(raised.rlim_cur, saved.rlim_max);
    EXPECT_TRUE(RaiseOpenFileLimit()) << "already at the hard limit";
    ::setrlimit(RLIMIT_NOFILE, &saved);
}

} // namespace
