// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/setuphooks.h"

SetupHooks &setupHooks()
{
    static SetupHooks hooks;
    return hooks;
}
