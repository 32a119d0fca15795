// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The suppliers area: the supplier record, its policies and representatives, look-ups, filter
// lists, the accounts' preference groups and the supplier names and ratings the sorts fetch,
// with the suppliers, their profiles, policies and representatives, and what each account
// keeps about a supplier (pricing, preference group, own rating and information).
Area suppliersArea();
