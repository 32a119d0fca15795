// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/passwordhashjob.h"

#include "common/passwordhash.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <utility>

// Makes the hash of one password at most once, on whichever thread gets to it first. The state,
// guarded by m_mutex, only moves forward from Waiting through Running to Finished, and run()
// claims the work by leaving Waiting. The pool worker and callers of result() may therefore all
// call run(), and just one of them hashes.
PasswordHashJob::PasswordHashJob(QString password)
    : m_password(std::move(password))
{ }

void PasswordHashJob::start(const std::shared_ptr<PasswordHashJob> &job,
                            std::function<void()> done)
{
    pool()->start([job, done = std::move(done)] {
        job->run();
        if (done && QCoreApplication::instance()) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), done, Qt::QueuedConnection);
        }
    });
}

QThreadPool *PasswordHashJob::pool()
{
    static QThreadPool *const hashes = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        // A job still running as the program ends is let finish while the application object
        // it reports to is still there.
        if (QCoreApplication::instance())
            qAddPostRoutine([] { PasswordHashJob::pool()->waitForDone(); });
        return pool;
    }();
    return hashes;
}

bool PasswordHashJob::isFinished() const
{
    QMutexLocker lock(&m_mutex);
    return m_state == State::Finished;
}

QByteArray PasswordHashJob::result()
{
    run();
    QMutexLocker lock(&m_mutex);
    // run() returns at once when another thread is hashing, so this waits for that thread; the
    // loop checks the state again because a wait can wake early.
    while (m_state != State::Finished)
        m_finished.wait(&m_mutex);
    return m_hash;
}

void PasswordHashJob::run()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_state != State::Waiting)
            return;
        m_state = State::Running;
    }
    // Hashed without the lock, so isFinished() need not wait out a slow hash; m_password is const
    // and can be read unlocked.
    const QByteArray hash = PasswordHash::hash(m_password);
    QMutexLocker lock(&m_mutex);
    m_hash = hash;
    m_state = State::Finished;
    m_finished.wakeAll();
}
