// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The advertisements area: the home-page rotation, ad picture ids, picture files (ads and
// distributor logos), ad details and the match list's keyword ads, with the advertisements
// behind the ad slots and the keyword ads.
Area adsArea();
