// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>
#include <vector>

namespace studio {

// A growable list of numbers, as the stroker and the selection frames collect them (dash
// lengths, flattened coordinates).
class TpgFloatList
{
public:
    void Add(double value) { m_items.push_back(value); }
    int32_t Count() const { return int32_t(m_items.size()); }
    // The caller keeps index within 0 .. Count() - 1.
    double Items(int32_t index) const { return m_items[size_t(index)]; }

private:
    std::vector<double> m_items;
};

} // namespace studio
