// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgshape.h"

namespace studio {

class TpgHLengthProp;
class TpgVLengthProp;

// From X1, Y1 to X2, Y2.
class TpgLine : public TpgShape
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgShape::TpgShape;

    TpgHLengthProp *X1();
    TpgVLengthProp *Y1();
    TpgHLengthProp *X2();
    TpgVLengthProp *Y2();

    void BuildPath(TpgPath &path, const TpgResolution &resolution) override;
};

} // namespace studio
