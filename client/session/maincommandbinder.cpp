// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/maincommandbinder.h"

namespace {
// Passes help and command calls from lower windows to the one installed binder. It is not owned
// here, so it must be reset to null before that binder is destroyed.
MainCommandBinder *installed = nullptr;
}

MainCommandBinder *mainCommandBinder()
{
    return installed;
}

void SetMainCommandBinder(MainCommandBinder *binder)
{
    installed = binder;
}

void ShowHelp(int context)
{
    if (installed)
        installed->showHelp(context);
}

bool RunMainCommand(MainCommand command)
{
    if (!installed)
        return false;
    installed->run(command);
    return true;
}
