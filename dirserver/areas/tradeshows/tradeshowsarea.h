// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The trade-shows area: the shows that the home page's upcoming-shows list leads to, their
// exhibitors and the accounts' visit marks (command 1092).
Area tradeShowsArea();
