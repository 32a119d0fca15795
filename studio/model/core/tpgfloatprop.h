// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgprop.h"

namespace studio {

// A double; text form general with 15 significant digits and a '.' decimal point whatever
// the user's locale, unparsable text gives 0. File: one Float.
class TpgFloatProp : public TpgStoredProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgStoredProp::TpgStoredProp;

    double GetValue() const { return m_value; }
    void SetValue(double value);

    std::string GetAsText() const override;
    void SetAsText(const std::string &text) override;
    void CopyValue(const TpgProp &source) override;
    void ReadValue(TpgStorage &storage) override;
    void WriteValue(TpgStorage &storage) override;

private:
    double m_value = 0.0;
};

} // namespace studio
