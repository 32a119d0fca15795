// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpghlengthprop.h"

namespace studio {

const TpgPropClass TpgHLengthProp::StaticClass
    = { "TpgHLengthProp", &TpgLengthProp::StaticClass, &CreatePropOf<TpgHLengthProp> };

} // namespace studio
