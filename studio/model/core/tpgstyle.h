// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgstyleable.h"

namespace studio {

// A set of style values shared by the elements that name it; it carries only properties
// registered with the style flag and refuses the rest without raising.
class TpgStyle : public TpgStyleable
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgStyleable::TpgStyleable;

    bool AcceptsProp(const TpgPropInfo &info) override;
};

} // namespace studio
