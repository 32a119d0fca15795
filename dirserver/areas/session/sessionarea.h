// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The session area: login, session start, keep-alive, account information, the web-link
// bases and what the Options dialog keeps on the server (labels, currency). Its tables (the accounts and what the session start carries) are the
// store's own, since every area reads them; its sampler fills them.
Area sessionArea();
