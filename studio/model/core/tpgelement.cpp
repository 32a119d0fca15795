// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgelement.h"

#include "studio/model/core/tpgcontainer.h"
#include "studio/model/core/tpgcoreids.h"
#include "studio/model/core/tpgelementlistprop.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgregistry.h"

#include <algorithm>
#include <vector>

namespace studio {

// Implements the scene node: it joins a container and a parent, resolves property values and tells
// the container about child list changes. A lookup runs from GetProp through FindProp to
// FindPropInChain, which calls FindProp again on the parent; a thread-wide chain of the elements
// being visited ends loops. Attaching numbers the element before the parent lists it, and
// destruction undoes the links before the values go. Handles let references notice a freed target,
// and ReleaseUse empties a resource once its count falls to zero.
const TpgElementClass TpgElement::StaticClass
    = { "TpgElement", nullptr, &CreateElementOf<TpgElement> };
const TpgElementClass TpgRefElement::StaticClass
    = { "TpgRefElement", &TpgElement::StaticClass, &CreateElementOf<TpgRefElement> };

namespace {

// The elements of the lookup under way on this thread, outermost first. A style, clone
// source or parent already on it closes a loop (a style whose style is itself, a clone chain
// that comes back): that link is taken as absent. The depth bound keeps a long chain from
// exhausting the stack.
constexpr size_t MaxLookupDepth = 1024;
thread_local std::vector<const TpgElement *> lookupChain;

// Keeps one element on the chain for the length of a scope, so it comes off again even when the
// lookup raises an error. A copy would pop twice, hence the deleted copy operations.
class LookupFrame
{
public:
    explicit LookupFrame(const TpgElement *element) { lookupChain.push_back(element); }
    ~LookupFrame() { lookupChain.pop_back(); }
    LookupFrame(const LookupFrame &) = delete;
    LookupFrame &operator=(const LookupFrame &) = delete;
};

// At the depth bound the link counts as absent too: with 1024 elements on the chain, the next one
// is refused even if it is new.
bool ClosesLoop(const TpgElement *element)
{
    return lookupChain.size() >= MaxLookupDepth
        || std::find(lookupChain.begin(), lookupChain.end(), element) != lookupChain.end();
}

} // namespace

TpgElement::TpgElement(TpgContainer *container, TpgElement *parent)
{
    Attach(container, parent);
}

TpgElement::~TpgElement()
{
    // The handle goes null first, so references that let go during the steps below no longer reach
    // this element.
    if (m_handle)
        *m_handle = nullptr;
    // Needs the child list, the id and the container, so it comes before the steps that give them
    // up.
    DetachChildren();
    if (m_parent)
        m_parent->RemoveChild(this);
    if (m_container)
        m_container->RemoveElement(this);
    m_props.Clear();
}

void TpgElement::Attach(TpgContainer *container, TpgElement *parent)
{
    // Refused before anything changes, so a failed construction leaves nothing behind.
    if (parent && !parent->MayHaveChildren())
        throw TpgError("Sub-elements not allowed in this element");
    m_container = container;
    m_parent = parent;
    if (container) {
        try {
            // Comes before AddChild because the parent's notices carry the id given here.
            container->AddElement(this);
        } catch (...) {
            // Not taken in: the destructor must not reach the parent or the container.
            m_container = nullptr;
            m_parent = nullptr;
            throw;
        }
    }
    if (parent) {
        try {
            parent->AddChild(this);
        } catch (...) {
            // Both links are undone here, so the destructor of the failed element does not try to
            // remove it a second time.
            m_parent = nullptr;
            if (container) {
                container->RemoveElement(this);
                m_container = nullptr;
            }
            throw;
        }
    }
}

// Takes children from the end, so no remaining entry has to shift. Each child loses its parent
// pointer before the second notice, so a listener then sees it as top-level.
void TpgElement::DetachChildren()
{
    if (!m_mayHaveChildren)
        return;
    auto *listProp = static_cast<TpgElementListProp *>(m_props.Find(TpgPropId::Elements));
    if (!listProp)
        return;
    TpgElementList &list = listProp->List();
    while (list.Count() > 0) {
        TpgElement *child = list.At(list.Count() - 1);
        const int32_t childId = child->Id();
        // Called by qualified name because this runs in the destructor, when overrides of derived
        // classes are no longer available.
        TpgElement::Changing(childId, TpgChangeKind::ElementListRemove);
        list.RemoveAt(list.Count() - 1);
        child->m_parent = nullptr;
        TpgElement::Changed(childId, TpgChangeKind::ElementListRemove);
    }
}

// The unique_ptr frees the element if Attach or AfterCreate raises; after that the container owns
// it. With no parent there is no container either, and the caller keeps ownership.
TpgElement *TpgElement::CreateWithParent(const TpgElementClass &elementClass, TpgElement *parent)
{
    std::unique_ptr<TpgElement> element(elementClass.create());
    element->Attach(parent ? parent->Container() : nullptr, parent);
    element->AfterCreate();
    return element.release();
}

TpgElement *TpgElement::CreateCopy(const TpgElementClass &elementClass, TpgElement *source,
                                   TpgElement *parent)
{
    // A descendant class has every property the source's class has, so the copied values fit it.
    if (!source || !elementClass.InheritsFrom(&source->Class()))
        throw TpgError("Wrong class for copy operation");
    std::unique_ptr<TpgElement> copy(elementClass.create());
    copy->Attach(source->Container(), parent);
    // Values the constructor may have set are dropped, leaving only what comes from the source.
    copy->m_props.Clear();
    const TpgPropList &props = source->OwnProps();
    for (int32_t i = 0; i < props.Count(); ++i) {
        const TpgProp *prop = props.At(i);
        // Created through the value's real class, so a derived property type is kept.
        std::unique_ptr<TpgProp> value(prop->Class().create(prop->Id()));
        value->CopyValue(*prop);
        copy->m_props.Add(std::move(value));
    }
    return copy.release();
}

// Setting the same parent again keeps the place in the child list; a new parent gets the element
// at the end. m_parent changes between the two calls, so the removal notices still see the old
// parent and the add notices the new one.
void TpgElement::SetParent(TpgElement *parent)
{
    if (parent == m_parent)
        return;
    // Refused before the old parent lets go, so a refused move changes nothing.
    if (parent && !parent->MayHaveChildren())
        throw TpgError("Sub-elements not allowed in this element");
    if (m_parent)
        m_parent->RemoveChild(this);
    m_parent = parent;
    if (parent)
        parent->AddChild(this);
}

TpgProp *TpgElement::GetProp(int32_t id)
{
    const TpgPropInfo *info = nullptr;
    TpgElement *owner = nullptr;
    if (TpgProp *prop = FindProp(id, info, owner))
        return prop;
    if (!m_container)
        return nullptr;
    // Still null when FindProp refused this element because it is already on the chain, before any
    // info was looked up.
    if (!info)
        info = FindPropInfo(id);
    if (!info)
        throw TpgError("Unknown property type with id " + std::to_string(id));
    TpgElement &defaults = m_container->Defaults();
    // A refusing style skips the defaults step, so the default may already be there.
    TpgProp *prop = defaults.OwnProps().Find(id);
    if (!prop) {
        std::unique_ptr<TpgProp> created = info->CreateProp();
        prop = created.get();
        defaults.OwnProps().Add(std::move(created));
    }
    return prop;
}

// On a null result owner is left as it was, so read it only when an object is returned.
TpgProp *TpgElement::FindProp(int32_t id, const TpgPropInfo *&info, TpgElement *&owner)
{
    if (ClosesLoop(this))
        return nullptr;
    LookupFrame frame(this);
    return FindPropInChain(id, info, owner);
}

TpgProp *TpgElement::FindPropInChain(int32_t id, const TpgPropInfo *&info, TpgElement *&owner)
{
    // An own value wins without any class check; info may then still be null on return.
    if (TpgProp *own = m_props.Find(id)) {
        owner = this;
        return own;
    }
    if (!info) {
        info = FindPropInfo(id);
        if (!info)
            throw TpgError("Unknown property type with id " + std::to_string(id));
    }
    // A false answer ends the search for this element, defaults included.
    if (!AcceptsProp(*info))
        return nullptr;
    if (TpgProp *styled = FindStyledProp(id, info, owner))
        return styled;
    // The class test keeps a parent that lacks the property from raising an error in AcceptsProp.
    // The parent is asked through FindProp, so its own style and its defaults count as well.
    if (info->Has(TpgPropFlag::Inherited) && m_parent
        && m_parent->Class().InheritsFrom(info->ownerClass)) {
        if (TpgProp *inherited = m_parent->FindProp(id, info, owner))
            return inherited;
    }
    if (m_container) {
        TpgElement &defaults = m_container->Defaults();
        if (TpgProp *prop = defaults.OwnProps().Find(id)) {
            owner = &defaults;
            return prop;
        }
    }
    return nullptr;
}

// The base class has no style or clone source; overrides supply that step of the lookup.
TpgProp *TpgElement::FindStyledProp(int32_t, const TpgPropInfo *, TpgElement *&)
{
    return nullptr;
}

// Raises instead of returning false; an override can return false to be skipped quietly.
bool TpgElement::AcceptsProp(const TpgPropInfo &info)
{
    if (Class().InheritsFrom(info.ownerClass))
        return true;
    throw TpgError(std::string("No such property for class ") + Class().name);
}

// ChildList comes first, so a refusal is raised before any notice goes out. The child's parent
// pointer is left to the caller.
void TpgElement::AddChild(TpgElement *child)
{
    TpgElementList &list = ChildList();
    Changing(child->Id(), TpgChangeKind::ElementListAdd);
    list.Add(child);
    Changed(child->Id(), TpgChangeKind::ElementListAdd);
}

void TpgElement::RemoveChild(TpgElement *child)
{
    TpgElementList &list = ChildList();
    Changing(child->Id(), TpgChangeKind::ElementListRemove);
    const int32_t index = list.IndexOf(child);
    if (index >= 0)
        list.RemoveAt(index);
    Changed(child->Id(), TpgChangeKind::ElementListRemove);
}

void TpgElement::Changing(int32_t argumentId, TpgChangeKind kind)
{
    if (m_container)
        m_container->BeforeChange(m_id, argumentId, kind);
}

void TpgElement::Changed(int32_t argumentId, TpgChangeKind kind)
{
    if (m_container)
        m_container->AfterChange(m_id, argumentId, kind);
}

// Reads without creating the list, so counting the children of a leaf adds no property to it.
const TpgElementList *TpgElement::ExistingChildList() const
{
    if (!m_mayHaveChildren)
        return nullptr;
    const auto *listProp
        = static_cast<const TpgElementListProp *>(m_props.Find(TpgPropId::Elements));
    return listProp ? &listProp->List() : nullptr;
}

int32_t TpgElement::ChildCount() const
{
    const TpgElementList *list = ExistingChildList();
    return list ? list->Count() : 0;
}

// Unlike ChildCount, raises an error when the element may not have children.
TpgElement *TpgElement::GetChild(int32_t index)
{
    TpgElementList &list = ChildList();
    return index >= 0 && index < list.Count() ? list.At(index) : nullptr;
}

void TpgElement::ClearProps()
{
    // The child list is kept apart while the values go, then put back.
    std::unique_ptr<TpgProp> childList = m_props.Take(TpgPropId::Elements);
    m_props.Clear();
    if (childList)
        m_props.Add(std::move(childList));
}

TpgElementList &TpgElement::ChildList()
{
    if (!m_mayHaveChildren)
        throw TpgError("Sub-elements not allowed in this element");
    auto *listProp = static_cast<TpgElementListProp *>(m_props.Find(TpgPropId::Elements));
    if (!listProp) {
        auto created = std::make_unique<TpgElementListProp>(TpgPropId::Elements);
        listProp = created.get();
        m_props.Add(std::move(created));
    }
    return listProp->List();
}

// Returns 0 also without a parent, so 0 alone does not prove a first child; -1 means the parent
// does not list it.
int32_t TpgElement::GetIndex() const
{
    const TpgElementList *list = m_parent ? m_parent->ExistingChildList() : nullptr;
    if (!list || list->Count() == 0)
        return 0;
    return list->IndexOf(this);
}

// Exchanges rather than shifts: in A, B, C, moving A to 2 gives C, B, A. A negative index passes
// the test here and is refused by Exchange.
void TpgElement::SetIndex(int32_t index)
{
    const int32_t current = GetIndex();
    if (index == current)
        return;
    if (!m_parent || index >= m_parent->ChildCount())
        throw TpgError("Illegal element index");
    m_parent->ChildList().Exchange(current, index);
}

// Made on first request and then shared by all callers, so the destructor has a single pointer to
// reset.
std::shared_ptr<TpgElement *> TpgElement::Handle()
{
    if (!m_handle)
        m_handle = std::make_shared<TpgElement *>(this);
    return m_handle;
}

void TpgRefElement::ReleaseUse()
{
    --m_useCount;
    if (m_useCount > 0)
        return;
    // Clearing frees counted references, which release their targets in turn. A release met
    // while clearing is queued and cleared by the outermost one, so a long chain of resources
    // (a crafted file can hold one) costs a queue entry each rather than stack.
    thread_local std::vector<std::shared_ptr<TpgElement *>> pending;
    thread_local bool clearing = false;
    // Queued as a handle, so an element freed while it waits reads null and is skipped. If A
    // refers to B and B to C, clearing A queues B, and clearing B queues C.
    pending.push_back(Handle());
    if (clearing)
        return;
    clearing = true;
    try {
        while (!pending.empty()) {
            // Taken off the queue before clearing, because ClearProps can push new entries.
            const std::shared_ptr<TpgElement *> handle = std::move(pending.back());
            pending.pop_back();
            if (TpgElement *element = *handle)
                element->ClearProps();
        }
    } catch (...) {
        // Without this reset, every later release on this thread would only queue and never clear.
        pending.clear();
        clearing = false;
        throw;
    }
    clearing = false;
}

} // namespace studio
