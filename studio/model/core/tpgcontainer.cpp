// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgcontainer.h"

#include "studio/model/core/tpgcoreids.h"
#include "studio/model/core/tpgelement.h"
#include "studio/model/core/tpgelementlistprop.h"
#include "studio/model/core/tpgerror.h"

#include <limits>
#include <vector>

namespace studio {

TpgContainer::TpgContainer()
    : m_defaults(std::make_unique<TpgElement>(nullptr, nullptr))
{ }

TpgContainer::~TpgContainer()
{
    TpgContainer::Clear();
}

void TpgContainer::BeforeChange(int32_t, int32_t, TpgChangeKind) { }

void TpgContainer::AfterChange(int32_t, int32_t, TpgChangeKind) { }

void TpgContainer::Clear()
{
    std::vector<TpgElement *> elements(m_elements.begin(), m_elements.end());
    m_elements.Clear();
    // Detach everything first, so no destructor reaches a parent, a child or this container.
    for (TpgElement *element : elements) {
        element->m_container = nullptr;
        element->m_parent = nullptr;
        if (auto *list = static_cast<TpgElementListProp *>(element->OwnProps().Find(TpgPropId::Elements)))
            list->List().Clear();
    }
    for (TpgElement *element : elements)
        delete element;
    m_defaults->ClearProps();
    m_lastId = 0;
}

void TpgContainer::AddElement(TpgElement *element)
{
    // A file may carry the highest id there is; counting past it would hand out a negative id,
    // which no file can hold.
    if (m_lastId == std::numeric_limits<int32_t>::max())
        throw TpgError("Too many elements");
    const int32_t id = m_lastId + 1;
    element->m_id = id;
    const int32_t parentId = element->Parent() ? element->Parent()->Id() : 0;
    BeforeChange(id, parentId, TpgChangeKind::ElementAdd);
    if (m_elements.Find(id))
        throw TpgError("Element with duplicate Id added");
    m_elements.Add(element);
    element->m_container = this;
    m_lastId = id;
    AfterChange(id, parentId, TpgChangeKind::ElementAdd);
}

void TpgContainer::RemoveElement(TpgElement *element)
{
    // An element taken out earlier is not taken out again (its id may be someone else's).
    if (m_elements.Find(element->Id()) != element)
        return;
    const int32_t id = element->Id();
    const int32_t parentId = element->Parent() ? element->Parent()->Id() : 0;
    BeforeChange(id, parentId, TpgChangeKind::ElementRemove);
    m_elements.Remove(element);
    if (id == m_lastId)
        --m_lastId;
    // Out of the container it belongs to none: its notices and references no longer name
    // anything here.
    element->m_container = nullptr;
    AfterChange(id, parentId, TpgChangeKind::ElementRemove);
}

TpgElement *TpgContainer::FindElement(int32_t id) const
{
    return id == 0 ? nullptr : m_elements.Find(id);
}

TpgElement *TpgContainer::CreateElement(const TpgElementClass &elementClass)
{
    std::unique_ptr<TpgElement> element(elementClass.create());
    element->Attach(this, nullptr);
    return element.release();
}

void TpgContainer::InsertLoaded(TpgElement *element)
{
    m_elements.Add(element);
    if (m_lastId < element->Id())
        m_lastId = element->Id();
}

} // namespace studio
