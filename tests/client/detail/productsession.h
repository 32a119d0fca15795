// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessions.h"

// Makes session 1 a fresh product search session and the current one, the tab the product
// detail window and its parts work on; the test fills in its records.
inline void OpenProductSearchSession()
{
    CurSession = 1;
    Sessions[1] = SessionRec {};
    Sessions[1].InUse = true;
    Sessions[1].SessionType = stProductSearch;
}
