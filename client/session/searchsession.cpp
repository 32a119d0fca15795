// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/searchsession.h"

#include "client/session/sessions.h"

void ResetSessionSearchRun()
{
    SessionRec &session = Sessions[CurSession];
    session.ProximityKey.clear();
    session.RatingsLoaded = false;
    session.MatchesCounted = false;
}
