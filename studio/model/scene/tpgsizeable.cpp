// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgsizeable.h"

namespace studio {

const TpgElementClass TpgSizeable::StaticClass
    = { "TpgSizeable", &TpgStyleable::StaticClass, &CreateElementOf<TpgSizeable> };

} // namespace studio
