// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgelementinfo.h"

#include "studio/model/core/tpgelement.h"

namespace studio {

std::unique_ptr<TpgElement> TpgElementInfo::CreateElement() const
{
    return std::unique_ptr<TpgElement>(elementClass->create());
}

} // namespace studio
