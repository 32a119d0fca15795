// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/searchsession.h"

#include "client/core/sessions.h"

// Resets the proximity key and two flags of the current session only; the session's other fields
// stay as they are.
void ResetSessionSearchRun()
{
    SessionRec &session = Sessions[CurSession];
    session.ProximityKey.clear();
    session.RatingsLoaded = false;
    session.MatchesCounted = false;
}
