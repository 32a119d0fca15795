// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgimageprop.h"

#include "studio/model/core/tpgcontainer.h"
#include "studio/model/core/tpgelement.h"

namespace studio {

const TpgPropClass TpgImageProp::StaticClass
    = { "TpgImageProp", &TpgCountedRefProp::StaticClass, &CreatePropOf<TpgImageProp> };

TpgImageProp::~TpgImageProp()
{
    // Release the use before the owned resource goes, so nothing releases a freed element.
    AssignTarget(nullptr);
}

TpgRefElement *TpgImageProp::GetResource(TpgElement *element, const TpgElementClass &resourceClass)
{
    if (auto *target = dynamic_cast<TpgRefElement *>(GetTarget()))
        return target;
    TpgContainer *container = element ? element->Container() : nullptr;
    std::unique_ptr<TpgElement> owned;
    TpgElement *created = nullptr;
    if (container) {
        created = container->CreateElement(resourceClass);
    } else {
        owned.reset(resourceClass.create());
        created = owned.get();
    }
    // The element's own property object holds the reference (copy on write), so the owned
    // resource goes there too.
    SetTarget(element, created);
    if (owned) {
        auto *holder = this;
        if (element && GetTarget() != created)
            holder = static_cast<TpgImageProp *>(element->OwnProps().Find(Id()));
        holder->m_ownedResource = std::move(owned);
    }
    return dynamic_cast<TpgRefElement *>(created);
}

} // namespace studio
