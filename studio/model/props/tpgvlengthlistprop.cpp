// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgvlengthlistprop.h"

namespace studio {

const TpgPropClass TpgVLengthListProp::StaticClass
    = { "TpgVLengthListProp", &TpgLengthListProp::StaticClass, &CreatePropOf<TpgVLengthListProp> };

} // namespace studio
