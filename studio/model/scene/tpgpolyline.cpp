// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgpolyline.h"

namespace studio {

const TpgElementClass TpgPolyLine::StaticClass
    = { "TpgPolyLine", &TpgShape::StaticClass, &CreateElementOf<TpgPolyLine> };

} // namespace studio
