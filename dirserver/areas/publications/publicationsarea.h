// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The publications area: the service's publications (command 1096) and their pages, which
// the area serves itself over HTTP on loopback, so the client's browser shows them without
// a network.
Area publicationsArea();
