// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgprop.h"

namespace studio {

// A 32-bit integer; text form decimal, unparsable text gives 0. File: one Int.
class TpgIntProp : public TpgStoredProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgStoredProp::TpgStoredProp;

    int32_t GetValue() const { return m_value; }
    void SetValue(int32_t value);

    std::string GetAsText() const override;
    void SetAsText(const std::string &text) override;
    void CopyValue(const TpgProp &source) override;
    void ReadValue(TpgStorage &storage) override;
    void WriteValue(TpgStorage &storage) override;

private:
    int32_t m_value = 0;
};

} // namespace studio
