// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgfillruleprop.h"

namespace studio {

const TpgPropClass TpgFillRuleProp::StaticClass
    = { "TpgFillRuleProp", &TpgIntProp::StaticClass, &CreatePropOf<TpgFillRuleProp> };

} // namespace studio
