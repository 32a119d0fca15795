// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgeditoroptionsprop.h"

namespace studio {

const TpgPropClass TpgEditorOptionsProp::StaticClass
    = { "TpgEditorOptionsProp", &TpgIntProp::StaticClass, &CreatePropOf<TpgEditorOptionsProp> };

} // namespace studio
