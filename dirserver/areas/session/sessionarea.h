// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The session area: login, session start, keep-alive, account information and the
// web-link bases. Its tables (the accounts and what the session start carries) are the
// store's own, since every area reads them; its sampler fills them.
Area sessionArea();
