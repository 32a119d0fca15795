// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// Makes a named pipe and keeps watch over it while the test runs code that must never open it
// (a reader opening a pipe waits for a writer for ever). When the code has not finished after
// a generous wait, the watch opens the pipe's writing end now and then, so a blocked reader
// sees an empty pipe and goes on: the test then fails on released() instead of hanging.
//
//   PipeWatch pipe(dir.filePath("Cache/11.jpg"));
//   EXPECT_FALSE(LoadCachedPicture(11, &box, false));
//   EXPECT_FALSE(pipe.released());
class PipeWatch
{
public:
    explicit PipeWatch(const QString &path);
    ~PipeWatch();

    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;

    bool made() const { return m_made; }
    // Ends the watch; whether a reader had to be released.
    bool released();

private:
    void watch();

    QString m_path;
    bool m_made = false;
    bool m_stopped = false;
    bool m_released = false;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    std::thread m_thread;
};
