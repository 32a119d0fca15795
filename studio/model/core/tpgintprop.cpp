// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgintprop.h"

#include "studio/model/core/tpgstorage.h"

#include <charconv>

namespace studio {

const TpgPropClass TpgIntProp::StaticClass
    = { "TpgIntProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgIntProp> };

void TpgIntProp::SetValue(int32_t value)
{
    const Context context = GetContext();
    if (value == m_value && !context.inherited)
        return;
    Changing(context.element);
    WritableAs<TpgIntProp>(context.element)->m_value = value;
    Changed(context.element);
}

std::string TpgIntProp::GetAsText() const
{
    return std::to_string(m_value);
}

void TpgIntProp::SetAsText(const std::string &text)
{
    int32_t value = 0;
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end)
        value = 0;
    SetValue(value);
}

void TpgIntProp::CopyValue(const TpgProp &source)
{
    if (source.Class().InheritsFrom(&TpgIntProp::StaticClass))
        m_value = static_cast<const TpgIntProp &>(source).m_value;
}

void TpgIntProp::ReadValue(TpgStorage &storage)
{
    m_value = storage.ReadInt();
}

void TpgIntProp::WriteValue(TpgStorage &storage)
{
    storage.WriteInt(m_value);
}

} // namespace studio
