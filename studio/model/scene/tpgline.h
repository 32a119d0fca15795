// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgshape.h"

namespace studio {

// From X1, Y1 to X2, Y2.
class TpgLine : public TpgShape
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgShape::TpgShape;
};

} // namespace studio
