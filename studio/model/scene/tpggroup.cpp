// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpggroup.h"

namespace studio {

const TpgElementClass TpgGroup::StaticClass
    = { "TpgGroup", &TpgGraphic::StaticClass, &CreateElementOf<TpgGroup> };

TpgGroup::TpgGroup(TpgContainer *container, TpgElement *parent)
    : TpgGraphic(container, parent)
{
    SetMayHaveChildren(true);
}

} // namespace studio
