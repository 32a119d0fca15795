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

// Threads of their own, each with a second connection to the store's database, for requests
// that would hold the server's thread too long (a file of tens of megabytes written or read).
// Large jobs (a file of a megabyte or more, as the caller tells) and small ones run on two
// threads apart, so a small request waits for other small jobs only, never for a large file;
// on each, jobs run one at a time. A job makes its own transaction where it writes. Each
// account's jobs of a kind run in the order given, and the accounts with jobs waiting take
// turns, one job each: an account that queues many large files makes another's large file
// wait for one job, not for all of them. The server's connection goes on reading meanwhile
// (the database is in WAL mode, DirStore::allowSecondConnection) and waits for the write lock
// only while a job writes; so does each thread for the other's.
//
// A job whose future is cancelled before it starts (its client has gone) is not run.
//
// A database in memory has no second connection: its jobs run at once on the caller's thread
// against the store itself, as they do should a second connection not open. A thread and its
// connection are made at its first job.
class StoreWorker
{
public:
    using Job = std::function<QByteArray(DirStore &store)>;
    enum class Size { Small, Large };
    // Bytes from which a job's file makes it large.
    static constexpr qint64 kLargeBytes = 1024 * 1024;
    static Size sizeOf(qint64 bytes) { return bytes >= kLargeBytes ? Size::Large : Size::Small; }

    explicit StoreWorker(DirStore &store);
    // Waits for the jobs running; those not started are dropped (their futures are cancelled).
    ~StoreWorker();
    StoreWorker(const StoreWorker &) = delete;
    StoreWorker &operator=(const StoreWorker &) = delete;

    // The job's reply, delivered when it has run; account: whose turn the job waits for.
    QFuture<QByteArray> run(int account, Job job, Size size = Size::Small);

private:
    struct Queued
    {
        Job job;
        std::shared_ptr<QPromise<QByteArray>> reply;
    };
    enum class Mode { NotStarted, Worker, Inline };
    // One thread, its jobs and their turns.
    struct Lane
    {
        Mode mode = Mode::NotStarted;
        std::mutex mutex;
        std::condition_variable wake;
        // Under mutex: each account's jobs in order, and the accounts with jobs in turn.
        std::map<int, std::deque<Queued>> jobs;
        std::deque<int> turns;
        bool stopping = false; // under mutex
        std::thread thread;
    };

    void start(Lane &lane);
    void stop(Lane &lane);
    static void work(Lane &lane, const QString &path, std::promise<bool> &opened);
    // The next job in turn; under the lane's mutex, with one waiting.
    static Queued takeNext(Lane &lane);

    DirStore &m_store;
    Lane m_small;
    Lane m_large;
};
