// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpggraphic.h"

namespace studio {

const TpgElementClass TpgGraphic::StaticClass
    = { "TpgGraphic", &TpgPaintable::StaticClass, &CreateElementOf<TpgGraphic> };

} // namespace studio
