// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/tpgelementinfo.h"

#include "studio/model/tpgelement.h"

namespace studio {

std::unique_ptr<TpgElement> TpgElementInfo::CreateElement() const
{
    return std::unique_ptr<TpgElement>(elementClass->create());
}

} // namespace studio
