// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgelementlistprop.h"

namespace studio {

const TpgPropClass TpgElementListProp::StaticClass
    = { "TpgElementListProp", &TpgProp::StaticClass, &CreatePropOf<TpgElementListProp> };

} // namespace studio
