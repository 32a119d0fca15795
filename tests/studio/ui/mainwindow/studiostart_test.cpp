// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// tavodesign's own start, the function its main calls, run to its event loop and quit.
#include "studio/ui/mainwindow/studioprogram.h"

#include "tests/support/programstart.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(StudioStart, ShowsTextsFromOutsideAsWrittenFromItsFirstWindow)
{
    const ProgramStart run = RunProgramStart(
        [](int &argc, char **argv) { return studio::RunStudioProgram(argc, argv); },
        { u"tavodesign"_s });
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.result, 0);
    ASSERT_TRUE(run.windowShown);
    EXPECT_TRUE(run.textsPlainBeforeFirstWindow)
        << "the start shows texts from outside as rich text";
}
