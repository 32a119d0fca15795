// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QFuture>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class DirStore;
template<typename T> class QPromise;

// A thread of its own with a second connection to the store's database, for requests that
// would hold the server's thread too long (a file of tens of megabytes written or read). Jobs
// run one at a time; a job makes its own transaction where it writes. Each account's jobs run
// in the order given, and the accounts with jobs waiting take turns, one job each: an account
// that queues many large files makes another's small request wait for one job, not for all of
// them. The
// server's connection goes on reading meanwhile (the database is in WAL mode,
// DirStore::allowSecondConnection) and waits for the write lock only while a job writes.
//
// A database in memory has no second connection: its jobs run at once on the caller's thread
// against the store itself, as they do should the second connection not open. The thread and
// its connection are made at the first job.
class StoreWorker
{
public:
    using Job = std::function<QByteArray(DirStore &store)>;

    explicit StoreWorker(DirStore &store);
    // Waits for the job running; those not started are dropped (their futures are cancelled).
    ~StoreWorker();
    StoreWorker(const StoreWorker &) = delete;
    StoreWorker &operator=(const StoreWorker &) = delete;

    // The job's reply, delivered when it has run; account: whose turn the job waits for.
    QFuture<QByteArray> run(int account, Job job);

private:
    struct Queued
    {
        Job job;
        std::shared_ptr<QPromise<QByteArray>> reply;
    };
    enum class Mode { NotStarted, Worker, Inline };

    void start();
    void work(const QString &path, std::promise<bool> &opened);
    // The next job in turn; under m_mutex, with one waiting.
    Queued takeNext();

    DirStore &m_store;
    Mode m_mode = Mode::NotStarted;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Under m_mutex: each account's jobs in order, and the accounts with jobs in turn.
    std::map<int, std::deque<Queued>> m_jobs;
    std::deque<int> m_turns;
    bool m_stopping = false; // under m_mutex
    std::thread m_thread;
};
