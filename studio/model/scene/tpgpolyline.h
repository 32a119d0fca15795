// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgshape.h"

#include <vector>

namespace studio {

class TpgFloatListProp;

// Lines through the Points x0, y0, x1, y1, ... (plain numbers without units).
class TpgPolyLine : public TpgShape
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgShape::TpgShape;

    TpgFloatListProp *Points();

    // Only the element's own Points draw: a shape without them has no outline.
    void BuildPath(TpgPath &path, const TpgResolution &resolution) override;
    // Moves to the first point and draws a line to each further one; an odd last number is
    // ignored, and fewer than 2 numbers draw nothing. Closed closes the figure when there
    // are more than 3 numbers.
    static void BuildOutline(TpgPath &path, const std::vector<double> &points, bool closed);

protected:
    // The element's own Points, or null when it has none.
    const std::vector<double> *OwnPoints();
};

} // namespace studio
