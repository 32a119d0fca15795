// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgintprop.h"

#include <charconv>

namespace studio {

// Converts a 32-bit property value to and from decimal text, while storage, notices and copy on
// write come from the scalar base.
const TpgPropClass TpgIntProp::StaticClass
    = { "TpgIntProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgIntProp> };

std::string TpgIntProp::GetAsText() const
{
    return std::to_string(m_value);
}

void TpgIntProp::SetAsText(TpgElement *element, const std::string &text)
{
    int32_t value = 0;
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Parsing may stop early, so "12px" yields 12 but fails the end check and becomes 0, as does
    // an overflowing "3000000000".
    if (result.ec != std::errc() || result.ptr != end)
        value = 0;
    SetValue(element, value);
}

} // namespace studio
