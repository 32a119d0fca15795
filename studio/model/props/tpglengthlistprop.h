// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgprop.h"
#include "studio/model/props/tpglengthitem.h"

#include <vector>

namespace studio {

// A list of lengths (dash lengths, text positions); empty initially, no text form.
// File: Int count n, then n pairs of Float value and Int unit.
class TpgLengthListProp : public TpgStoredProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgStoredProp::TpgStoredProp;

    const std::vector<TpgLengthItem> &Items() const { return m_items; }
    int32_t Count() const { return int32_t(m_items.size()); }
    // The item at the index, null outside 0 .. Count() - 1.
    const TpgLengthItem *GetItem(int32_t index) const;
    // Appends to the element's own list, always with notices.
    void Add(TpgElement *element, uint8_t unit, double value);
    // Replaces the item's value where the list lives, with notices for the element when it
    // differs. No own copy is made: changing an item of an inherited or default list changes
    // that shared list. Nothing for an index outside the list.
    void SetItemValue(TpgElement *element, int32_t index, double value);
    virtual TpgLengthDirection Direction() const { return ldNone; }

    // From any length list, whatever its direction.
    void CopyValue(const TpgProp &source) override;
    void ReadValue(TpgStorage &storage) override;
    void WriteValue(TpgStorage &storage) override;

    bool SameValue(const TpgLengthListProp &other) const { return m_items == other.m_items; }

private:
    std::vector<TpgLengthItem> m_items;
};

} // namespace studio
