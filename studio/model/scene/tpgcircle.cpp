// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgcircle.h"

#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

// Describes a circle by three length properties and draws it as an ellipse whose two radii are
// equal, leaving the outline and the radius check to TpgEllipse.
const TpgElementClass TpgCircle::StaticClass
    = { "TpgCircle", &TpgShape::StaticClass, &CreateElementOf<TpgCircle> };

TpgHLengthProp *TpgCircle::Cx()
{
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::CircleCx));
}

TpgVLengthProp *TpgCircle::Cy()
{
    return static_cast<TpgVLengthProp *>(GetProp(TpgPropId::CircleCy));
}

TpgLengthProp *TpgCircle::R()
{
    return static_cast<TpgLengthProp *>(GetProp(TpgPropId::CircleR));
}

void TpgCircle::BuildPath(TpgPath &path, const TpgResolution &resolution)
{
    // Having no direction, a percentage here takes the root of width times height: 10% in a 400 x
    // 100 view port gives 200 * 0.1 = 20.
    const double r = ShapeLength(TpgPropId::CircleR, resolution);
    const double cx = ShapeLength(TpgPropId::CircleCx, resolution);
    const double cy = ShapeLength(TpgPropId::CircleCy, resolution);
    TpgEllipse::BuildOutline(path, cx, cy, r, r);
}

} // namespace studio
