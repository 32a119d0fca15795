// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

#include <QList>

#include <span>

// Every area of the stand-in, in the order their tables are created and their samplers run: an
// area whose sampler reads what another made (the suppliers for the products) comes after it.
// A new area is added here and nowhere else.
std::span<const Area> dirServerAreas();

// The areas' schemas, in list order, for DirStore::open.
QList<std::span<const char *const>> dirServerSchemas();
