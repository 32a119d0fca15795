// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QSemaphore>
#include <QThreadPool>

// Holds the global thread pool's only worker, so that work handed to the pool (QtConcurrent)
// waits until release() or the end of the object: a test sees the state before a background
// job has run, with no timing involved. A wait for such a job on the test's own thread runs
// the job there, as Qt takes a job no worker has started.
//
//   HeldThreadPool pool;
//   userrec s = load();          // starts the password's hash in the background
//   EXPECT_TRUE(s.PasswordHash.isEmpty());
//   pool.release();
class HeldThreadPool
{
public:
    HeldThreadPool()
        : m_pool(QThreadPool::globalInstance())
        , m_maxThreads(m_pool->maxThreadCount())
    {
        m_pool->waitForDone();
        m_pool->setMaxThreadCount(1);
        m_pool->start([this] {
            m_started.release();
            m_gate.acquire();
        });
        m_started.acquire();
    }

    ~HeldThreadPool()
    {
        release();
        m_pool->waitForDone();
        m_pool->setMaxThreadCount(m_maxThreads);
    }

    HeldThreadPool(const HeldThreadPool &) = delete;
    HeldThreadPool &operator=(const HeldThreadPool &) = delete;

    void release()
    {
        if (!m_released) {
            m_released = true;
            m_gate.release();
        }
    }

private:
    QThreadPool *m_pool;
    int m_maxThreads;
    QSemaphore m_started;
    QSemaphore m_gate;
    bool m_released = false;
};
