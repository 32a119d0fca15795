// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgline.h"

namespace studio {

const TpgElementClass TpgLine::StaticClass
    = { "TpgLine", &TpgShape::StaticClass, &CreateElementOf<TpgLine> };

} // namespace studio
