// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace studio {

class TpgElement;

// A list of elements, either sorted by id (the container's list of every element; binary
// search, unique insertion) or in insertion order (a child list, which is the drawing order;
// linear search). The list never frees its elements: the container that owns them does.
class TpgElementList
{
public:
    explicit TpgElementList(bool sorted);

    bool Sorted() const { return m_sorted; }
    int32_t Count() const { return int32_t(m_items.size()); }
    TpgElement *At(int32_t index) const { return m_items[size_t(index)]; }
    TpgElement *Find(int32_t id) const;
    int32_t IndexOf(int32_t id) const; // -1 when absent
    int32_t IndexOf(const TpgElement *element) const;

    // Sorted: inserts by id, raising "Adding non-unique object to list is not allowed" when
    // the id is present. Unsorted: appends.
    void Add(TpgElement *element);
    // Sorted only: puts the element in the place of one with its id and returns that one
    // (the caller frees it), or null.
    TpgElement *AddReplacing(TpgElement *element);
    bool Remove(const TpgElement *element);
    void RemoveAt(int32_t index);
    // Raises "List index out of bounds (%d)" for an index outside the list.
    void Exchange(int32_t index1, int32_t index2);
    void Clear() { m_items.clear(); }

    std::vector<TpgElement *>::const_iterator begin() const { return m_items.begin(); }
    std::vector<TpgElement *>::const_iterator end() const { return m_items.end(); }

private:
    int32_t SortedPosition(int32_t id, bool &found) const;

    bool m_sorted;
    std::vector<TpgElement *> m_items;
};

} // namespace studio
