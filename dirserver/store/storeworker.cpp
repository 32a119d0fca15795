// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/store/storeworker.h"

#include "dirserver/store/dirstore.h"

#include <QPromise>

namespace {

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
    if (!m_thread.joinable())
        return;
    std::map<int, std::deque<Queued>> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_jobs);
        m_turns.clear();
    }
    m_wake.notify_one();
    m_thread.join();
    // Their promises go unfinished: QPromise cancels and finishes them.
}

void StoreWorker::start()
{
    m_mode = Mode::Inline;
    const QString path = m_store.path();
    if (path.isEmpty() || !m_store.allowSecondConnection())
        return;
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    m_thread
        = std::thread([this, path, opened = std::move(opened)]() mutable { work(path, opened); });
    if (result.get()) {
        m_mode = Mode::Worker;
        return;
    }
    m_thread.join();
    qWarning("dirserver: no second connection to the database; large files are served in turn");
}

void StoreWorker::work(const QString &path, std::promise<bool> &opened)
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
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_turns.empty(); });
            if (m_stopping)
                return;
            next = takeNext();
        }
        next.reply->addResult(next.job(store));
        next.reply->finish();
    }
}

StoreWorker::Queued StoreWorker::takeNext()
{
    const int account = m_turns.front();
    m_turns.pop_front();
    const auto queue = m_jobs.find(account);
    Queued next = std::move(queue->second.front());
    queue->second.pop_front();
    if (queue->second.empty())
        m_jobs.erase(queue);
    else
        m_turns.push_back(account); // after the others waiting
    return next;
}

QFuture<QByteArray> StoreWorker::run(int account, Job job)
{
    if (m_mode == Mode::NotStarted)
        start();
    std::shared_ptr<QPromise<QByteArray>> reply = started();
    QFuture<QByteArray> future = reply->future();
    if (m_mode == Mode::Inline) {
        reply->addResult(job(m_store));
        reply->finish();
        return future;
    }
    {
        const std::lock_guard lock(m_mutex);
        std::deque<Queued> &queue = m_jobs[account];
        if (queue.empty())
            m_turns.push_back(account);
        queue.push_back({ std::move(job), std::move(reply) });
    }
    m_wake.notify_one();
    return future;
}
