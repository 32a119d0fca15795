// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgimageprop.h"

namespace studio {

const TpgPropClass TpgImageProp::StaticClass
    = { "TpgImageProp", &TpgCountedRefProp::StaticClass, &CreatePropOf<TpgImageProp> };

} // namespace studio
