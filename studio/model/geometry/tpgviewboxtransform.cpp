// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgviewboxtransform.h"

#include <algorithm>

namespace studio {

// Builds one matrix from the port translation, an alignment offset, the scale and the box
// translation; a point goes through them in the reverse order. Align 0 scales each axis on its
// own, other values use one scale and share out the leftover room. The scales divide by the box
// size, hence the early return for a zero side.
std::unique_ptr<TpgAffineTransform> ViewBoxTransform(int align, int meetOrSlice, double portX,
                                                     double portY, double portWidth,
                                                     double portHeight, double boxX, double boxY,
                                                     double boxWidth, double boxHeight)
{
    auto result = std::make_unique<TpgAffineTransform>();
    result->Translate(portX, portY);
    if (boxWidth == 0.0 || boxHeight == 0.0)
        return result;

    const double sx = portWidth / boxWidth;
    const double sy = portHeight / boxHeight;
    if (align == 0) {
        result->Scale(sx, sy);
    } else {
        // Port 200 by 100, box 100 by 100: sx is 2 and sy 1. Meet takes 1, leaving dx 100; slice
        // takes 2, leaving dy -100. Align 1 halves these to 50 and -50.
        const double s = meetOrSlice == msSlice ? std::max(sx, sy) : std::min(sx, sy);
        const double dx = portWidth - boxWidth * s;
        const double dy = portHeight - boxHeight * s;
        // Offsets of align 1 to 9 in multiples of (dx/2, dy/2).
        static constexpr int offsets[10][2] = { { 0, 0 }, { 1, 1 }, { 0, 0 }, { 1, 0 }, { 2, 0 },
                                                { 0, 1 }, { 2, 1 }, { 0, 2 }, { 1, 2 }, { 2, 2 } };
        // The test also keeps align inside the table.
        if (align > 0 && align <= 9)
            result->Translate(dx * offsets[align][0] / 2.0, dy * offsets[align][1] / 2.0);
        result->Scale(s, s);
    }
    result->Translate(-boxX, -boxY);
    return result;
}

} // namespace studio
