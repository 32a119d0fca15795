// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgshape.h"

namespace studio {

// Lines through the Points x0, y0, x1, y1, ... (plain numbers without units).
class TpgPolyLine : public TpgShape
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgShape::TpgShape;
};

} // namespace studio
