// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpggraphic.h"

namespace studio {

// A run of UTF-8 text ("Text") with its X, Y, Dx, Dy position lists.
class TpgTextSpan : public TpgGraphic
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgGraphic::TpgGraphic;
};

} // namespace studio
