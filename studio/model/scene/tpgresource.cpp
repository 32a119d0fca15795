// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgresource.h"

#include "studio/model/core/tpgprop.h"
#include "studio/model/core/tpgstringprop.h"

namespace studio {

const TpgElementClass TpgResource::StaticClass
    = { "TpgResource", &TpgRefElement::StaticClass, &CreateElementOf<TpgResource> };

namespace {
constexpr int32_t kUriId = 100;
constexpr int32_t kDataId = 102;
} // namespace

void TpgResource::BeforeSave()
{
    if (IsModified())
        Embed();
    const auto *uri = static_cast<TpgStringProp *>(GetProp(kUriId));
    if (uri && uri->GetValue() != "data") {
        if (TpgProp *data = GetProp(kDataId))
            data->Reset();
        m_loaded = false;
    }
}

} // namespace studio
