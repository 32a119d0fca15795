// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgelementlist.h"

#include "studio/model/core/tpgelement.h"
#include "studio/model/core/tpgerror.h"

#include <algorithm>
#include <string>
#include <utility>

namespace studio {

// Keeps element pointers in one vector, either ordered by id or in the order of adding, as chosen
// at construction. Sorted lookups and inserts share SortedPosition, which relies on ids not
// changing while their elements are listed. Elements are only pointed at, so removal frees
// nothing.
TpgElementList::TpgElementList(bool sorted)
    : m_sorted(sorted)
{ }

TpgElement *TpgElementList::Find(int32_t id) const
{
    const int32_t index = IndexOf(id);
    return index < 0 ? nullptr : m_items[size_t(index)];
}

int32_t TpgElementList::IndexOf(int32_t id) const
{
    if (m_sorted) {
        bool found = false;
        const int32_t index = SortedPosition(id, found);
        return found ? index : -1;
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->Id() == id)
            return int32_t(i);
    }
    return -1;
}

// Compares pointers and scans in both modes, so it does not depend on ids.
int32_t TpgElementList::IndexOf(const TpgElement *element) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), element);
    return it == m_items.end() ? -1 : int32_t(it - m_items.begin());
}

// Gives the place of the id, or where it would be inserted. With ids 2, 5, 9: 5 gives 1 and found,
// 6 gives 2 and 10 gives 3, both not found.
int32_t TpgElementList::SortedPosition(int32_t id, bool &found) const
{
    const auto it
        = std::lower_bound(m_items.begin(), m_items.end(), id,
                           [](const TpgElement *e, int32_t key) { return e->Id() < key; });
    found = it != m_items.end() && (*it)->Id() == id;
    return int32_t(it - m_items.begin());
}

void TpgElementList::Add(TpgElement *element)
{
    if (!m_sorted) {
        m_items.push_back(element);
        return;
    }
    // New and loaded elements come in rising id order, so most go at the end.
    if (m_items.empty() || m_items.back()->Id() < element->Id()) {
        m_items.push_back(element);
        return;
    }
    bool found = false;
    const int32_t index = SortedPosition(element->Id(), found);
    if (found)
        throw TpgError("Adding non-unique object to list is not allowed");
    m_items.insert(m_items.begin() + index, element);
}

TpgElement *TpgElementList::AddReplacing(TpgElement *element)
{
    bool found = false;
    const int32_t index = SortedPosition(element->Id(), found);
    if (found)
        return std::exchange(m_items[size_t(index)], element);
    m_items.insert(m_items.begin() + index, element);
    return nullptr;
}

bool TpgElementList::Remove(const TpgElement *element)
{
    const int32_t index = m_sorted ? IndexOf(element->Id()) : IndexOf(element);
    // In a sorted list the id may belong to a different element, which must stay.
    if (index < 0 || m_items[size_t(index)] != element)
        return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

void TpgElementList::RemoveAt(int32_t index)
{
    if (index < 0 || index >= Count())
        throw TpgError("List index out of bounds (" + std::to_string(index) + ")");
    m_items.erase(m_items.begin() + index);
}

void TpgElementList::Exchange(int32_t index1, int32_t index2)
{
    // Both indexes are checked before the swap, so an error leaves the list unchanged. The swap
    // ignores ids and would break the order of a sorted list.
    for (const int32_t index : { index1, index2 }) {
        if (index < 0 || index >= Count())
            throw TpgError("List index out of bounds (" + std::to_string(index) + ")");
    }
    std::swap(m_items[size_t(index1)], m_items[size_t(index2)]);
}

} // namespace studio
