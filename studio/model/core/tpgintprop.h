// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgscalarprop.h"

namespace studio {

// A 32-bit integer; text form decimal, unparsable text gives 0. File: one Int.
class TpgIntProp : public TpgScalarProp<TpgIntProp, int32_t>
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgScalarProp::TpgScalarProp;

    std::string GetAsText() const override;
    void SetAsText(TpgElement *element, const std::string &text) override;
};

} // namespace studio
