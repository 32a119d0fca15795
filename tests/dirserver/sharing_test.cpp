// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
// How the server shares itself among clients: what one client may make it hold, and that one
// client's slow or piled-up work never keeps another waiting.
#include "localdirserver.h"
#include "rawclient.h"
#include "samplecatalog.h"

#include "tests/support/dirserverprocess.h"

#include "dirserver/app/dirserver.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

class DirServerSharing : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.isReady()) << qPrintable(server.failure()); }

    // A number from a control reply: "name=value"; -1 when it is not there.
    qint64 figure(const QByteArray &command, const QByteArray &name)
    {
        const QString reply = QString::fromLatin1(server.control(command));
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("(?:^| )%1=(\\d+)").arg(QString::fromLatin1(name)))
                  .match(reply);
        return match.hasMatch() ? match.captured(1).toLongLong() : -1;
    }
    qint64 served(quint16 code) { return figure("stats", QByteArray::number(code)); }

    // Waits until the control command's figure reaches at least value. It polls without running
    // events, so that a client on this thread leaves what it has not read in its socket.
    bool waitForFigure(const QByteArray &command, const QByteArray &name, qint64 value)
    {
        const QDeadlineTimer deadline(60000);
        while (figure(command, name) < value) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(10);
        }
        return true;
    }

    DirServerProcess server;
};

} // namespace

TEST_F(DirServerSharing, PayloadsOverTheirCapCloseTheConnectionBeforeTheyAreSent)
{
    const DirServer standIn { DirServerOptions() };
    const qint32 beforeLogin = standIn.commands().payloadCap(Command::Login, false);
    const qint32 keepAlive = standIn.commands().payloadCap(Command::StayAlive, true);
    const qint32 lookup = standIn.commands().payloadCap(Command::SupplierLookup, true);
    ASSERT_LE(beforeLogin, 8 * 1024) << "a few kilobytes before login";
    ASSERT_LE(keepAlive, 64 * 1024);
    ASSERT_GT(lookup, beforeLogin);
    ASSERT_LE(lookup, 64 * 1024);

    struct Case
    {
        const char *what;
        bool loggedIn;
        quint16 code;
        qint32 length;
        bool served;
    };
    const Case cases[] = {
        { "login at the cap", false, Command::Login, beforeLogin, true },
        { "login over the cap", false, Command::Login, beforeLogin + 1, false },
        { "64 MiB before login", false, Command::Login, WireFrame::kMaxRequestPayload, false },
        { "text command before login", false, Command::SupplierLookup, lookup, false },
        { "keep-alive at its cap", true, Command::StayAlive, keepAlive, true },
        { "keep-alive over its cap", true, Command::StayAlive, keepAlive + 1, false },
        { "60 MB picture request", true, Command::ProductPicture, 60'000'000, false },
        { "negative length", true, Command::StayAlive, -1, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(server.port());
        if (c.loggedIn)
            ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
        else
            client.readGreeting();
        QByteArray header;
        header.append(char(c.code & 0xff)).append(char(c.code >> 8));
        WireFrame::appendInt32(header, c.length);
        client.send(header);
        if (!c.served) {
            // Only the header went out: the server judges the length alone, holding nothing.
            EXPECT_EQ(client.waitForClose(), RawClient::Close::Graceful);
            continue;
        }
        client.send(QByteArray(c.length, '\0'));
        const std::optional<QByteArray> reply = client.readReply();
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(*reply,
                  c.code == Command::Login ? QByteArray("BADID\t0\0", 8) : QByteArray(1, '\1'));
        EXPECT_TRUE(client.isConnected());
    }
}

TEST_F(DirServerSharing, AClientsPipelineDoesNotHoldUpAnother)
{
    RawClient other(server.port());
    ASSERT_EQ(other.login("demo2", "demo123"), "OK\t10002");
    RawClient busy(server.port());
    ASSERT_EQ(busy.login("demo", "demo123"), "OK\t10001");

    // Large pictures, slow to draw, together still under the unsent bound: nothing pauses
    // the busy client, only taking turns lets the other one in.
    constexpr int kRequests = 9;
    const QByteArray picture
        = int32Bytes(50001) + int32Bytes(500001) + 'L' + QByteArray(3, '\0') + int32Bytes(1800);
    busy.send(WireFrame::encodeRequest(Command::ProductPicture, picture).repeated(kRequests));
    const std::optional<QByteArray> first = busy.readReply();
    ASSERT_TRUE(first.has_value());
    ASSERT_LT(first->size() * kRequests, ClientConnection::kMaxUnsentOutput);

    EXPECT_EQ(other.request(Command::StayAlive), QByteArray(1, '\1'));
    EXPECT_LT(served(Command::ProductPicture), kRequests)
        << "the keep-alive waited for the pipeline";
    for (int n = 1; n < kRequests; ++n)
        ASSERT_EQ(busy.readReply(), first) << n;
}

TEST_F(DirServerSharing, PasswordChecksOfOneClientDoNotHoldUpAnother)
{
    RawClient other(server.port());
    ASSERT_EQ(other.login("demo2", "demo123"), "OK\t10002");

    constexpr int kLogins = 20;
    RawClient guesser(server.port());
    guesser.readGreeting();
    const QByteArray guesses
        = WireFrame::encodeRequest(Command::Login, RawClient::loginPayload("demo", "guess"))
              .repeated(kLogins - 1);
    guesser.send(QByteArray(
        guesses
        + WireFrame::encodeRequest(Command::Login, RawClient::loginPayload("demo", "demo123"))));
    // The first answer shows the server is working through the pipeline.
    ASSERT_EQ(guesser.readReply(), QByteArray("BADPWD\t0\0", 9));

    EXPECT_EQ(other.request(Command::StayAlive), QByteArray(1, '\1'));
    // The other login counts once; the guesser's last login was not even read yet.
    EXPECT_LT(served(Command::Login), 1 + kLogins)
        << "the keep-alive waited for every password check";

    // Held back, never reordered: each login is answered in turn, the right password last.
    for (int n = 2; n < kLogins; ++n)
        ASSERT_EQ(guesser.readReply(), QByteArray("BADPWD\t0\0", 9)) << n;
    EXPECT_EQ(guesser.readReply(), QByteArray("OK\t10001\0", 9));
    EXPECT_EQ(guesser.request(Command::StayAlive), QByteArray(1, '\1'));
}

TEST_F(DirServerSharing, AClientGoneDuringItsPasswordCheckHoldsNoSession)
{
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        {
            RawClient leaver(server.port());
            leaver.readGreeting();
            leaver.sendRequest(Command::Login, RawClient::loginPayload("demo", "demo123"));
        }
        RawClient next(server.port());
        // Either the first login is answered to nobody and forgotten, or its connection is
        // seen closed first; never does a closed connection keep the account.
        QByteArray reply;
        const QDeadlineTimer deadline(10000);
        while ((reply = next.login("demo", "demo123")) == "ALREADY_LOGGED_IN\t10001"
               && !deadline.hasExpired()) {
            QThread::msleep(10);
        }
        EXPECT_EQ(reply, "OK\t10001");
    }
}

