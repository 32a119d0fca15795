// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/singleinstance.h"

#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

namespace {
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
    QSignalSpy spy(&running, &SingleInstance::comeForwardRequested);

    SingleInstance second(name);
    EXPECT_TRUE(second.askRunningToComeForward());
    EXPECT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.count(), 1);
}

TEST(SingleInstance, NobodyToAskWhenNoneRuns)
{
    SingleInstance lone(uniqueName());
    EXPECT_FALSE(lone.askRunningToComeForward(200));
}
