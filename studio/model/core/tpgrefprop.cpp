// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgrefprop.h"

#include "studio/model/core/tpgelement.h"
#include "studio/model/core/tpgstorage.h"
#include "studio/model/core/tpgstoredcontainer.h"

namespace studio {

const TpgPropClass TpgRefProp::StaticClass
    = { "TpgRefProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgRefProp> };

TpgContainer *TpgRefProp::TargetContainer() const
{
    TpgElement *target = GetTarget();
    return target ? target->Container() : nullptr;
}

void TpgRefProp::SetTarget(TpgElement *element, TpgElement *target)
{
    const Context context = ChangeContext(element);
    if (target == GetTarget() && !context.inherited)
        return;
    Changing(context.element);
    static_cast<TpgRefProp *>(Writable(context.element))->AssignTarget(target);
    Changed(context.element);
}

void TpgRefProp::AssignTarget(TpgElement *element)
{
    m_target = element ? element->Handle() : nullptr;
}

void TpgRefProp::CopyValue(const TpgProp &source)
{
    if (source.Class().InheritsFrom(&TpgRefProp::StaticClass))
        AssignTarget(static_cast<const TpgRefProp &>(source).GetTarget());
}

void TpgRefProp::ReadValue(TpgStorage &storage)
{
    m_loadedId = storage.ReadInt();
    m_loadedContainer = storage.ReadInt();
}

void TpgRefProp::WriteValue(TpgStorage &storage)
{
    int32_t id = 0;
    int32_t number = 0;
    if (TpgElement *target = GetTarget()) {
        TpgContainer *container = target->Container();
        if (container && container == storage.Scene()) {
            id = target->Id();
        } else if (auto *stored = dynamic_cast<TpgStoredContainer *>(container);
                   stored && stored->Number() != 0) {
            id = target->Id();
            number = stored->Number();
        }
        // Otherwise the target is in no container, or in one whose number reads as this
        // scene: its id would name another element here, so it is written as none.
    }
    storage.WriteInt(id);
    storage.WriteInt(number);
}

void TpgRefProp::ResolveAfterLoad(TpgStorage &storage)
{
    TpgElement *target = nullptr;
    // A reference into another container cannot be resolved against this scene.
    if (m_loadedContainer == 0 && m_loadedId > 0 && storage.Scene())
        target = storage.Scene()->FindElement(m_loadedId);
    m_loadedId = 0;
    m_loadedContainer = 0;
    AssignTarget(target);
}

} // namespace studio
