// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgintprop.h"

namespace studio {

// How a view box is aligned in its view port: 0 "none" (each axis scaled on its own), 1 to 9
// xMidYMid, xMinYMin, xMidYMin, xMaxYMin, xMinYMid, xMaxYMid, xMinYMax, xMidYMax, xMaxYMax.
// Codes above 9 keep the aspect with no offset. Read and written as one byte; the file keeps
// the Int as it came. File: one Int.
class TpgPreserveAspectProp : public TpgIntProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgIntProp::TpgIntProp;

    uint8_t GetAlign() const { return uint8_t(GetValue()); }
    void SetAlign(TpgElement *element, uint8_t align) { SetValue(element, align); }
};

} // namespace studio
