// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "localdirserver.h"

#include "dirserver/app/areas.h"
#include "dirserver/app/dirserver.h"
#include "dirserver/app/samplegenerator.h"
#include "dirserver/areas/session/accountpassword.h"
#include "dirserver/store/dirstore.h"
#include "tests/support/dirserverprocess.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

#include <sys/socket.h>

namespace {

// Runs a DirServer on a thread of its own inside the test program. The constructor copies a cached
// sample database, starts the server through a blocking call to that thread and then connects the
// control socket from the test's thread. Later work reaches the server through the context object
// living on its thread, either waited for or queued. A port of zero means not ready, so each
// failure in the constructor leaves or resets it to zero.
constexpr int kTimeoutMs = 60000;

// Every server and sample store of this program hashes the sample passwords at the least cost.
class TestHashCost : public ::testing::Environment
{
public:
    void SetUp() override { AccountPassword::setTestCost(true); }
};
// Registered during static initialization, before the tests run; GoogleTest takes ownership and
// deletes it.
[[maybe_unused]] ::testing::Environment *const kTestHashCost
    = ::testing::AddGlobalTestEnvironment(new TestHashCost);

// The generated database of a seed and scale, made on first use and kept for the program's life.
QString sampleDatabase(quint32 seed, int scale, QString *error)
{
    // The folder and the table are shared by all servers of the program without a lock, so servers
    // are to be constructed from one thread at a time.
    static QTemporaryDir folder;
    static QHash<QString, QString> made;
    // Seed 7 at scale 2 gives the key "7-2" and the file sample-7-2.sqlite.
    const QString key = QStringLiteral("%1-%2").arg(seed).arg(scale);
    if (const auto found = made.constFind(key); found != made.cend())
        return *found;
    const QString path = folder.filePath(QStringLiteral("sample-%1.sqlite").arg(key));
    {
        // The inner block destroys the store before the path is handed out and the file copied.
        DirStore store;
        if (!store.open(path, dirServerSchemas(), error))
            return {};
        if (!SampleGenerator(seed, scale).populate(store, dirServerAreas())) {
            *error = QStringLiteral("could not write the sample data");
            return {};
        }
    }
    // Recorded only after success, so a failed attempt is never returned as a finished sample.
    made.insert(key, path);
    return path;
}

} // namespace

LocalDirServer::LocalDirServer(DirServerOptions options, Store store)
{
    AccountPassword::setTestCost(true);
    // Stays empty for Store::Memory; only the file branch sets a path again.
    options.databasePath.clear();
    if (store == Store::File) {
        const QString sample = sampleDatabase(options.seed, options.scale, &m_failure);
        if (sample.isEmpty())
            return;
        options.databasePath = m_databasePath = m_folder.filePath(QStringLiteral("dir.sqlite"));
        if (!QFile::copy(sample, options.databasePath)) {
            m_failure = QStringLiteral("cannot copy the sample database");
            return;
        }
        QFile::setPermissions(options.databasePath, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Has no parent, as moveToThread() requires. A function invoked on it runs on m_thread.
    m_threadContext = new QObject;
    m_threadContext->moveToThread(&m_thread);
    m_thread.start();
    QString error;
    // Waiting here is what allows the capture of options and error by reference. Called from
    // m_thread itself, such a wait would never end.
    QMetaObject::invokeMethod(
        m_threadContext,
        [this, &options, &error] {
            m_server = new DirServer(options);
            if (m_server->start(&error)) {
                m_controlPort = m_server->controlPort();
                m_publicKeyHex = m_server->listeningLine().split(' ').value(5);
                m_port = m_server->port();
            }
        },
        Qt::BlockingQueuedConnection);
    // The port is set only when start() succeeds. After a failed start the server object still
    // exists, and the destructor deletes it.
    if (m_port == 0) {
        m_failure = error;
        return;
    }
    m_control.connectToHost(QHostAddress::LocalHost, m_controlPort);
    if (!m_control.waitForConnected(kTimeoutMs)) {
        m_failure = QStringLiteral("control port: ") + m_control.errorString();
        m_port = 0;
    }
}

LocalDirServer::~LocalDirServer()
{
    m_control.abort();
    // Null when the constructor gave up before starting the thread, so there is nothing to stop.
    if (!m_threadContext)
        return;
    // Runs behind work already posted, which therefore still finds the server alive. It must come
    // before quit(), as it needs the event loop.
    QMetaObject::invokeMethod(
        m_threadContext, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_threadContext;
}

int LocalDirServer::connectPair(int sendBufferBytes)
{
    int ends[2];
    // ends[0] goes to the server and ends[1] to the caller. The buffer is set before the server
    // takes its end, so it holds from the first byte sent.
    if (!isReady() || ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return -1;
    ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &sendBufferBytes, sizeof sendBufferBytes);
    QMetaObject::invokeMethod(
        m_threadContext, [this, end = ends[0]] { m_server->serve(end); },
        Qt::BlockingQueuedConnection);
    return ends[1];
}

QByteArray LocalDirServer::control(const QByteArray &command)
{
    return ExchangeControlLine(m_control, command, kTimeoutMs);
}

void LocalDirServer::post(std::function<void()> work)
{
    // What the work captures by reference must live until it has run, as this returns at once.
    QMetaObject::invokeMethod(m_threadContext, std::move(work), Qt::QueuedConnection);
}

void LocalDirServer::postOnStore(std::function<void(DirStore &store)> work)
{
    // m_server is read when the work runs, on the thread that made it, not when it is posted.
    post([this, work = std::move(work)] { work(m_server->store()); });
}

void LocalDirServer::postOnServer(std::function<void(DirServer &server)> work)
{
    post([this, work = std::move(work)] { work(*m_server); });
}
