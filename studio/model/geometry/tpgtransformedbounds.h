// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgfloatrect.h"

namespace studio {

class TpgTransform;
class TpgTransformList;

// The smallest axis-aligned box around the rectangle's four transformed corners. Without a
// transform the rectangle's own corners are bounded.
TpgFloatRect TransformedBounds(const TpgFloatRect &rect, const TpgTransform *transform);
TpgFloatRect TransformedBounds(const TpgFloatRect &rect, const TpgTransformList *transforms);

} // namespace studio
