// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgtransformedbounds.h"

#include "studio/model/geometry/tpgtransform.h"
#include "studio/model/geometry/tpgtransformlist.h"

#include <algorithm>
#include <array>

namespace studio {

namespace {

using Corners = std::array<TpgPoint, 4>;

// Bounds a transformed rectangle by mapping its four corners and taking the extremes of their
// coordinates. Both overloads take the same path and differ only in whether one transform or a
// list does the mapping, which happens in place in a local array.
Corners CornersOf(const TpgFloatRect &rect)
{
    return { TpgPoint { rect.left, rect.top }, TpgPoint { rect.right, rect.top },
             TpgPoint { rect.right, rect.bottom }, TpgPoint { rect.left, rect.bottom } };
}

TpgFloatRect BoundsOf(const Corners &corners)
{
    // Starting from a corner instead of zeros keeps the origin out of the box. Corners mirrored
    // from x = 0 and 10 to 0 and -10 still give left = -10 and right = 0.
    TpgFloatRect result { corners[0].x, corners[0].y, corners[0].x, corners[0].y };
    for (const TpgPoint &p : corners) {
        result.left = std::min(result.left, p.x);
        result.top = std::min(result.top, p.y);
        result.right = std::max(result.right, p.x);
        result.bottom = std::max(result.bottom, p.y);
    }
    return result;
}

} // namespace

TpgFloatRect TransformedBounds(const TpgFloatRect &rect, const TpgTransform *transform)
{
    Corners corners = CornersOf(rect);
    if (transform)
        transform->TransformPoints(corners.data(), corners.data(), 4);
    return BoundsOf(corners);
}

TpgFloatRect TransformedBounds(const TpgFloatRect &rect, const TpgTransformList *transforms)
{
    Corners corners = CornersOf(rect);
    // Four points are too few to make the list build its merged copy.
    if (transforms)
        transforms->TransformPoints(corners.data(), corners.data(), 4);
    return BoundsOf(corners);
}

} // namespace studio
