// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpggroup.h"

#include "studio/model/props/tpgmeetorsliceprop.h"
#include "studio/model/props/tpgpreserveaspectprop.h"
#include "studio/model/props/tpgviewboxprop.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

// Makes a graphic element that can hold children and offers typed access to the properties that
// fit a view box into its parent.
const TpgElementClass TpgGroup::StaticClass
    = { "TpgGroup", &TpgGraphic::StaticClass, &CreateElementOf<TpgGroup> };

TpgGroup::TpgGroup(TpgContainer *container, TpgElement *parent)
    : TpgGraphic(container, parent)
{
    // Set in the constructor, so groups and all classes derived from them accept children from the
    // start.
    SetMayHaveChildren(true);
}

TpgPreserveAspectProp *TpgGroup::GetPreserveAspect()
{
    // On a plain group GetProp raises before the cast; in a view port the id decides the type,
    // unchecked.
    return static_cast<TpgPreserveAspectProp *>(GetProp(TpgPropId::PreserveAspect));
}

TpgMeetOrSliceProp *TpgGroup::GetMeetOrSlice()
{
    return static_cast<TpgMeetOrSliceProp *>(GetProp(TpgPropId::MeetOrSlice));
}

TpgViewBoxProp *TpgGroup::GetViewBoxProp()
{
    return static_cast<TpgViewBoxProp *>(GetProp(TpgPropId::ViewBox));
}

} // namespace studio
