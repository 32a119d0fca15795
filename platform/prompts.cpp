// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/prompts.h"

#include <QtGlobal>

namespace {
// Keeps the process-wide service pointer, null until setInstance puts one in; instance asserts
// that it is set before dereferencing it.
Prompts *g_prompts = nullptr;
}

Prompts::~Prompts() = default;

Prompts &Prompts::instance()
{
    Q_ASSERT_X(g_prompts, "Prompts::instance", "no prompts service installed");
    return *g_prompts;
}

Prompts *Prompts::setInstance(Prompts *prompts)
{
    Prompts *previous = g_prompts;
    g_prompts = prompts;
    return previous;
}
