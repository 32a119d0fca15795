// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgintprop.h"

namespace studio {

enum TpgFillRule : int32_t {
    frNonZero = 0, // inside where the winding count is not 0
    frEvenOdd = 1, // inside where the winding count is odd
};

// The interior test of filled paths and of picking; any other value counts no point as
// inside. File: one Int.
class TpgFillRuleProp : public TpgIntProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgIntProp::TpgIntProp;
};

} // namespace studio
