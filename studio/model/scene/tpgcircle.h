// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgshape.h"

namespace studio {

class TpgHLengthProp;
class TpgLengthProp;
class TpgVLengthProp;

// Centre Cx, Cy and radius R.
class TpgCircle : public TpgShape
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgShape::TpgShape;

    TpgHLengthProp *Cx();
    TpgVLengthProp *Cy();
    // A length without direction: a percentage refers to the view port's mean side.
    TpgLengthProp *R();

    // Resolves R, Cx, Cy in this order; a negative radius raises "Illegal property value".
    void BuildPath(TpgPath &path, const TpgResolution &resolution) override;
};

} // namespace studio
