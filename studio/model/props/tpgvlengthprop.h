// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/props/tpglengthprop.h"

namespace studio {

// A length along the vertical axis.
class TpgVLengthProp : public TpgLengthProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgLengthProp::TpgLengthProp;

    TpgLengthDirection Direction() const override { return ldVertical; }
};

} // namespace studio
