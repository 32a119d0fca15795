// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpggraphic.h"

namespace studio {

// The base of the drawn shapes.
class TpgShape : public TpgGraphic
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgGraphic::TpgGraphic;
};

} // namespace studio
