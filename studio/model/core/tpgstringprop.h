// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgscalarprop.h"

namespace studio {

// A byte string (text is UTF-8); the text form is the string itself. File: one String.
class TpgStringProp : public TpgScalarProp<TpgStringProp, std::string>
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgScalarProp::TpgScalarProp;

    std::string GetAsText() const override;
    void SetAsText(TpgElement *element, const std::string &text) override;
};

} // namespace studio
