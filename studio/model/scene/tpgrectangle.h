// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgshape.h"

namespace studio {

class TpgHLengthProp;
class TpgVLengthProp;

// X, Y, Width, Height with corner radii Rx, Ry.
class TpgRectangle : public TpgShape
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgShape::TpgShape;

    TpgHLengthProp *X();
    TpgVLengthProp *Y();
    TpgHLengthProp *Width();
    TpgVLengthProp *Height();
    TpgHLengthProp *Rx();
    TpgVLengthProp *Ry();

    // Resolves X, Y, Width, Height, Rx, Ry in this order.
    void BuildPath(TpgPath &path, const TpgResolution &resolution) override;
    // The path's rectangle figure; a negative radius raises "Illegal property value".
    static void BuildOutline(TpgPath &path, double x, double y, double width, double height,
                             double rx, double ry);
};

} // namespace studio
