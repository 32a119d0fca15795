// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgrectangle.h"

namespace studio {

const TpgElementClass TpgRectangle::StaticClass
    = { "TpgRectangle", &TpgShape::StaticClass, &CreateElementOf<TpgRectangle> };

} // namespace studio
