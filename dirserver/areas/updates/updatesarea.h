// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The updates area: the update list and files, answered from the server's UpdateCatalog.
Area updatesArea();
