// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgstyle.h"

#include "studio/model/core/tpgpropinfo.h"

namespace studio {

// Defines the style element's class record and its property filter, which goes by the Style flag
// of a property's registration alone.
const TpgElementClass TpgStyle::StaticClass
    = { "TpgStyle", &TpgStyleable::StaticClass, &CreateElementOf<TpgStyle> };

bool TpgStyle::AcceptsProp(const TpgPropInfo &info)
{
    return info.Has(TpgPropFlag::Style);
}

} // namespace studio
