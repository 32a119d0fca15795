// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgshape.h"

namespace studio {

class TpgPathProp;

// An outline given as a command path ("Path"), as imported from vector graphics files.
class TpgPathShape : public TpgShape
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgShape::TpgShape;

    TpgPathProp *Path();

    // Replays the command path onto the path (which it clears first); nothing without one.
    void BuildPath(TpgPath &path, const TpgResolution &resolution) override;
};

} // namespace studio
