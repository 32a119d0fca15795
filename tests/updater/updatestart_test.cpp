// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// tavoupdate's own start, the function its main calls, run to its end. The offscreen
// platform's own screen (800 x 600) is too small for the client, so the run stops at its first
// step and installs nothing into the test's folder; its notice goes to a file.
#include "updater/updateprogram.h"

#include "tests/support/programstart.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(UpdateStart, ShowsTextsFromOutsideAsWrittenFromItsFirstWindow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString boxes = folder.filePath(u"boxes"_s);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TAVOUPDATE_TEST_BOXES", boxes.toLocal8Bit());

    const ProgramStart run = RunProgramStart(
        RunUpdateProgram, { u"tavoupdate"_s, u"1"_s, folder.filePath(u"Update"_s) });
    qunsetenv("TAVOUPDATE_TEST_BOXES");
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.result, 0);
    ASSERT_TRUE(run.windowShown);
    EXPECT_TRUE(run.textsPlainBeforeFirstWindow)
        << "the start shows texts from outside as rich text";

    QFile shown(boxes);
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly)) << "the run stopped at the screen's size";
    EXPECT_TRUE(shown.readAll().contains("Screen resolution is not large enough"));
}
