// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/tpgpolygon.h"

namespace studio {

const TpgElementClass TpgPolygon::StaticClass
    = { "TpgPolygon", &TpgPolyLine::StaticClass, &CreateElementOf<TpgPolygon> };

} // namespace studio
