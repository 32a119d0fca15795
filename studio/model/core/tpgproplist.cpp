// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgproplist.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgprop.h"

namespace studio {

// Holds property objects in a vector kept in ascending id order, which both kinds of search depend
// on. Add and AddReplacing get their slot from InsertPosition, so ids stay unique and sorted,
// while Find and Take go through IndexOf. Objects leave the vector before the list destroys them,
// so a destructor that calls back finds a consistent list.
TpgPropList::TpgPropList() = default;

TpgPropList::~TpgPropList()
{
    Clear();
}

TpgProp *TpgPropList::Find(int32_t id) const
{
    const int32_t index = IndexOf(id);
    return index < 0 ? nullptr : m_items[size_t(index)].get();
}

int32_t TpgPropList::IndexOf(int32_t id) const
{
    // The range check is unsigned, so negative ids take the binary search.
    if (uint32_t(id) <= 4) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            const int32_t itemId = m_items[i]->Id();
            if (itemId == id)
                return int32_t(i);
            // In sorted order a larger id proves absence: with ids 1, 3 and 7, looking for 2 stops
            // at 3.
            if (itemId > id)
                break;
        }
        return -1;
    }
    bool found = false;
    const int32_t index = InsertPosition(id, found);
    return found ? index : -1;
}

int32_t TpgPropList::InsertPosition(int32_t id, bool &found) const
{
    size_t low = 0;
    size_t high = m_items.size();
    while (low < high) {
        // Narrows to the first id not below the wanted one. With ids 1, 3 and 7, id 5 moves low to
        // 2, then high to 2, giving index 2 with found false.
        const size_t mid = low + (high - low) / 2;
        if (m_items[mid]->Id() < id)
            low = mid + 1;
        else
            high = mid;
    }
    found = low < m_items.size() && m_items[low]->Id() == id;
    return int32_t(low);
}

void TpgPropList::Insert(int32_t index, std::unique_ptr<TpgProp> prop)
{
    // Elements carry a handful of own values: one allocation instead of growing 1, 2, 4, 8.
    if (m_items.capacity() == 0)
        m_items.reserve(FirstCapacity);
    m_items.insert(m_items.begin() + index, std::move(prop));
}

void TpgPropList::Add(std::unique_ptr<TpgProp> prop)
{
    bool found = false;
    const int32_t index = InsertPosition(prop->Id(), found);
    // The throw leaves the list as it was, and the refused object is freed with the parameter.
    if (found)
        throw TpgError("Adding non-unique object to list is not allowed");
    Insert(index, std::move(prop));
}

void TpgPropList::AddReplacing(std::unique_ptr<TpgProp> prop)
{
    bool found = false;
    const int32_t index = InsertPosition(prop->Id(), found);
    if (found) {
        // Swap first, free after: the old object's destructor may come back to this list.
        std::unique_ptr<TpgProp> old = std::move(m_items[size_t(index)]);
        m_items[size_t(index)] = std::move(prop);
        return;
    }
    Insert(index, std::move(prop));
}

std::unique_ptr<TpgProp> TpgPropList::Take(int32_t id)
{
    const int32_t index = IndexOf(id);
    if (index < 0)
        return nullptr;
    std::unique_ptr<TpgProp> prop = std::move(m_items[size_t(index)]);
    // Closes the slot the move emptied; searches dereference each slot they visit and would hit a
    // null pointer.
    m_items.erase(m_items.begin() + index);
    return prop;
}

void TpgPropList::Clear()
{
    std::vector<std::unique_ptr<TpgProp>> items;
    items.swap(m_items);
    items.clear();
}

} // namespace studio
