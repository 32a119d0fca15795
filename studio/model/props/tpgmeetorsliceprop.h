// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgintprop.h"
#include "studio/model/geometry/tpgviewboxtransform.h" // TpgMeetOrSlice

namespace studio {

// A TpgMeetOrSlice: whether an aligned view box fits inside its view port (msMeet) or
// covers it (msSlice). Read and written as one byte; the file keeps the Int as it came.
// File: one Int.
class TpgMeetOrSliceProp : public TpgIntProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgIntProp::TpgIntProp;

    uint8_t GetMode() const { return uint8_t(GetValue()); }
    void SetMode(TpgElement *element, uint8_t mode) { SetValue(element, mode); }
};

} // namespace studio
