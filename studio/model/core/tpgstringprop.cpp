// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgstringprop.h"

namespace studio {

// Supplies the class record and text form of string properties; text passes through without
// conversion or checks, and setting it goes through SetValue.
const TpgPropClass TpgStringProp::StaticClass
    = { "TpgStringProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgStringProp> };

std::string TpgStringProp::GetAsText() const
{
    return m_value;
}

void TpgStringProp::SetAsText(TpgElement *element, const std::string &text)
{
    SetValue(element, text);
}

} // namespace studio
