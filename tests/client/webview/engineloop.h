// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// What the engine's tests share: the program's preparation before its application is made, and
// a loop that waits for the engine.

// As the program does before its application is made (the test main makes it); a test checks
// it holds, which also keeps it from being left out.
inline const bool kEnginePrepared = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    return true;
}();

// Long enough for the engine's first start on a loaded machine; a broken engine fails the
// test after it instead of hanging.
inline constexpr int kLoadWaitMs = 20000;

// Runs the event loop until done() or the time is up. The engine's work arrives as a stream of
// events, so the loop runs without the pauses QTest::qWaitFor sleeps between its rounds.
template<typename Predicate> bool runUntil(Predicate done, int ms)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}
