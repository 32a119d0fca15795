// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgtextspan.h"

namespace studio {

// A text element; it may hold text spans as children.
class TpgText : public TpgTextSpan
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    TpgText(TpgContainer *container, TpgElement *parent);
};

} // namespace studio
