// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The suppliers area: the supplier record, look-ups, filter lists and the accounts'
// preference groups, with the suppliers, their pricing and the groups' members.
Area suppliersArea();
