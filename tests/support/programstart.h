// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QStringList>

#include <functional>

// A program's own start, the function its main calls, run inside a test: what every program
// must have set before its first window is looked at as that window shows, and once the
// program's event loop runs with no box open a quit is posted, so the start function returns.
// The test program links tavo::programstart, whose main makes no application (the program
// under test makes its own) and points the folders at a private temporary one, as the shared
// test main does.
//
//   const ProgramStart run = RunProgramStart(RunClientProgram, { u"tavoclient"_s });
//   EXPECT_TRUE(run.textsPlainBeforeFirstWindow);
struct ProgramStart
{
    // What the start function returned.
    int result = -1;
    // A window showed, and the title of the first one.
    bool windowShown = false;
    QString firstWindow;
    // The plain-text guard (InertText) was on the application as its first window showed.
    bool textsPlainBeforeFirstWindow = false;
    // The program did not come to a loop without a box within the limit (its boxes were
    // closed and it was made to quit).
    bool timedOut = false;
};

ProgramStart RunProgramStart(const std::function<int(int &, char **)> &start,
                             const QStringList &arguments);
