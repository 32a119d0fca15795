// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpggraphic.h"

namespace studio {

// Holds an ordered child list whose order is the drawing order.
class TpgGroup : public TpgGraphic
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    TpgGroup(TpgContainer *container, TpgElement *parent);
};

} // namespace studio
