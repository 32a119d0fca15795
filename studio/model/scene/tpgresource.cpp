// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgresource.h"

#include "studio/model/core/tpgprop.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

const TpgElementClass TpgResource::StaticClass
    = { "TpgResource", &TpgRefElement::StaticClass, &CreateElementOf<TpgResource> };

void TpgResource::BeforeSave()
{
    if (IsModified())
        Embed();
    const auto *uri = static_cast<TpgStringProp *>(GetProp(TpgPropId::Uri));
    if (uri && uri->GetValue() != "data") {
        if (TpgProp *data = GetProp(TpgPropId::Data))
            data->Reset(this);
        m_loaded = false;
    }
}

} // namespace studio
