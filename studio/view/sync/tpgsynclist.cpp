// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/sync/tpgsynclist.h"

#include "studio/model/core/tpgelement.h"
#include "studio/model/scene/tpgscene.h"

namespace studio {

// Keeps a sorted array of items, one per scene element of the chosen class, and updates it from
// the scene's change notices. SetContainer registers a listener whose callbacks lead to Notify,
// which adds, removes, refreshes or rebuilds according to the kind of change. Search serves both
// lookup and insertion, and each insertion uses its index, which holds the ids in ascending order
// without duplicates. An item stores an id, not an element pointer, and asks the list for the
// element each time.
TpgSyncItem::TpgSyncItem(TpgSyncList *list, int32_t elementId)
    : m_list(list)
    , m_elementId(elementId)
{}

TpgSyncItem::~TpgSyncItem() = default;

TpgElement *TpgSyncItem::Element() const
{
    return m_list ? m_list->ElementOf(m_elementId) : nullptr;
}

TpgSyncList::TpgSyncList(uint8_t options)
    : m_elementClass(&TpgElement::StaticClass)
    , m_options(options)
{}

TpgSyncList::~TpgSyncList()
{
    // Takes the listener off the scene, as its callbacks capture this. The virtual Rebuild called
    // from a destructor is this class's own version.
    SetContainer(nullptr);
}

void TpgSyncList::SetItemFactory(ItemFactory factory)
{
    m_factory = std::move(factory);
    Rebuild();
}

void TpgSyncList::SetElementClass(const TpgElementClass *elementClass)
{
    if (!elementClass)
        elementClass = &TpgElement::StaticClass;
    if (elementClass == m_elementClass)
        return;
    m_elementClass = elementClass;
    Rebuild();
}

void TpgSyncList::SetContainer(TpgScene *container)
{
    // The same container again is no change, so new options are not picked up that way; going
    // through null registers anew.
    if (container == m_container)
        return;
    if (m_container)
        m_container->Listeners().RemoveListener(this);
    m_container = container;
    // Runs before the null check, so that a null container also empties the list.
    Rebuild();
    if (!m_container)
        return;
    TpgSceneListener *listener = m_container->Listeners().AddListener(this);
    auto notify = [this](TpgScene *sender, int32_t id, int32_t argument, TpgChangeKind kind) {
        Notify(sender, id, argument, kind);
    };
    if (m_options & FollowBefore)
        listener->OnBeforeChange = notify;
    if (m_options & FollowAfter)
        listener->OnAfterChange = notify;
}

// Binary search over the half-open range lo to hi. On a miss, index is where the id belongs: with
// ids 2, 5 and 9, a search for 6 ends with lo at 2, in front of 9.
bool TpgSyncList::Search(int32_t id, int &index) const
{
    size_t lo = 0, hi = m_items.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const int32_t at = m_items[mid]->ElementId();
        if (at < id) {
            lo = mid + 1;
        } else if (at > id) {
            hi = mid;
        } else {
            index = int(mid);
            return true;
        }
    }
    index = int(lo);
    return false;
}

TpgSyncItem *TpgSyncList::Find(int32_t id) const
{
    int index = 0;
    return Search(id, index) ? m_items[size_t(index)].get() : nullptr;
}

TpgElement *TpgSyncList::ElementOf(int32_t id) const
{
    if (!m_container)
        return nullptr;
    TpgElement *element = m_container->FindElement(id);
    return element && element->Class().InheritsFrom(m_elementClass) ? element : nullptr;
}

TpgSyncItem *TpgSyncList::AddElement(int32_t id)
{
    if (!ElementOf(id))
        return nullptr;
    int index = 0;
    // An existing item is returned as it is, so its data survives a repeated add.
    if (Search(id, index))
        return m_items[size_t(index)].get();
    auto item = m_factory ? m_factory(this, id) : std::make_unique<TpgSyncItem>(this, id);
    TpgSyncItem *raw = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    return raw;
}

void TpgSyncList::RemoveElement(int32_t id)
{
    int index = 0;
    if (Search(id, index))
        m_items.erase(m_items.begin() + index);
}

// Tells the item, then walks down through the children when the options ask for it. Children
// without an item are skipped, so a refresh never adds any.
void TpgSyncList::Refresh(int32_t id)
{
    TpgSyncItem *item = Find(id);
    if (!item)
        return;
    item->Changed();
    if (!(m_options & (RefreshChildren | DropInvalidChildren)))
        return;
    TpgElement *element = ElementOf(id);
    if (!element)
        return;
    // Ids first: a removal below must not leave the walk holding a freed item.
    std::vector<int32_t> childIds;
    for (int32_t i = 0; i < element->ChildCount(); ++i) {
        if (TpgElement *child = element->GetChild(i); child && Find(child->Id()))
            childIds.push_back(child->Id());
    }
    for (int32_t childId : childIds) {
        TpgSyncItem *child = Find(childId);
        // Refreshing an earlier child may have removed this one.
        if (!child)
            continue;
        // IsValid is asked before the child's own Changed runs. The base class answers false, so
        // plain items are dropped under this option.
        if ((m_options & DropInvalidChildren) && !child->IsValid())
            RemoveElement(childId);
        else
            Refresh(childId);
    }
}

void TpgSyncList::Rebuild()
{
    // Destroys every item, so pointers obtained earlier from Find or Children end here.
    m_items.clear();
    if (!m_container)
        return;
    const TpgElementList &elements = m_container->Elements();
    for (int32_t i = 0; i < elements.Count(); ++i) {
        TpgElement *element = elements.At(i);
        if (!element || !element->Class().InheritsFrom(m_elementClass))
            continue;
        const int32_t id = element->Id();
        int index = 0;
        if (Search(id, index))
            continue;
        auto item = m_factory ? m_factory(this, id) : std::make_unique<TpgSyncItem>(this, id);
        m_items.insert(m_items.begin() + index, std::move(item));
    }
}

std::vector<TpgSyncItem *> TpgSyncList::Children(const TpgSyncItem *item)
{
    std::vector<TpgSyncItem *> children;
    TpgElement *element = item ? ElementOf(item->ElementId()) : nullptr;
    if (!element)
        return children;
    for (int32_t i = 0; i < element->ChildCount(); ++i) {
        TpgElement *child = element->GetChild(i);
        if (!child)
            continue;
        // Null for a child of another class, which is then left out. An insertion moves only the
        // owning pointers, so the items collected so far stay where they are.
        if (TpgSyncItem *childItem = AddElement(child->Id()))
            children.push_back(childItem);
    }
    return children;
}

void TpgSyncList::Notify(TpgScene *, int32_t elementId, int32_t, TpgChangeKind kind)
{
    switch (kind) {
    case TpgChangeKind::ListClear:
        m_items.clear();
        break;
    case TpgChangeKind::ListUpdate:
        Rebuild();
        break;
    case TpgChangeKind::ElementAdd:
        AddElement(elementId);
        break;
    case TpgChangeKind::ElementRemove:
        RemoveElement(elementId);
        break;
    case TpgChangeKind::ElementListAdd:
    case TpgChangeKind::ElementListRemove:
    case TpgChangeKind::PropAdd:
    case TpgChangeKind::PropRemove:
    case TpgChangeKind::PropUpdate:
        Refresh(elementId);
        break;
    }
}

} // namespace studio
