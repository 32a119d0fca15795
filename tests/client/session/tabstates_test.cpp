// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/tabstates.h"

#include "client/session/sessions.h"
#include "tests/support/clientglobalsguard.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Two subsystems' states, as each would declare its own.
struct MarkState
{
    // A non-zero default lets the test tell a newly made state, 7, from a changed one, 3, and from
    // zeroed memory.
    int mark = 7;
};
struct KeyState
{
    QByteArray key;
};

class TabStatesTest : public ::testing::Test
{
protected:
    ClientGlobalsGuard globals;
};

TEST_F(TabStatesTest, AStateIsMadeOnFirstUseAndKeptAfterwards)
{
    TabStates states;
    EXPECT_TRUE(states.isEmpty());
    // find() only looks and returns null for a state not made yet; get() is the call that makes
    // it.
    EXPECT_EQ(states.find<MarkState>(), nullptr);

    MarkState &made = states.get<MarkState>();
    EXPECT_EQ(made.mark, 7);
    made.mark = 3;
    // The same address comes back, so a second get() neither replaces nor moves the state.
    EXPECT_EQ(&states.get<MarkState>(), &made);
    ASSERT_NE(states.find<MarkState>(), nullptr);
    EXPECT_EQ(states.find<MarkState>()->mark, 3);
    // Another type is another state.
    EXPECT_EQ(states.find<KeyState>(), nullptr);

    states.reset<MarkState>();
    EXPECT_EQ(states.find<MarkState>(), nullptr);
    // After the reset, get() makes a new state with the default and not the earlier 3.
    EXPECT_EQ(states.get<MarkState>().mark, 7);
}

TEST_F(TabStatesTest, EachSlotAndEachCopyKeepsItsOwn)
{
    Sessions[1].States.get<MarkState>().mark = 1;
    Sessions[2].States.get<MarkState>().mark = 2;
    Sessions[2].States.get<KeyState>().key = "two";
    EXPECT_EQ(Sessions[1].States.get<MarkState>().mark, 1);
    EXPECT_EQ(Sessions[2].States.get<MarkState>().mark, 2);
    EXPECT_EQ(Sessions[1].States.find<KeyState>(), nullptr);

    // A copied tab starts with the same states and then goes its own way.
    SessionRec copy = Sessions[2];
    // Changing the copy to 20 leaves the slot's own 2 alone, so the two do not share the state.
    copy.States.get<MarkState>().mark = 20;
    EXPECT_EQ(copy.States.get<KeyState>().key, QByteArray("two"));
    EXPECT_EQ(Sessions[2].States.get<MarkState>().mark, 2);
    // Assignment replaces the whole set: the key copied from slot 2 goes, because slot 1 has none.
    copy = Sessions[1];
    EXPECT_EQ(copy.States.get<MarkState>().mark, 1);
    EXPECT_EQ(copy.States.find<KeyState>(), nullptr);
}

TEST_F(TabStatesTest, ReleasingTheSlotFreesItsStatesOnly)
{
    // Marked as in use by hand, since no tab is opened here.
    Sessions[3].InUse = true;
    Sessions[3].States.get<KeyState>().key = "three";
    Sessions[4].InUse = true;
    Sessions[4].States.get<KeyState>().key = "four";

    EXPECT_TRUE(CloseSession(3));
    // The states are gone as soon as CloseSession() returns.
    EXPECT_TRUE(Sessions[3].States.isEmpty());
    EXPECT_EQ(Sessions[4].States.get<KeyState>().key, QByteArray("four"));
}

} // namespace
