// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
// When a connection's replies leave and how it reads a long pipeline, over a command table of
// the test's own: a handler here may hold the server's thread, which shows whether the replies
// before it have already gone to the system.
#include "rawclient.h"

#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/server/listeningserver.h"
#include "dirserver/server/serverscript.h"

#include "dirserver/store/dirstore.h"
#include "dirserver/store/storeworker.h"

#include "common/wireframe.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace {

enum TestCommand : quint16 {
    Quick = 1, // answered at once
    Later = 2, // answered from an event of its own, as a password check is
    WaitForClient = 3, // holds the server's thread until the test releases it
    Large = 4, // 256 KiB
    Flood = 5, // queues 600 pushes of 60 KB to its own client, then answers
    OnWorker = 6, // answered by a job of a store worker
};

// ClientConnections over the table on a thread of their own, listening on loopback.
class TableServer
{
public:
    explicit TableServer(const std::function<void(CommandTable &)> &fill)
    {
        fill(m_table);
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        m_thread.start();
        onServerThread([this] {
            m_server = new ListeningServer;
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                for (qintptr descriptor = m_server->takeDescriptor(); descriptor >= 0;
                     descriptor = m_server->takeDescriptor()) {
                    auto *connection
                        = new ClientConnection(descriptor, m_table, m_script, m_server);
                    QObject::connect(connection, &ClientConnection::closed, connection,
                                     &QObject::deleteLater);
                    connection->greet(false);
                }
            });
            if (m_server->listen(QHostAddress::LocalHost))
                m_port = m_server->serverPort();
        });
    }
    ~TableServer()
    {
        onServerThread([this] { delete m_server; });
        m_thread.quit();
        m_thread.wait();
        delete m_context;
    }

    quint16 port() const { return m_port; }
    QByteArray flow()
    {
        QByteArray text;
        onServerThread([this, &text] { text = m_script.flowText(); });
        return text;
    }

private:
    void onServerThread(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject *m_context = nullptr; // lives on m_thread
    ListeningServer *m_server = nullptr; // made, run and deleted on m_thread
    CommandTable m_table;
    ServerScript m_script;
    quint16 m_port = 0;
};

QByteArray frame(quint16 code, QByteArrayView payload = {})
{
    return WireFrame::encodeRequest(code, payload);
}

class ClientConnectionReplies : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(server.port(), 0); }

    const QByteArray large = QByteArray(256 * 1024, 'L');
    QSemaphore clientHasReply;
    TableServer server { [this](CommandTable &table) {
        using Access = CommandTable::Access;
        table.add(Quick, Access::Anyone, {},
                  [](ClientConnection &, const QByteArray &) { return QByteArray("quick"); });
        table.add(Later, Access::Anyone, {}, [](ClientConnection &c, const QByteArray &) {
            c.deferReply();
            QTimer::singleShot(0, &c, [&c] { c.answer("later"); });
            return QByteArray();
        });
        table.add(
            WaitForClient, Access::Anyone, {}, [this](ClientConnection &, const QByteArray &) {
                return QByteArray(clientHasReply.tryAcquire(1, 60000) ? "released" : "timed out");
            });
        table.add(Large, Access::Anyone, {},
                  [this](ClientConnection &, const QByteArray &) { return large; });
        table.add(Flood, Access::Anyone, {}, [](ClientConnection &c, const QByteArray &) {
            for (int i = 0; i < 600; ++i)
                c.queuePush("MSG:", QByteArray(60 * 1000, char('a' + i % 26)));
            return QByteArray("flooded");
        });
    } };
};

} // namespace

