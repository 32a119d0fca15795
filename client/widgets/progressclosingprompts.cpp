// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/progressclosingprompts.h"

#include "client/widgets/delayedprogress.h"

// Holds both objects by reference, so they must outlive this one; target() closes the progress
// before handing out the prompts.
ProgressClosingPrompts::ProgressClosingPrompts(DelayedProgress &progress, Prompts &prompts)
    : m_progress(progress)
    , m_prompts(prompts)
{ }

Prompts &ProgressClosingPrompts::target()
{
    m_progress.close();
    return m_prompts;
}
