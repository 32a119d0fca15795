// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgvlengthprop.h"

namespace studio {

const TpgPropClass TpgVLengthProp::StaticClass
    = { "TpgVLengthProp", &TpgLengthProp::StaticClass, &CreatePropOf<TpgVLengthProp> };

} // namespace studio
