// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgchangekind.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace studio {

class TpgElement;
struct TpgElementClass;
class TpgScene;
class TpgSyncList;

// One element's entry in a sync list; users derive to carry their per-element data.
class TpgSyncItem
{
public:
    TpgSyncItem(TpgSyncList *list, int32_t elementId);
    virtual ~TpgSyncItem();
    TpgSyncItem(const TpgSyncItem &) = delete;
    TpgSyncItem &operator=(const TpgSyncItem &) = delete;

    TpgSyncList *List() const { return m_list; }
    int32_t ElementId() const { return m_elementId; }
    // The list's element of this id, or null.
    TpgElement *Element() const;

    // The element changed: refresh the item's data. Nothing here.
    virtual void Changed() { }
    // Whether the item is still wanted (a refresh with option bit 2 drops it otherwise).
    virtual bool IsValid() const { return false; }

private:
    TpgSyncList *m_list;
    int32_t m_elementId;
};

// One item per element of a scene (of a chosen class), sorted by element id and kept in step
// with the scene's change notices.
class TpgSyncList
{
public:
    using ItemFactory = std::function<std::unique_ptr<TpgSyncItem>(TpgSyncList *, int32_t)>;

    enum Option : uint8_t {
        RefreshChildren = 1, // refreshing an item refreshes its element's children's items
        DropInvalidChildren = 2, // ...and removes those whose IsValid is false
        FollowBefore = 4, // follow the scene's before-change notices
        FollowAfter = 8, // follow its after-change notices
    };

    explicit TpgSyncList(uint8_t options = FollowAfter);
    virtual ~TpgSyncList();
    TpgSyncList(const TpgSyncList &) = delete;
    TpgSyncList &operator=(const TpgSyncList &) = delete;

    uint8_t Options() const { return m_options; }
    // Takes effect at the next SetContainer.
    void SetOptions(uint8_t options) { m_options = options; }
    // Both rebuild every item when they change the class (null factory: plain items).
    void SetItemFactory(ItemFactory factory);
    const TpgElementClass *ElementClass() const { return m_elementClass; }
    void SetElementClass(const TpgElementClass *elementClass);

    TpgScene *Container() const { return m_container; }
    void SetContainer(TpgScene *container);

    int Count() const { return int(m_items.size()); }
    TpgSyncItem *Items(int index) const { return m_items.at(size_t(index)).get(); }
    TpgSyncItem *Find(int32_t id) const;
    bool Search(int32_t id, int &index) const;
    TpgElement *ElementOf(int32_t id) const;
    TpgSyncItem *AddElement(int32_t id);
    void RemoveElement(int32_t id);
    void Refresh(int32_t id);
    virtual void Rebuild();
    // The items of the element's children in child order, made where missing; empty when the
    // element is gone.
    std::vector<TpgSyncItem *> Children(const TpgSyncItem *item);

    void Notify(TpgScene *sender, int32_t elementId, int32_t argumentId, TpgChangeKind kind);

private:
    std::vector<std::unique_ptr<TpgSyncItem>> m_items;
    ItemFactory m_factory;
    const TpgElementClass *m_elementClass;
    TpgScene *m_container = nullptr;
    uint8_t m_options;
};

} // namespace studio
