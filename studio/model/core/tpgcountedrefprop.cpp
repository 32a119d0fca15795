// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgcountedrefprop.h"

#include "studio/model/core/tpgelement.h"

namespace studio {

const TpgPropClass TpgCountedRefProp::StaticClass
    = { "TpgCountedRefProp", &TpgRefProp::StaticClass, &CreatePropOf<TpgCountedRefProp> };

TpgCountedRefProp::~TpgCountedRefProp()
{
    AssignTarget(nullptr);
}

void TpgCountedRefProp::AssignTarget(TpgElement *element)
{
    auto *target = dynamic_cast<TpgRefElement *>(element);
    if (target == GetTarget())
        return;
    // The handle reads null once the old target is freed, so a freed target is never
    // released and an element that reuses its id is never mistaken for it.
    auto *old = static_cast<TpgRefElement *>(GetTarget());
    m_target = target ? target->Handle() : nullptr;
    m_targetId = target ? target->Id() : 0;
    if (target)
        target->AddUse();
    if (old)
        old->ReleaseUse();
}

} // namespace studio
