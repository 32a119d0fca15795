// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/specials/specialshooks.h"

SpecialsHooks &specialsHooks()
{
    static SpecialsHooks hooks;
    return hooks;
}
