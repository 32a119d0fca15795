// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/tpgeditoroptionsprop.h"

namespace studio {

const TpgPropClass TpgEditorOptionsProp::StaticClass
    = { "TpgEditorOptionsProp", &TpgIntProp::StaticClass, &CreatePropOf<TpgEditorOptionsProp> };

} // namespace studio
