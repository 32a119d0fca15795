// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgpaintable.h"

namespace studio {

class TpgEditorOptionsProp;
class TpgTransformProp;

// A drawable element with its own transform and editor options; neither is inherited.
class TpgGraphic : public TpgPaintable
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgPaintable::TpgPaintable;

    TpgTransformProp *GetTransform();
    TpgEditorOptionsProp *GetEditorOptions();
};

} // namespace studio
