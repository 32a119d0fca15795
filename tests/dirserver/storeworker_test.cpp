// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The store worker's jobs: each account's run in the order given, and the accounts with jobs
// waiting take turns, so one account's queue of large files does not hold another's request.
#include "dirserver/store/dirstore.h"
#include "dirserver/store/storeworker.h"

#include <QFuture>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <mutex>

namespace {

TEST(StoreWorker, AccountsTakeTurnsAndEachKeepsItsOrder)
{
    QTemporaryDir folder;
    DirStore store;
    QString error;
    ASSERT_TRUE(store.open(folder.filePath(QStringLiteral("worker.db")), {}, &error))
        << qPrintable(error);
    ASSERT_TRUE(store.allowSecondConnection());
    StoreWorker worker(store);

    std::mutex mutex;
    QByteArrayList ran;
    const auto job = [&](const QByteArray &name) {
        return [&, name](DirStore &) {
            const std::lock_guard lock(mutex);
            ran.append(name);
            return name;
        };
    };
    // Account 1's first job holds the worker until all the others are queued.
    std::promise<void> running;
    std::promise<void> release;
    QList<QFuture<QByteArray>> replies { worker.run(1, [&](DirStore &store) {
        running.set_value();
        release.get_future().wait();
        return job("a1")(store);
    }) };
    running.get_future().wait();
    for (const auto &[account, name] :
         { std::pair(1, "a2"), std::pair(1, "a3"), std::pair(2, "b1"), std::pair(1, "a4"),
           std::pair(3, "c1"), std::pair(2, "b2") })
        replies.append(worker.run(account, job(name)));
    release.set_value();
    for (QFuture<QByteArray> &reply : replies)
        reply.waitForFinished();

    EXPECT_EQ(ran, (QByteArrayList { "a1", "a2", "b1", "c1", "a3", "b2", "a4" }));
    EXPECT_EQ(replies.at(3).result(), "b1") << "each reply is its own job's";
}

} // namespace
