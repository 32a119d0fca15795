// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgbaseviewport.h"

namespace studio {

const TpgElementClass TpgBaseViewPort::StaticClass
    = { "TpgBaseViewPort", &TpgGroup::StaticClass, &CreateElementOf<TpgBaseViewPort> };

} // namespace studio
