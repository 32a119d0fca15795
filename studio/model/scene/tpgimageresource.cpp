// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgimageresource.h"

namespace studio {

const TpgElementClass TpgImageResource::StaticClass
    = { "TpgImageResource", &TpgResource::StaticClass, &CreateElementOf<TpgImageResource> };

} // namespace studio
