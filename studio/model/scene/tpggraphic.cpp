// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpggraphic.h"

#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

// Gives paintable elements typed access to their transform and editor options, both looked up by
// property id.
const TpgElementClass TpgGraphic::StaticClass
    = { "TpgGraphic", &TpgPaintable::StaticClass, &CreateElementOf<TpgGraphic> };

TpgTransformProp *TpgGraphic::GetTransform()
{
    // The cast is unchecked: the property registered under this id must be a TpgTransformProp.
    return static_cast<TpgTransformProp *>(GetProp(TpgPropId::Transform));
}

TpgEditorOptionsProp *TpgGraphic::GetEditorOptions()
{
    return static_cast<TpgEditorOptionsProp *>(GetProp(TpgPropId::EditorOptions));
}

} // namespace studio
