// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgstringprop.h"

#include <cstddef>

namespace studio {

// Arbitrary bytes (a picture's data), held and stored as a string.
class TpgBinaryProp : public TpgStringProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgStringProp::TpgStringProp;

    const std::string &Data() const { return m_value; }
    // Always notifies and writes, even when the bytes are the same.
    void SetData(TpgElement *element, const void *buffer, size_t size);
};

} // namespace studio
