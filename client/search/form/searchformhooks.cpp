// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/searchformhooks.h"

SearchFormHooks &searchFormHooks()
{
    static SearchFormHooks hooks;
    return hooks;
}
