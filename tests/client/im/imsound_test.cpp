// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imprefs.h"
#include "client/im/imsound.h"
#include "tests/client/im/imtestsupport.h"

#include <gtest/gtest.h>

namespace {

TEST(InvitationSoundTest, PlaysTheRepeatCountWhileInvitationsWait)
{
    RecordingPlayer player;
    InvitationSound sound(player, [] { return true; });
    sound.setStepMs(1);
    sound.start(QStringLiteral("ring.wav"), 3);
    EXPECT_EQ(player.plays, QStringList { QStringLiteral("ring.wav") }) << "the first at once";
    ASSERT_TRUE(WaitUntil([&] { return !sound.isActive(); }));
    EXPECT_EQ(player.plays.size(), 3);
}

TEST(InvitationSoundTest, StopsAtTheFirstStepWithNothingPending)
{
    RecordingPlayer player;
    bool pending = true;
    int checks = 0;
    InvitationSound sound(player, [&] {
        ++checks;
        return pending;
    });
    sound.setStepMs(20);
    sound.start(QStringLiteral("ring.wav"), 3);
    pending = false; // answered during the first pause
    ASSERT_TRUE(WaitUntil([&] { return !sound.isActive(); }, 1000));
    EXPECT_EQ(checks, 1) << "within one step";
    RunEventsFor(100);
    EXPECT_EQ(player.plays.size(), 1);
}

TEST(InvitationSoundTest, NoRepeatsPlaysNothing)
{
    for (int repeats : { 0, -2 }) {
        RecordingPlayer player;
        InvitationSound sound(player, [] { return true; });
        sound.start(QStringLiteral("ring.wav"), repeats);
        EXPECT_TRUE(player.plays.isEmpty()) << repeats;
        EXPECT_FALSE(sound.isActive()) << repeats;
    }
}

TEST(NewMessageSoundTest, OwnEventsNeverOthersByWindowState)
{
    struct Case
    {
        bool own, hidden, whenVisible, whenHidden, due;
    };
    const Case cases[] = {
        { true, true, true, true, false },    { true, false, true, true, false },
        { false, true, false, true, true },   { false, true, true, false, false },
        { false, false, true, false, true },  { false, false, false, true, false },
    };
    for (const Case &c : cases) {
        IMPrefRec prefs;
        prefs.PlaySoundWhenChatVisible = c.whenVisible;
        prefs.PlaySoundWhenChatHidden = c.whenHidden;
        EXPECT_EQ(NewMessageSoundDue(c.own, c.hidden, prefs), c.due)
            << c.own << c.hidden << c.whenVisible << c.whenHidden;
    }
}

} // namespace
