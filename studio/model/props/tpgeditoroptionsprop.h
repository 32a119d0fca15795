// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgintprop.h"

namespace studio {

// Bits of the editor options set.
enum TpgEditorOption : uint8_t {
    eoBackground = 0x01, // the element belongs to the flattened background picture
};

// An integer whose bits 0 to 5 are a set of editor options; higher bits are dropped when it
// is read as a set. File: one Int.
class TpgEditorOptionsProp : public TpgIntProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgIntProp::TpgIntProp;

    uint8_t GetOptions() const { return uint8_t(GetValue() & 0x3f); }
    void SetOptions(TpgElement *element, uint8_t options) { SetValue(element, options & 0x3f); }
};

} // namespace studio
