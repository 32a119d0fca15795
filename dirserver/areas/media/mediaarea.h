// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The media area: the suppliers' media resources (commands 1077 and 1078), their rows, and
// the files and thumbnails made from them on request.
Area mediaArea();
