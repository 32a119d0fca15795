// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgfloatprop.h"
#include "studio/model/props/tpglengthunit.h"

namespace studio {

// A float value with a unit. The text form is the value alone; the unit is not part of it.
// File: Float value, Int unit.
class TpgLengthProp : public TpgFloatProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgFloatProp::TpgFloatProp;

    uint8_t GetUnit() const { return m_unit; }
    void SetUnit(TpgElement *element, uint8_t unit);
    virtual TpgLengthDirection Direction() const { return ldNone; }

    // The value from any float property; the unit too when the source is a length.
    void CopyValue(const TpgProp &source) override;
    void ReadValue(TpgStorage &storage) override;
    void WriteValue(TpgStorage &storage) override;

    bool SameValue(const TpgLengthProp &other) const;

private:
    uint8_t m_unit = luNone;
};

} // namespace studio
