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
