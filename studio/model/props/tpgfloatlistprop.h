// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgprop.h"

#include <vector>

namespace studio {

// A list of plain numbers (a polyline's points); empty initially, no text form.
// File: Int count n, then n Floats.
class TpgFloatListProp : public TpgStoredProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgStoredProp::TpgStoredProp;

    const std::vector<double> &Values() const { return m_values; }
    // Appends to the element's own list, always with notices.
    void Add(TpgElement *element, double value);

    void CopyValue(const TpgProp &source) override;
    void ReadValue(TpgStorage &storage) override;
    void WriteValue(TpgStorage &storage) override;

    bool SameValue(const TpgFloatListProp &other) const { return m_values == other.m_values; }

private:
    std::vector<double> m_values;
};

} // namespace studio
