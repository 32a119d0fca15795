// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgcountedrefprop.h"

namespace studio {

// An image view's picture: a counted reference to its image resource, so the resource loses
// its own values when the last view that shows it lets go.
class TpgImageProp : public TpgCountedRefProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgCountedRefProp::TpgCountedRefProp;
};

} // namespace studio
