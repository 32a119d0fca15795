// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgshape.h"

namespace studio {

const TpgElementClass TpgShape::StaticClass
    = { "TpgShape", &TpgGraphic::StaticClass, &CreateElementOf<TpgShape> };

} // namespace studio
