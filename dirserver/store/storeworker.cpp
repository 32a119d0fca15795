// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/store/storeworker.h"

#include "dirserver/store/dirstore.h"

#include <QPromise>

namespace {

// Runs database jobs on two lanes, each with its own thread, connection and queues. run() starts a
// lane at its first job, then either runs the job at once on the caller's thread or queues it and
// wakes the lane, where work() takes jobs through takeNext() and finishes their futures. The
// lane's mutex guards jobs, turns and stopping; mode is used without it, so calls of run() must
// come from one thread.
std::shared_ptr<QPromise<QByteArray>> started()
{
    auto promise = std::make_shared<QPromise<QByteArray>>();
    promise->start();
    return promise;
}

} // namespace

StoreWorker::StoreWorker(DirStore &store)
    : m_store(store)
{ }

StoreWorker::~StoreWorker()
{
    stop(m_small);
    stop(m_large);
}

void StoreWorker::stop(Lane &lane)
{
    if (!lane.thread.joinable())
        return;
    // Outlives the lock and the join, so the dropped promises are cancelled with the mutex free.
    std::map<int, std::deque<Queued>> dropped;
    {
        const std::lock_guard lock(lane.mutex);
        lane.stopping = true;
        dropped.swap(lane.jobs);
        lane.turns.clear();
    }
    lane.wake.notify_one();
    lane.thread.join();
    // Their promises go unfinished: QPromise cancels and finishes them.
}

void StoreWorker::start(Lane &lane)
{
    // Stands unless the thread reports an open connection; a failed start is not tried again.
    lane.mode = Mode::Inline;
    const QString path = m_store.path();
    if (path.isEmpty() || !m_store.allowSecondConnection())
        return;
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    lane.thread = std::thread(
        [&lane, path, opened = std::move(opened)]() mutable { work(lane, path, opened); });
    if (result.get()) {
        lane.mode = Mode::Worker;
        return;
    }
    // The thread ends after reporting false; joined here, it is no longer joinable when stop()
    // looks.
    lane.thread.join();
    qWarning("dirserver: no second connection to the database; large files are served in turn");
}

void StoreWorker::work(Lane &lane, const QString &path, std::promise<bool> &opened)
{
    // The connection is made, used and closed on this thread only, as Qt's SQL drivers need.
    DirStore store;
    QString error;
    if (!store.open(path, {}, &error) || !store.allowSecondConnection()) {
        if (!error.isEmpty())
            qWarning("dirserver: %s", qPrintable(error));
        opened.set_value(false);
        return;
    }
    opened.set_value(true);
    for (;;) {
        Queued next;
        {
            std::unique_lock lock(lane.mutex);
            // The condition is tested before sleeping, so a job queued before the thread gets here
            // is not missed.
            lane.wake.wait(lock, [&lane] { return lane.stopping || !lane.turns.empty(); });
            if (lane.stopping)
                return;
            next = takeNext(lane);
        }
        // The lock is released by now, so run() can queue more while the job works.
        if (!next.reply->isCanceled())
            next.reply->addResult(next.job(store));
        next.reply->finish();
    }
}

StoreWorker::Queued StoreWorker::takeNext(Lane &lane)
{
    const int account = lane.turns.front();
    lane.turns.pop_front();
    const auto queue = lane.jobs.find(account);
    Queued next = std::move(queue->second.front());
    queue->second.pop_front();
    // An account is in turns exactly once while it has jobs. With jobs A1, A2 and B1 queued, the
    // order is A1, B1, A2.
    if (queue->second.empty())
        lane.jobs.erase(queue);
    else
        lane.turns.push_back(account); // after the others waiting
    return next;
}

QFuture<QByteArray> StoreWorker::run(int account, Job job, Size size)
{
    Lane &lane = size == Size::Large ? m_large : m_small;
    if (lane.mode == Mode::NotStarted)
        start(lane);
    std::shared_ptr<QPromise<QByteArray>> reply = started();
    QFuture<QByteArray> future = reply->future();
    if (lane.mode == Mode::Inline) {
        reply->addResult(job(m_store));
        reply->finish();
        return future;
    }
    {
        const std::lock_guard lock(lane.mutex);
        std::deque<Queued> &queue = lane.jobs[account];
        // A second entry would outlast the account's queue, and takeNext() would find no jobs for
        // it.
        if (queue.empty())
            lane.turns.push_back(account);
        queue.push_back({ std::move(job), std::move(reply) });
    }
    lane.wake.notify_one();
    return future;
}
