// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpggraphic.h"

namespace studio {

class TpgMeetOrSliceProp;
class TpgPreserveAspectProp;
class TpgViewBoxProp;

// Holds an ordered child list whose order is the drawing order.
//
// The view-port accessors live here, but their properties belong to TpgBaseViewPort: on a
// plain group they raise "No such property for class TpgGroup".
class TpgGroup : public TpgGraphic
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    TpgGroup(TpgContainer *container, TpgElement *parent);

    TpgPreserveAspectProp *GetPreserveAspect();
    TpgMeetOrSliceProp *GetMeetOrSlice();
    TpgViewBoxProp *GetViewBoxProp();
};

} // namespace studio
