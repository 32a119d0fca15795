// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The suppliers area: the supplier record, look-ups, filter lists, the accounts' preference
// groups and the supplier names and ratings the sorts fetch, with the suppliers, their
// pricing, the groups' members and the accounts' own ratings.
Area suppliersArea();
