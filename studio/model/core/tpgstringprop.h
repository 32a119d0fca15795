// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgprop.h"

namespace studio {

// A byte string (text is UTF-8); the text form is the string itself. File: one String.
class TpgStringProp : public TpgStoredProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgStoredProp::TpgStoredProp;

    const std::string &GetValue() const { return m_value; }
    void SetValue(const std::string &value);

    std::string GetAsText() const override;
    void SetAsText(const std::string &text) override;
    void CopyValue(const TpgProp &source) override;
    void ReadValue(TpgStorage &storage) override;
    void WriteValue(TpgStorage &storage) override;

protected:
    std::string m_value;
};

} // namespace studio
