// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgpathshape.h"

namespace studio {

const TpgElementClass TpgPathShape::StaticClass
    = { "TpgPathShape", &TpgShape::StaticClass, &CreateElementOf<TpgPathShape> };

} // namespace studio
