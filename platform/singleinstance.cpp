// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace {

constexpr char kComeForward[] = "COME-FORWARD\n";

QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::lockFilePath(const QString &name)
{
    return runtimeFolder() + u'/' + name + QStringLiteral(".lock");
}

QString SingleInstance::serverPath(const QString &name)
{
    return runtimeFolder() + u'/' + name + QStringLiteral(".sock");
}

bool SingleInstance::tryAcquire()
{
    if (isAcquired())
        return true;
    auto lock = std::make_unique<QLockFile>(lockFilePath(m_name));
    // Never stale by age: only a holder that no longer runs gives its lock up.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);

    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = serverPath(m_name);
    // A socket left by a crashed holder would block listen(); we hold the lock, so it is stale.
    QLocalServer::removeServer(path);
    if (m_server->listen(path)) {
        connect(m_server.get(), &QLocalServer::newConnection, this,
                &SingleInstance::onNewConnection);
    }
    return true;
}

void SingleInstance::release()
{
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

bool SingleInstance::isAcquired() const
{
    return m_lock && m_lock->isLocked();
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == kComeForward)
                    Q_EMIT comeForwardRequested();
            }
        });
    }
}

bool SingleInstance::askRunningToComeForward(int timeoutMs) const
{
    // The running instance may be between taking its lock and listening; try for a while.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverPath(m_name));
        if (socket.waitForConnected(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
            socket.write(kComeForward);
            const bool written = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return written;
        }
        QThread::msleep(50);
    }
    return false;
}

bool SingleInstance::isHeld(const QString &name)
{
    // Never take the lock to look at it: a client starting at that moment would find it taken
    // and end as a second instance.
    QLockFile probe(lockFilePath(name));
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (!probe.getLockInfo(&pid, &hostName, &appName))
        return false;
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
#else
    return pid > 0;
#endif
}
