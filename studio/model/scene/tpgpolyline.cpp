// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgpolyline.h"

#include "studio/model/geometry/tpgpath.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

// Turns a flat list of numbers into connected lines. BuildPath takes the list from OwnPoints and
// hands it to BuildOutline, which is static and needs no element.
const TpgElementClass TpgPolyLine::StaticClass
    = { "TpgPolyLine", &TpgShape::StaticClass, &CreateElementOf<TpgPolyLine> };

TpgFloatListProp *TpgPolyLine::Points()
{
    return static_cast<TpgFloatListProp *>(GetProp(TpgPropId::Points));
}

const std::vector<double> *TpgPolyLine::OwnPoints()
{
    const TpgFloatListProp *points = Points();
    // GetProp may find an object this element does not own; IsOwn keeps such points from being
    // drawn.
    return points && points->IsOwn(this) ? &points->Values() : nullptr;
}

void TpgPolyLine::BuildPath(TpgPath &path, const TpgResolution &)
{
    if (const std::vector<double> *points = OwnPoints())
        BuildOutline(path, *points, false);
}

void TpgPolyLine::BuildOutline(TpgPath &path, const std::vector<double> &points, bool closed)
{
    const size_t count = points.size();
    if (count < 2)
        return;
    path.MoveTo(points[0], points[1]);
    // The division rounds down: 7 numbers make 3 points, so k takes 1 and 2 and the seventh number
    // is never read.
    for (size_t k = 1; k < count / 2; ++k)
        path.LineTo(points[2 * k], points[2 * k + 1]);
    if (closed && count > 3)
        path.ClosePath();
}

} // namespace studio
