// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QSemaphore>
#include <QThreadPool>

// Holds a thread pool's workers, so that work handed to the pool waits until release() or the
// end of the object: a test sees the state before a background job has run, with no timing
// involved. Not for the global pool, which Qt's painting uses.
//
//   HeldThreadPool pool(PasswordHashJob::pool());
//   ...                          // the password's hash is handed to the pool, and waits
//   EXPECT_TRUE(Settings.PasswordHash.isEmpty());
//   pool.release();
class HeldThreadPool
{
public:
    explicit HeldThreadPool(QThreadPool *pool)
        : m_pool(pool)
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
