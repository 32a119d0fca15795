// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/accounttype.h"

#include "client/base/settings.h"

// Classifies the account by comparing Settings fields on each call, so an answer follows whatever
// Settings holds then.
bool IsSubtype7()
{
    return Settings.Subtype == 7;
}

bool IsSubtype0Or9()
{
    return Settings.Subtype == 0 || Settings.Subtype == 9;
}

bool IsCompanyId9000To9019()
{
    return Settings.CompanyID >= 9000 && Settings.CompanyID <= 9019;
}
