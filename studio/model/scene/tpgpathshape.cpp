// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgpathshape.h"

#include "studio/model/props/tpgpathprop.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

// Draws an outline stored as finished commands rather than as lengths, so the resolution has no
// part in it.
const TpgElementClass TpgPathShape::StaticClass
    = { "TpgPathShape", &TpgShape::StaticClass, &CreateElementOf<TpgPathShape> };

TpgPathProp *TpgPathShape::Path()
{
    return static_cast<TpgPathProp *>(GetProp(TpgPropId::Path));
}

void TpgPathShape::BuildPath(TpgPath &path, const TpgResolution &)
{
    const TpgPathProp *prop = Path();
    // Either the property or the path inside it may be missing; the target is then left as it was,
    // not even cleared.
    if (const TpgCommandPath *commands = prop ? prop->GetPath() : nullptr)
        commands->Replay(path);
}

} // namespace studio
