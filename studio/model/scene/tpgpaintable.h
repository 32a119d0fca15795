// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgsizeable.h"

namespace studio {

// A drawable element that is filled and stroked with paints; its paint, opacity, stroke and
// font values are inherited down the element tree.
class TpgPaintable : public TpgSizeable
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgSizeable::TpgSizeable;
};

} // namespace studio
