// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgviewport.h"

namespace studio {

const TpgElementClass TpgViewPort::StaticClass
    = { "TpgViewPort", &TpgBaseViewPort::StaticClass, &CreateElementOf<TpgViewPort> };

} // namespace studio
