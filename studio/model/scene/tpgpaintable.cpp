// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgpaintable.h"

namespace studio {

const TpgElementClass TpgPaintable::StaticClass
    = { "TpgPaintable", &TpgSizeable::StaticClass, &CreateElementOf<TpgPaintable> };

void TpgPaintable::BuildPath(TpgPath &, const TpgResolution &)
{ }

} // namespace studio
