// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgmeetorsliceprop.h"

namespace studio {

const TpgPropClass TpgMeetOrSliceProp::StaticClass
    = { "TpgMeetOrSliceProp", &TpgIntProp::StaticClass, &CreatePropOf<TpgMeetOrSliceProp> };

} // namespace studio