TEST_F(ClientConnectionReplies, AReplyLeavesBeforeTheNextRequestIsServed)
{
    struct Case
    {
        const char *what;
        quint16 first;
        QByteArray reply;
    };
    const Case cases[] = {
        { "answered at once", Quick, "quick" },
        { "answered later", Later, "later" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(server.port());
        client.readGreeting();
        // Pipelined: the second request holds the server until the first reply is here, so
        // that reply must have left without the event loop's help.
        client.send(QByteArray(frame(c.first) + frame(WaitForClient)));
        const std::optional<QByteArray> first = client.readReply();
        clientHasReply.release();
        EXPECT_EQ(first, c.reply) << "the reply waited for the event loop";
        EXPECT_EQ(client.readReply(), "released");
    }
}

TEST_F(ClientConnectionReplies, APipelineLongerThanTheReadAheadIsAnsweredWholeAfterAPause)
{
    // 62 frames of 1057 bytes and 2 bytes of the next fill the 64 KiB the socket reads ahead:
    // once the connection pauses for its unread replies, its buffer stops at a split header.
    constexpr int kRequests = 200;
    const QByteArray request = frame(Large, QByteArray(1051, 'p'));
    ASSERT_EQ(request.size(), 1057);
    RawClient client(server.port());
    client.readGreeting();
    client.send(request.repeated(kRequests));

    const QDeadlineTimer deadline(60000);
    while (!server.flow().startsWith("paused=1") && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_TRUE(server.flow().startsWith("paused=1")) << server.flow().constData();

    for (int n = 0; n < kRequests; ++n) {
        const std::optional<QByteArray> reply = client.readReply();
        ASSERT_TRUE(reply == large) << "reply " << n << " of " << kRequests;
    }
    EXPECT_EQ(client.request(Quick), "quick");
}

namespace {

// Pushes to a client that does not read them are not kept without end: past the backlog
// (4 MiB waiting) they are dropped, here while a reply was in flight and nothing could go.
TEST_F(ClientConnectionReplies, PushesPastTheBacklogAreDropped)
{
    RawClient client(server.port());
    client.readGreeting();
    client.sendRequest(Flood);
    QByteArrayList pushes;
    EXPECT_EQ(client.readReplyAfterPushes(pushes), QByteArray("flooded"));
    client.sendRequest(Quick);
    EXPECT_EQ(client.readReplyAfterPushes(pushes), QByteArray("quick"));
    qsizetype bytes = 0;
    for (const QByteArray &push : pushes)
        bytes += push.size();
    EXPECT_GT(pushes.size(), 0);
    EXPECT_LT(pushes.size(), 600);
    EXPECT_LE(bytes, ClientConnection::kMaxPushBacklog + 60 * 1000 + 64);
}

} // namespace

namespace {

// A connection taken over (by a login of its own user) leaves with its reason, and stays open
// while its client has not read the rest of an earlier reply and that reason. A job of its
// own that waits meanwhile for the store worker is not run then: its reply would be dropped,
// and what it writes would be written for a session that has gone.
TEST(ClientConnectionLeaving, AJobWaitingForTheWorkerIsNotRun)
{
    QTemporaryDir folder;
    DirStore store;
    QString error;
    ASSERT_TRUE(store.open(folder.filePath(QStringLiteral("leaving.db")), {}, &error))
        << qPrintable(error);
    ASSERT_TRUE(store.allowSecondConnection());
    // What the worker's jobs use outlives it.
    QSemaphore holding;
    QSemaphore gate;
    std::atomic<bool> ran = false;
    StoreWorker worker(store);
    const auto opened = qScopeGuard([&] { gate.release(); });
    // Another account's job holds the worker until the connection has left.
    worker.run(1, [&](DirStore &) {
        holding.release();
        gate.acquire();
        return QByteArray();
    });
    ASSERT_TRUE(holding.tryAcquire(1, 60000));

    bool queued = false;
    CommandTable table;
    table.add(Large, CommandTable::Access::Anyone, {},
              [](ClientConnection &, const QByteArray &) { return QByteArray(512 * 1024, 'L'); });
    table.add(OnWorker, CommandTable::Access::Anyone, {},
              [&](ClientConnection &c, const QByteArray &) {
                  c.answerWhenReady(worker.run(2, [&](DirStore &) {
                      ran = true;
                      return QByteArray("ran");
                  }));
                  queued = true;
                  return QByteArray();
              });
    ServerScript script;

    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const auto closeClientEnd = qScopeGuard([&] { ::close(ends[1]); });
    // A small send buffer keeps most of the large reply with the connection, as a client that
    // has stopped reading does.
    const int sendBuffer = 16 * 1024;
    ASSERT_EQ(::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer), 0);
    ClientConnection connection(ends[0], table, script);
    QSignalSpy closed(&connection, &ClientConnection::closed);
    const QByteArray requests = frame(Large) + frame(OnWorker);
    ASSERT_EQ(::write(ends[1], requests.constData(), size_t(requests.size())),
              ssize_t(requests.size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return queued; }, 60000));

    connection.leaveWith("BYE:", "0\tAccount In Use\t");
    ASSERT_EQ(closed.count(), 0) << "open until the client has read what it was sent";
    gate.release();
    // The account's jobs run in order: once this one has run, the one before it was taken.
    QFuture<QByteArray> next = worker.run(2, [](DirStore &) { return QByteArray("next"); });
    next.waitForFinished();
    EXPECT_FALSE(ran);
}


// A client that ends its stream behind requests the server has read but not served has gone:
// they are not served after the close. No reply could reach it, and they would act for a
// session that has ended (a conference joined for nobody).
TEST(ClientConnectionLeaving, RequestsReadBeforeTheCloseAreNotServedAfterIt)
{
    int served = 0;
    int servedClosed = 0;
    CommandTable table;
    table.add(Quick, CommandTable::Access::Anyone, {},
              [&](ClientConnection &c, const QByteArray &) {
                  ++served;
                  servedClosed += !c.isOpen();
                  return QByteArray("quick");
              });
    ServerScript script;

    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const auto closeClientEnd = qScopeGuard([&] { ::close(ends[1]); });
    // All there before the first read: one request is served a turn, and the end is seen at
    // the next read, with the rest waiting.
    QByteArray requests;
    for (int n = 0; n < 10; ++n)
        requests += frame(Quick);
    ASSERT_EQ(::write(ends[1], requests.constData(), size_t(requests.size())),
              ssize_t(requests.size()));
    ASSERT_EQ(::shutdown(ends[1], SHUT_WR), 0);
    auto *connection = new ClientConnection(ends[0], table, script);
    QObject::connect(connection, &ClientConnection::closed, connection, &QObject::deleteLater);
    QSignalSpy destroyed(connection, &QObject::destroyed);
    // Deleted after the turns it had queued before the close.
    ASSERT_TRUE(destroyed.wait(60000));
    EXPECT_GT(served, 0);
    EXPECT_EQ(servedClosed, 0) << "of " << served << " served";
}

} // namespace
