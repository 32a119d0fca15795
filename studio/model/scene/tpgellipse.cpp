// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgellipse.h"

namespace studio {

const TpgElementClass TpgEllipse::StaticClass
    = { "TpgEllipse", &TpgShape::StaticClass, &CreateElementOf<TpgEllipse> };

} // namespace studio
