// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpggraphic.h"

namespace studio {

// The base of the drawn shapes. Each shape describes its outline to a path in BuildPath; the
// outline itself is a static function over resolved numbers, so the geometry is testable
// without elements.
class TpgShape : public TpgGraphic
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgGraphic::TpgGraphic;

protected:
    // The length property's value in document units, for the outlines. Units are not
    // applied yet: the value counts as document units until the drawable base's
    // ResolveLength is called here. 0 for an element outside a container.
    double ShapeLength(int32_t propId, const TpgResolution &resolution);
};

} // namespace studio
