// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/props/tpglengthlistprop.h"

namespace studio {

// A list of lengths along the horizontal axis.
class TpgHLengthListProp : public TpgLengthListProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgLengthListProp::TpgLengthListProp;

    TpgLengthDirection Direction() const override { return ldHorizontal; }
};

} // namespace studio
