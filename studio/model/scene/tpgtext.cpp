// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgtext.h"

namespace studio {

// Makes the text element a TpgTextSpan that may have children, which its constructor switches on
// for every instance.
const TpgElementClass TpgText::StaticClass
    = { "TpgText", &TpgTextSpan::StaticClass, &CreateElementOf<TpgText> };

TpgText::TpgText(TpgContainer *container, TpgElement *parent)
    : TpgTextSpan(container, parent)
{
    SetMayHaveChildren(true);
}

} // namespace studio
