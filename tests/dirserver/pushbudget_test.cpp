// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/pushbudget.h"

#include <gtest/gtest.h>

namespace {

// A hundred pushes a second per sender, whatever the letter case of its login; one sender's
// flood leaves another's budget whole, and the next second brings a new budget.
TEST(PushBudget, AHundredASecondPerSender)
{
    PushBudget budget;
    for (int i = 0; i < PushBudget::kPerSecond; ++i)
        ASSERT_TRUE(budget.take(i % 2 ? "demo" : "DEMO", 5000 + i % 900)) << i;
    EXPECT_FALSE(budget.take("demo", 5500));
    EXPECT_FALSE(budget.take("demo", 5999));
    EXPECT_TRUE(budget.take("demoalert", 5999));
    EXPECT_TRUE(budget.take("demo", 6000));
}

TEST(PushBudget, ManySendersAreLetGoOnceTheirSecondPassed)
{
    PushBudget budget;
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(budget.take(QByteArray("user") + QByteArray::number(i), i)) << i;
    EXPECT_TRUE(budget.take("user4999", 5000));
}

} // namespace
