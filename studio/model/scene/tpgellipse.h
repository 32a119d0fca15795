// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgshape.h"

namespace studio {

class TpgHLengthProp;
class TpgVLengthProp;

// Centre Cx, Cy and radii Rx, Ry.
class TpgEllipse : public TpgShape
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgShape::TpgShape;

    TpgHLengthProp *Cx();
    TpgVLengthProp *Cy();
    TpgHLengthProp *Rx();
    TpgVLengthProp *Ry();

    // Resolves Cx, Cy, Rx, Ry in this order.
    void BuildPath(TpgPath &path, const TpgResolution &resolution) override;
    // The path's ellipse figure (circles use it too); a negative radius raises "Illegal
    // property value".
    static void BuildOutline(TpgPath &path, double cx, double cy, double rx, double ry);
};

} // namespace studio
