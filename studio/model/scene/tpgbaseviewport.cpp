// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgbaseviewport.h"

#include "studio/model/props/tpgviewboxprop.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

// Adds to a group the reading of its own view box as four plain numbers, for callers that need no
// property object.
const TpgElementClass TpgBaseViewPort::StaticClass
    = { "TpgBaseViewPort", &TpgGroup::StaticClass, &CreateElementOf<TpgBaseViewPort> };

void TpgBaseViewPort::GetViewBox(double &minX, double &minY, double &width, double &height)
{
    // Searches the own properties because GetProp can also return an inherited value; a null
    // result becomes the four zeros.
    const auto *box = static_cast<const TpgViewBoxProp *>(OwnProps().Find(TpgPropId::ViewBox));
    minX = box ? box->MinX() : 0.0;
    minY = box ? box->MinY() : 0.0;
    width = box ? box->Width() : 0.0;
    height = box ? box->Height() : 0.0;
}

} // namespace studio
