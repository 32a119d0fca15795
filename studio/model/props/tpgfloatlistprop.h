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
    int32_t Count() const { return int32_t(m_values.size()); }
    // The value at the index, null outside 0 .. Count() - 1.
    const double *GetItem(int32_t index) const;
    // Appends to the element's own list, always with notices.
    void Add(TpgElement *element, double value);
    // Replaces the value where the list lives, with notices for the element when it differs.
    // No own copy is made: changing an item of an inherited or default list changes that
    // shared list. Nothing for an index outside the list.
    void SetItemValue(TpgElement *element, int32_t index, double value);

    void CopyValue(const TpgProp &source) override;
    void ReadValue(TpgStorage &storage) override;
    void WriteValue(TpgStorage &storage) override;

    bool SameValue(const TpgFloatListProp &other) const { return m_values == other.m_values; }

private:
    std::vector<double> m_values;
};

} // namespace studio
