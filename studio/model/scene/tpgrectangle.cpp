// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgrectangle.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgpath.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

// Draws a rectangle, with rounded corners if it has radii, from six length properties. BuildPath
// resolves them to document units and passes plain numbers to the static BuildOutline, which needs
// no element and turns a refusal by the path into a TpgError.
const TpgElementClass TpgRectangle::StaticClass
    = { "TpgRectangle", &TpgShape::StaticClass, &CreateElementOf<TpgRectangle> };

TpgHLengthProp *TpgRectangle::X()
{
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::RectangleX));
}

TpgVLengthProp *TpgRectangle::Y()
{
    return static_cast<TpgVLengthProp *>(GetProp(TpgPropId::RectangleY));
}

TpgHLengthProp *TpgRectangle::Width()
{
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::RectangleWidth));
}

TpgVLengthProp *TpgRectangle::Height()
{
    return static_cast<TpgVLengthProp *>(GetProp(TpgPropId::RectangleHeight));
}

TpgHLengthProp *TpgRectangle::Rx()
{
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::RectangleRx));
}

TpgVLengthProp *TpgRectangle::Ry()
{
    return static_cast<TpgVLengthProp *>(GetProp(TpgPropId::RectangleRy));
}

void TpgRectangle::BuildPath(TpgPath &path, const TpgResolution &resolution)
{
    // The order decides which failure is reported when several lengths are bad: if X and Rx both
    // have an unknown unit, X raises and Rx is never looked at. The path stays untouched until all
    // six are resolved.
    const double x = ShapeLength(TpgPropId::RectangleX, resolution);
    const double y = ShapeLength(TpgPropId::RectangleY, resolution);
    const double width = ShapeLength(TpgPropId::RectangleWidth, resolution);
    const double height = ShapeLength(TpgPropId::RectangleHeight, resolution);
    const double rx = ShapeLength(TpgPropId::RectangleRx, resolution);
    const double ry = ShapeLength(TpgPropId::RectangleRy, resolution);
    // The radii go on as resolved, with no limit applied here: 80 on a width of 100 is passed as
    // 80.
    BuildOutline(path, x, y, width, height, rx, ry);
}

void TpgRectangle::BuildOutline(TpgPath &path, double x, double y, double width, double height,
                                double rx, double ry)
{
    if (!path.AddRectangle(x, y, width, height, rx, ry))
        throw TpgError("Illegal property value");
}

} // namespace studio
