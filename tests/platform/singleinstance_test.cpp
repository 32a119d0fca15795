// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/singleinstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QUuid>

#include <gtest/gtest.h>

#include <limits>

namespace {
// Checks that one program at a time holds a name and that a later start can call the holder
// forward. Each test makes up a random name, so neither a running program nor a parallel test run
// can interfere. Two objects in one process stand in for two programs, and a hand-written lock
// file for one that crashed.
QString uniqueName()
{
    return QStringLiteral("TAVO-TEST-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstReleases)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    SingleInstance second(name);
    // Constructing the objects takes nothing; the name is held from tryAcquire() until release().
    EXPECT_FALSE(SingleInstance::isHeld(name));
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(SingleInstance::isHeld(name));
    EXPECT_FALSE(second.tryAcquire());
    first.release();
    EXPECT_FALSE(SingleInstance::isHeld(name));
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstance, SecondStartAsksTheRunningOneToComeForward)
{
    const QString name = uniqueName();
    SingleInstance running(name);
    ASSERT_TRUE(running.tryAcquire());
    // The spy has to listen before the request goes out, or the signal could be missed.
    QSignalSpy spy(&running, &SingleInstance::comeForwardRequested);

    SingleInstance second(name);
    EXPECT_TRUE(second.askRunningToComeForward());
    // Waiting runs the event loop, which lets the running instance receive the request.
    EXPECT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.count(), 1);
}

TEST(SingleInstance, NobodyToAskWhenNoneRuns)
{
    SingleInstance lone(uniqueName());
    EXPECT_FALSE(lone.askRunningToComeForward(200));
}

TEST(SingleInstance, LockLeftByADeadProcessIsFreeAndTakenOver)
{
    const QString name = uniqueName();
    {
        // What a crashed holder leaves behind: its lock file, naming a process that is gone.
        QFile stale(SingleInstance::lockFilePath(name));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // The largest int is beyond the process numbers a system hands out. The host name is this
        // machine's, since a process number can be checked only where it was issued.
        stale.write(QByteArray::number(std::numeric_limits<int>::max()) + "\ntavoclient\n"
                    + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    // A leftover file alone does not count as held; its owner must be alive.
    EXPECT_FALSE(SingleInstance::isHeld(name));
    SingleInstance next(name);
    EXPECT_TRUE(next.tryAcquire());
    EXPECT_TRUE(SingleInstance::isHeld(name));
}
