// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgstyleable.h"

#include "studio/model/core/tpgcoreids.h"
#include "studio/model/core/tpgpropinfo.h"
#include "studio/model/core/tpgrefprop.h"
#include "studio/model/core/tpgstringprop.h"

namespace studio {

// Lets an element take a property value from another element it refers to. The targets come from
// its own reference properties, and the search goes on in them through FindProp, which is also
// handed the owner argument to fill in.
const TpgElementClass TpgStyleable::StaticClass
    = { "TpgStyleable", &TpgElement::StaticClass, &CreateElementOf<TpgStyleable> };

namespace {

TpgElement *OwnTarget(const TpgPropList &props, int32_t id)
{
    const auto *ref = dynamic_cast<const TpgRefProp *>(props.Find(id));
    return ref ? ref->GetTarget() : nullptr;
}

} // namespace

TpgProp *TpgStyleable::FindStyledProp(int32_t id, const TpgPropInfo *info, TpgElement *&owner)
{
    TpgElement *style = OwnTarget(OwnProps(), TpgPropId::Style);
    TpgElement *clone = OwnTarget(OwnProps(), TpgPropId::Clone);
    if (style) {
        if (TpgProp *prop = style->FindProp(id, info, owner))
            return prop;
    }
    // The clone is asked only when its class fits the property's owner class; a style is asked
    // without that test. With a clone set, info must not be null.
    if (clone && clone->Class().InheritsFrom(info->ownerClass)) {
        if (TpgProp *prop = clone->FindProp(id, info, owner))
            return prop;
    }
    return nullptr;
}

TpgStringProp *TpgStyleable::GetName()
{
    return static_cast<TpgStringProp *>(GetProp(TpgPropId::Name));
}

} // namespace studio
