// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <functional>
#include <memory>

class QThreadPool;

// The stored hash of a password (PasswordHash::hash, slow on purpose), made off the GUI thread
// once started, or on the spot by whoever needs it first. Shared by the copies of a settings
// record and the worker.
//
//   auto job = std::make_shared<PasswordHashJob>(password);
//   PasswordHashJob::start(job, [] { /* on the GUI thread once done */ });
//   ...
//   const QByteArray hash = job->result(); // waits, or makes it here if no worker has begun
class PasswordHashJob
{
public:
    explicit PasswordHashJob(QString password);

    // Hands the job to pool(); done is then called on the thread of QCoreApplication (when
    // there is one) once the hash is made, wherever it was made.
    static void start(const std::shared_ptr<PasswordHashJob> &job,
                      std::function<void()> done = {});
    // The hashes' own worker: Qt's painting runs parts of its work in the global pool, which a
    // hash (tens of megabytes, a good part of a second) would hold up.
    static QThreadPool *pool();

    bool isFinished() const;
    QByteArray result();

private:
    // Makes the hash unless another thread has begun it already.
    void run();

    const QString m_password;
    mutable QMutex m_mutex;
    QWaitCondition m_finished;
    enum class State { Waiting, Running, Finished } m_state = State::Waiting;
    QByteArray m_hash;
};
