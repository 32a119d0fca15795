// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/props/tpglengthunit.h"
#include "studio/model/scene/tpgsizeable.h"

namespace studio {

class TpgPath;

// A drawable element that is filled and stroked with paints; its paint, opacity, stroke and
// font values are inherited down the element tree.
class TpgPaintable : public TpgSizeable
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgSizeable::TpgSizeable;

    // Adds the element's outline to path; nothing here. View ports and shapes override it.
    virtual void BuildPath(TpgPath &path, const TpgResolution &resolution);
};

} // namespace studio
