// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgstringprop.h"

#include "studio/model/core/tpgstorage.h"

namespace studio {

const TpgPropClass TpgStringProp::StaticClass
    = { "TpgStringProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgStringProp> };

void TpgStringProp::SetValue(const std::string &value)
{
    const Context context = GetContext();
    if (value == m_value && !context.inherited)
        return;
    Changing(context.element);
    WritableAs<TpgStringProp>(context.element)->m_value = value;
    Changed(context.element);
}

std::string TpgStringProp::GetAsText() const
{
    return m_value;
}

void TpgStringProp::SetAsText(const std::string &text)
{
    SetValue(text);
}

void TpgStringProp::CopyValue(const TpgProp &source)
{
    if (source.Class().InheritsFrom(&TpgStringProp::StaticClass))
        m_value = static_cast<const TpgStringProp &>(source).m_value;
}

void TpgStringProp::ReadValue(TpgStorage &storage)
{
    m_value = storage.ReadString();
}

void TpgStringProp::WriteValue(TpgStorage &storage)
{
    storage.WriteString(m_value);
}

} // namespace studio
