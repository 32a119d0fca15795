// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// tavoclient's own start, the function its main calls, run to its event loop and quit: what
// the program sets on its application before its first window is the start's own doing, not
// the test's.
#include "client/app/clientprogram.h"

#include "platform/settingsstore.h"
#include "tests/support/programstart.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ClientStart, ShowsServerTextsAsWrittenFromItsFirstWindow)
{
    // A user who hid the notice about a small screen: the test's screen is one.
    SettingsStore().writeBool(u"Messages"_s, u"HideLowScreenResMsg"_s, true);

    const ProgramStart run = RunProgramStart(RunClientProgram, { u"tavoclient"_s });
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.result, 0);
    ASSERT_TRUE(run.windowShown);
    EXPECT_TRUE(run.textsPlainBeforeFirstWindow)
        << "the start shows texts from outside as rich text";
}
