// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/pushbudget.h"

#include <gtest/gtest.h>

namespace {

// The budget's sends a second per sender, whatever the letter case of its login; one sender's
// flood leaves another's budget whole, and the next second brings a new budget.
TEST(PushBudget, ItsSendsASecondPerSender)
{
    for (const int perSecond : { PushBudget::kPerSecond, 3 }) {
        SCOPED_TRACE(perSecond);
        PushBudget budget(perSecond);
        for (int i = 0; i < perSecond; ++i)
            ASSERT_TRUE(budget.take(i % 2 ? "demo" : "DEMO", 5000 + i * 900 / perSecond)) << i;
        EXPECT_FALSE(budget.take("demo", 5500));
        EXPECT_FALSE(budget.take("demo", 5999));
        EXPECT_TRUE(budget.take("demoalert", 5999));
        EXPECT_TRUE(budget.take("demo", 6000));
    }
}

// Spending a cost (a conference's bytes): allowed while the second's spending is under the
// budget, the last spend passing it by its own cost; nothing more until the next second.
TEST(PushBudget, SpendsCountTheirCostUntilTheBudgetIsSpent)
{
    PushBudget budget(10000);
    EXPECT_TRUE(budget.spend("7", 4000, 1000));
    EXPECT_TRUE(budget.spend("7", 4000, 1100));
    EXPECT_TRUE(budget.spend("7", 4000, 1200));
    EXPECT_FALSE(budget.spend("7", 1, 1300));
    EXPECT_FALSE(budget.spend("7", 4000, 1999));
    EXPECT_TRUE(budget.spend("8", 4000, 1999)) << "another key has its own";
    EXPECT_TRUE(budget.spend("7", 4000, 2000));
}

// Senders whose second has passed are let go once many are held: the table stays bounded.
TEST(PushBudget, ManySendersAreLetGoOnceTheirSecondPassed)
{
    PushBudget budget;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_TRUE(budget.take(QByteArray("user") + QByteArray::number(i), i)) << i;
        ASSERT_LE(budget.senders(), PushBudget::kSendersKept + 1) << i;
    }
}

} // namespace
