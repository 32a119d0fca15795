// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgellipse.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgpath.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

// Turns a centre and two radii, held as length properties, into an ellipse figure on a path. The
// lengths are resolved to numbers first, and the static outline step works on numbers alone, which
// lets circles share it.
const TpgElementClass TpgEllipse::StaticClass
    = { "TpgEllipse", &TpgShape::StaticClass, &CreateElementOf<TpgEllipse> };

TpgHLengthProp *TpgEllipse::Cx()
{
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::EllipseCx));
}

TpgVLengthProp *TpgEllipse::Cy()
{
    return static_cast<TpgVLengthProp *>(GetProp(TpgPropId::EllipseCy));
}

TpgHLengthProp *TpgEllipse::Rx()
{
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::EllipseRx));
}

TpgVLengthProp *TpgEllipse::Ry()
{
    return static_cast<TpgVLengthProp *>(GetProp(TpgPropId::EllipseRy));
}

void TpgEllipse::BuildPath(TpgPath &path, const TpgResolution &resolution)
{
    const double cx = ShapeLength(TpgPropId::EllipseCx, resolution);
    const double cy = ShapeLength(TpgPropId::EllipseCy, resolution);
    // Rx is a horizontal length and Ry a vertical one, so equal percentages can differ: 10% each
    // in a 400 x 100 view port gives radii of 40 and 10.
    const double rx = ShapeLength(TpgPropId::EllipseRx, resolution);
    const double ry = ShapeLength(TpgPropId::EllipseRy, resolution);
    BuildOutline(path, cx, cy, rx, ry);
}

void TpgEllipse::BuildOutline(TpgPath &path, double cx, double cy, double rx, double ry)
{
    // AddEllipse reports refused radii by returning false, which becomes an error here so that the
    // caller cannot miss it.
    if (!path.AddEllipse(cx, cy, rx, ry))
        throw TpgError("Illegal property value");
}

} // namespace studio
