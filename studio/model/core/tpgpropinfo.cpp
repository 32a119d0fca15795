// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgpropinfo.h"

#include "studio/model/core/tpgprop.h"

namespace studio {

std::unique_ptr<TpgProp> TpgPropInfo::CreateProp() const
{
    std::unique_ptr<TpgProp> prop(propClass->create(id));
    if (!defaultText.empty()) {
        // A registered object changes only through an element; a standalone object (id 0)
        // is written directly, so the default goes in through one and is copied over.
        std::unique_ptr<TpgProp> standalone(propClass->create(0));
        standalone->SetAsText(nullptr, defaultText);
        prop->CopyValue(*standalone);
    }
    return prop;
}

} // namespace studio
