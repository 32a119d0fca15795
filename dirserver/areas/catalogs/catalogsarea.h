// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The catalogs area: the suppliers' catalog pages, covers, general-information pages and their
// index, the PDF catalogs, the special offers and their sheets, and the advertisements' picture
// pages. Its pages show what the suppliers', products' and advertisements' tables hold, which
// come before it in the list of areas.
Area catalogsArea();
