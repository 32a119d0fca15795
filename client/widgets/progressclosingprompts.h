// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/forwardingprompts.h"

class DelayedProgress;

// The prompts of work under a DelayedProgress: every box, question and chooser closes the
// progress window first and then goes to prompts, so none opens beside a window saying the work
// goes on. A later step of the work opens the window again.
//
//   DelayedProgress progress(QStringLiteral("Opening Presentation"), window);
//   ProgressClosingPrompts told(progress, Prompts::instance());
//   ReadSomething(path, told, [&](qint64 done, qint64 total) {
//       progress.step(QStringLiteral("Reading the file"), done, total);
//   });
class ProgressClosingPrompts : public ForwardingPrompts
{
public:
    ProgressClosingPrompts(DelayedProgress &progress, Prompts &prompts);

private:
    // The window goes before anything is shown.
    Prompts &target() override;

    DelayedProgress &m_progress;
    Prompts &m_prompts;
};
