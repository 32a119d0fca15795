// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/sharedsearchgate.h"

#include <gtest/gtest.h>

namespace {

// Three a minute per sender, whatever the letter case of its login; others are not held up
// by one sender, and a sender's minute passes.
TEST(SharedSearchGate, AFewPerSenderAMinute)
{
    SharedSearchGate gate;
    const struct
    {
        const char *sender;
        qint64 atMs;
        bool opens;
    } steps[] = {
        { "demo9", 0, true },      { "DEMO9", 10, true },      { "demo9", 20, true },
        { "demo9", 30, false },    { "Demo9", 59'999, false }, { "demoalert", 40, true },
        { "demo9", 60'000, true }, { "demo9", 60'005, false }, { "demo9", 60'011, true },
        { "demo9", 60'020, true }, { "demo9", 60'021, false },
    };
    for (const auto &step : steps)
        EXPECT_EQ(gate.admit(step.sender, step.atMs), step.opens)
            << step.sender << " at " << step.atMs;
}

// Many senders: each still gets its own few, and is held while its minute runs; once more than
// the gate keeps are held, those whose minute passed are forgotten.
TEST(SharedSearchGate, ManySendersAreForgottenOnceTheirMinutePassed)
{
    SharedSearchGate gate;
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(gate.admit(QByteArray(QByteArray("user") + QByteArray::number(i)), i)) << i;
    EXPECT_FALSE(gate.admit("user999", 1000) && gate.admit("user999", 1000)
                 && gate.admit("user999", 1000));
    EXPECT_EQ(gate.senders(), 1000);
    EXPECT_TRUE(gate.admit("user0", 70'000));
    EXPECT_EQ(gate.senders(), 1);
}

} // namespace
