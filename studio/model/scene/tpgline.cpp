// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgline.h"

#include "studio/model/geometry/tpgpath.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

// Draws a straight segment between two end points held as four length properties. The accessors
// serve code that reads or edits those values; BuildPath goes by id through ShapeLength instead,
// so each build works the lengths out afresh for the resolution it is given.
const TpgElementClass TpgLine::StaticClass
    = { "TpgLine", &TpgShape::StaticClass, &CreateElementOf<TpgLine> };

TpgHLengthProp *TpgLine::X1()
{
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::LineX1));
}

TpgVLengthProp *TpgLine::Y1()
{
    return static_cast<TpgVLengthProp *>(GetProp(TpgPropId::LineY1));
}

TpgHLengthProp *TpgLine::X2()
{
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::LineX2));
}

TpgVLengthProp *TpgLine::Y2()
{
    return static_cast<TpgVLengthProp *>(GetProp(TpgPropId::LineY2));
}

void TpgLine::BuildPath(TpgPath &path, const TpgResolution &resolution)
{
    // All four lengths are worked out before the path is touched, so one that raises leaves no
    // lone start point behind.
    const double x1 = ShapeLength(TpgPropId::LineX1, resolution);
    const double y1 = ShapeLength(TpgPropId::LineY1, resolution);
    const double x2 = ShapeLength(TpgPropId::LineX2, resolution);
    const double y2 = ShapeLength(TpgPropId::LineY2, resolution);
    path.MoveTo(x1, y1);
    path.LineTo(x2, y2);
}

} // namespace studio
