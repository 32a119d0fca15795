// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpghlengthlistprop.h"

namespace studio {

const TpgPropClass TpgHLengthListProp::StaticClass
    = { "TpgHLengthListProp", &TpgLengthListProp::StaticClass, &CreatePropOf<TpgHLengthListProp> };

} // namespace studio
