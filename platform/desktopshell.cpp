// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/desktopshell.h"

#include "platform/systemdesktopshell.h"

namespace {
DesktopShell *g_shell = nullptr;
}

DesktopShell::~DesktopShell() = default;

DesktopShell &DesktopShell::instance()
{
    // There is only one real implementation, so the program need not install it.
    if (!g_shell) {
        static SystemDesktopShell system;
        return system;
    }
    return *g_shell;
}

DesktopShell *DesktopShell::setInstance(DesktopShell *shell)
{
    DesktopShell *previous = g_shell;
    g_shell = shell;
    return previous;
}
