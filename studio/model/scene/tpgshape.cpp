// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgshape.h"

#include "studio/model/scene/tpglengths.h"

#include "studio/model/props/tpglengthprop.h"

namespace studio {

// Gives the drawn shapes their class record and a helper that reads a length property as a number.
const TpgElementClass TpgShape::StaticClass
    = { "TpgShape", &TpgGraphic::StaticClass, &CreateElementOf<TpgShape> };

double TpgShape::ShapeLength(int32_t propId, const TpgResolution &resolution)
{
    // Unchecked cast: propId must be registered with a length class.
    const auto *length = static_cast<const TpgLengthProp *>(GetProp(propId));
    return length ? ResolveLength(this, *length, resolution) : 0.0;
}

} // namespace studio
