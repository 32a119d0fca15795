// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgpolyline.h"

namespace studio {

// A polyline whose figure is closed once it has two points.
class TpgPolygon : public TpgPolyLine
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgPolyLine::TpgPolyLine;

    void BuildPath(TpgPath &path, const TpgResolution &resolution) override;
};

} // namespace studio
