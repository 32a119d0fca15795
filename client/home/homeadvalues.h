// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "common/protocol/sessioncodec.h"

#include <QString>

struct userrec;

// The home page's four advertisements between session starts: the server's rotation reply and
// the stand-by pictures shown while an advertisement has no picture of its own.

inline constexpr int kHomeAdCount = 4;
// Positions the rotation replaces; the last one keeps its session-start value.
inline constexpr int kRotatedAdCount = RotatedAdSlots;

// Stores the rotation (command 20: three pairs of picture id and clickable flag) as the ads of
// positions 0-2. False, and nothing stored, unless the server answered.
bool ApplyAdRotation(userrec &settings, const ServerCall<AdRotation> &rotation);

// The stand-by picture of a position, "Graphics/MMDefPic<position + 1>.jpg" in the program
// folder; empty for a position without one (3 and any other).
QString DefaultAdPictureFile(int position);
