// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLockFile;
class QLocalServer;

// The rule that one client runs per user, in place of a named mutex: a lock file named after
// the mutex in the user's runtime folder, held while the client runs, and a local socket
// beside it through which a second start asks the running client to come forward.
//
// The lock records the holder's process id, so a lock left behind by a crashed client is
// taken over at the next start. The update manager probes the same lock to learn when the
// client has gone.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kClientMutexName = "JNX-TAVO-ONLINE.MUTEX";

    explicit SingleInstance(const QString &name = QString::fromLatin1(kClientMutexName),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock; true when this process is now the one instance. Then it also listens
    // for come-forward requests.
    bool tryAcquire();
    void release();
    bool isAcquired() const;

    // From a second instance: asks the running one to come forward. False when no running
    // instance answered within the time.
    bool askRunningToComeForward(int timeoutMs = 2000) const;

    // True while some process (possibly this one) holds the lock.
    static bool isHeld(const QString &name = QString::fromLatin1(kClientMutexName));

    static QString lockFilePath(const QString &name);
    static QString serverPath(const QString &name);

Q_SIGNALS:
    void comeForwardRequested();

private:
    void onNewConnection();

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
