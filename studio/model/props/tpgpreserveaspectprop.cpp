// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgpreserveaspectprop.h"

namespace studio {

const TpgPropClass TpgPreserveAspectProp::StaticClass
    = { "TpgPreserveAspectProp", &TpgIntProp::StaticClass, &CreatePropOf<TpgPreserveAspectProp> };

} // namespace studio
