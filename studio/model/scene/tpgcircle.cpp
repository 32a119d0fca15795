// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgcircle.h"

namespace studio {

const TpgElementClass TpgCircle::StaticClass
    = { "TpgCircle", &TpgShape::StaticClass, &CreateElementOf<TpgCircle> };

} // namespace studio
