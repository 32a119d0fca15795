// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgrefprop.h"

namespace studio {

// The style element of a styleable element, looked in before the clone source.
class TpgStyleProp : public TpgRefProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgRefProp::TpgRefProp;
};

} // namespace studio
