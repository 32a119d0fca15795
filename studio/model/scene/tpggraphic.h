// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgpaintable.h"

namespace studio {

// A drawable element with its own transform and editor options.
class TpgGraphic : public TpgPaintable
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgPaintable::TpgPaintable;
};

} // namespace studio
