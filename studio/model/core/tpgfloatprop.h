// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgscalarprop.h"

namespace studio {

// A double; text form general with 15 significant digits and a '.' decimal point whatever
// the user's locale, unparsable text gives 0. File: one Float.
class TpgFloatProp : public TpgScalarProp<TpgFloatProp, double>
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgScalarProp::TpgScalarProp;

    std::string GetAsText() const override;
    void SetAsText(TpgElement *element, const std::string &text) override;
};

} // namespace studio