TEST_F(DirServerSharing, AClientThatLeavesItsRepliesUnreadIsPausedAndHoldsUpNobody)
{
    RawClient other(server.port());
    ASSERT_EQ(other.login("demo2", "demo123"), "OK\t10002");
    RawClient greedy(server.port());
    ASSERT_EQ(greedy.login("demo", "demo123"), "OK\t10001");

    constexpr int kRequests = 2000;
    const QByteArray picture
        = int32Bytes(50001) + int32Bytes(500001) + 'L' + QByteArray(3, '\0') + int32Bytes(300);
    greedy.send(WireFrame::encodeRequest(Command::ProductPicture, picture).repeated(kRequests));

    EXPECT_EQ(other.request(Command::StayAlive), QByteArray(1, '\1'));
    EXPECT_LT(served(Command::ProductPicture), kRequests)
        << "the keep-alive waited for the pipeline";

    // The server stops reading the greedy client while its replies pile up unsent ...
    ASSERT_TRUE(waitForFigure("flow", "paused", 1)) << server.control("flow").constData();
    const qint64 servedWhilePaused = served(Command::ProductPicture);
    EXPECT_LT(servedWhilePaused, kRequests);
    const qint64 peak = figure("flow", "unsent-peak");
    EXPECT_GT(peak, 0);
    // ... with at most one reply over the bound (a 300-pixel picture is about 10 KB).
    EXPECT_LE(peak, ClientConnection::kMaxUnsentOutput + 64 * 1024);
    EXPECT_EQ(other.request(Command::StayAlive), QByteArray(1, '\1'));

    // Once the client reads, the rest is answered, in order and whole.
    const std::optional<QByteArray> first = greedy.readReply();
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(first->startsWith("\xff\xd8")) << "a JPEG";
    for (int n = 1; n < kRequests; ++n)
        ASSERT_EQ(greedy.readReply(), first) << n;
    EXPECT_EQ(figure("flow", "paused"), 0);
    EXPECT_EQ(greedy.request(Command::StayAlive), QByteArray(1, '\1'));
}

TEST(DirServerBacklog, HundredsOfClientsConnectingWhileTheServerIsBusyAreHeldAndGreeted)
{
    constexpr int kClients = 300;
    QFile cap(QStringLiteral("/proc/sys/net/core/somaxconn"));
    if (cap.open(QIODevice::ReadOnly) && cap.readAll().trimmed().toInt() < kClients)
        GTEST_SKIP() << "the system caps every listen backlog below " << kClients;

    DirServerOptions options;
    options.maxConnectionsPerAddress = kClients; // all of them from loopback
    LocalDirServer standIn(options);
    ASSERT_TRUE(standIn.isReady()) << qPrintable(standIn.failure());
    // While the server's thread is held, only the listen backlog keeps the connections: one
    // past it stays unanswered (its handshake is dropped) until the server accepts again.
    QSemaphore held;
    QSemaphore release;
    standIn.post([&] {
        held.release();
        release.tryAcquire(1, 60000);
    });
    ASSERT_TRUE(held.tryAcquire(1, 60000));

    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(standIn.port());
    std::vector<pollfd> clients;
    for (int n = 0; n < kClients; ++n) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        clients.push_back({ fd, POLLOUT, 0 });
    }
    // A handshake the kernel completes makes the socket writable.
    int connected = 0;
    const QDeadlineTimer deadline(10000);
    while (connected < kClients && !deadline.hasExpired()) {
        ::poll(clients.data(), clients.size(), 100);
        connected = 0;
        for (const pollfd &p : clients)
            connected += (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP)) ? 1 : 0;
    }
    release.release();
    EXPECT_EQ(connected, kClients);

    // Once the server is back, each is greeted.
    int greeted = 0;
    for (pollfd &p : clients) {
        QByteArray received;
        p.events = POLLIN;
        const QDeadlineTimer greeting(10000);
        while (!received.contains("TAVOHELLO") && ::poll(&p, 1, 100) >= 0
               && !greeting.hasExpired()) {
            char bytes[512];
            const ssize_t got = ::recv(p.fd, bytes, sizeof bytes, MSG_DONTWAIT);
            if (got == 0)
                break;
            if (got > 0)
                received.append(bytes, got);
        }
        greeted += received.contains("TAVOHELLO") ? 1 : 0;
        ::close(p.fd);
    }
    EXPECT_EQ(greeted, kClients);
}
