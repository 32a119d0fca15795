// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgtextspan.h"

namespace studio {

const TpgElementClass TpgTextSpan::StaticClass
    = { "TpgTextSpan", &TpgGraphic::StaticClass, &CreateElementOf<TpgTextSpan> };

} // namespace studio
