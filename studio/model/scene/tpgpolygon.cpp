// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgpolygon.h"

namespace studio {

const TpgElementClass TpgPolygon::StaticClass
    = { "TpgPolygon", &TpgPolyLine::StaticClass, &CreateElementOf<TpgPolygon> };

} // namespace studio
