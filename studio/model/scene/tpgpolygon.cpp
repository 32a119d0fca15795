// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgpolygon.h"

namespace studio {

// Draws the polyline's own points as a closed figure; only the flag passed to BuildOutline differs
// from the base class.
const TpgElementClass TpgPolygon::StaticClass
    = { "TpgPolygon", &TpgPolyLine::StaticClass, &CreateElementOf<TpgPolygon> };

void TpgPolygon::BuildPath(TpgPath &path, const TpgResolution &)
{
    if (const std::vector<double> *points = OwnPoints())
        BuildOutline(path, *points, true);
}

} // namespace studio
