// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/pipewatch.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

// Makes the pipe and, only if that worked, starts a thread that frees a blocked reader after 20
// seconds. released() stops and joins that thread.
PipeWatch::PipeWatch(const QString &path)
    : m_path(path)
    , m_made(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0)
{
    if (m_made)
        m_thread = std::thread([this] { watch(); });
}

PipeWatch::~PipeWatch()
{
    released();
}

bool PipeWatch::released()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stop.notify_all();
    // The join comes before m_released is read, so the result is final; a second call, as from the
    // destructor, finds nothing to join.
    if (m_thread.joinable())
        m_thread.join();
    return m_released;
}

void PipeWatch::watch()
{
    std::unique_lock lock(m_mutex);
    if (m_stop.wait_for(lock, 20s, [this] { return m_stopped; }))
        return;
    const QByteArray name = QFile::encodeName(m_path);
    while (!m_stopped) {
        // Succeeds only while a reader has the pipe open: open and close gives it an end.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            m_released = true;
        }
        // Waiting gives up the mutex, which lets released() set m_stopped between tries.
        m_stop.wait_for(lock, 50ms, [this] { return m_stopped; });
    }
}
