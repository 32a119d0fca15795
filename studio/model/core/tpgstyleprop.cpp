// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgstyleprop.h"

namespace studio {

const TpgPropClass TpgStyleProp::StaticClass
    = { "TpgStyleProp", &TpgRefProp::StaticClass, &CreatePropOf<TpgStyleProp> };

} // namespace studio
