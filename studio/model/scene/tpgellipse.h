// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgshape.h"

namespace studio {

// Centre Cx, Cy and radii Rx, Ry.
class TpgEllipse : public TpgShape
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgShape::TpgShape;
};

} // namespace studio
