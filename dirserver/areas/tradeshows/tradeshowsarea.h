// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The trade-shows area: the shows that the home page's upcoming-shows list leads to. No
// command reads them yet.
Area tradeShowsArea();
