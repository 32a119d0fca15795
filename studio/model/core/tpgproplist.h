// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace studio {

class TpgProp;

// The property objects of one element, sorted by id (plain integer order) and owned.
// Add refuses an id that is present ("Adding non-unique object to list is not allowed");
// AddReplacing frees the present object first.
class TpgPropList
{
public:
    TpgPropList();
    ~TpgPropList();
    TpgPropList(const TpgPropList &) = delete;
    TpgPropList &operator=(const TpgPropList &) = delete;

    int32_t Count() const { return int32_t(m_items.size()); }
    TpgProp *At(int32_t index) const { return m_items[size_t(index)].get(); }
    // Ids 0 to 4, the common first properties, by a short scan; the rest by binary search.
    TpgProp *Find(int32_t id) const;
    int32_t IndexOf(int32_t id) const; // -1 when absent

    void Add(std::unique_ptr<TpgProp> prop);
    void AddReplacing(std::unique_ptr<TpgProp> prop);
    // Takes the object out without freeing it; null when absent.
    std::unique_ptr<TpgProp> Take(int32_t id);
    // Frees every object. The list is emptied before the objects go, so whatever their
    // destructors do (a counted reference releasing its target) never sees a half-freed list.
    void Clear();

private:
    static constexpr size_t FirstCapacity = 8;

    int32_t InsertPosition(int32_t id, bool &found) const;
    void Insert(int32_t index, std::unique_ptr<TpgProp> prop);

    std::vector<std::unique_ptr<TpgProp>> m_items;
};

} // namespace studio
