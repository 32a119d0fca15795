// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/searchsession.h"

#include "client/session/sessions.h"

// Resets the marks of a session's search run, for the current session or a given one, keeping its
// results.
void ResetSessionSearchRun()
{
    ResetSessionSearchRun(Sessions[CurSession]);
}

void ResetSessionSearchRun(SessionRec &session)
{
    session.ProximityKey.clear();
    session.RatingsLoaded = false;
    session.MatchesCounted = false;
}
