// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpggroup.h"

namespace studio {

// A group with a coordinate system of its own: the view box, fitted into the parent by the
// aspect rules (PreserveAspect, MeetOrSlice).
class TpgBaseViewPort : public TpgGroup
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgGroup::TpgGroup;

    // The inner coordinate rectangle: the four fields of the view port's own ViewBox, or four
    // zeros when the ViewBox is not its own (an inherited or default box means none).
    virtual void GetViewBox(double &minX, double &minY, double &width, double &height);
};

} // namespace studio
