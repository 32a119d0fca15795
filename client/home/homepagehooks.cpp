// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/homepagehooks.h"

HomePageHooks &homePageHooks()
{
    static HomePageHooks hooks;
    return hooks;
}
