// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgaffinetransform.h"

#include <cstdint>
#include <memory>

namespace studio {

enum TpgMeetOrSlice : uint8_t {
    msUnknown = 0,
    msMeet = 1,
    msSlice = 2,
};

// Fits a view box into a view port. Align 0 stretches each axis on its own (SVG "none");
// 1 to 9 keep the aspect and place the box as SVG's xMidYMid, xMinYMin, xMidYMin, xMaxYMin,
// xMinYMid, xMaxYMid, xMinYMax, xMidYMax, xMaxYMax; higher values keep the aspect with no
// offset. msSlice covers the port, anything else fits inside it. A view box without width or
// height gives only the translation to the view port.
std::unique_ptr<TpgAffineTransform> ViewBoxTransform(int align, int meetOrSlice, double portX,
                                                     double portY, double portWidth,
                                                     double portHeight, double boxX, double boxY,
                                                     double boxWidth, double boxHeight);

} // namespace studio
