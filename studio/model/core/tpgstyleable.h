// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgelement.h"

namespace studio {

class TpgStringProp;

// The base of every drawable element: before its parent, it looks for a value in its style
// element (own property 3), then in its clone source (own property 2) when the source is of
// the property's owner class.
class TpgStyleable : public TpgElement
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgElement::TpgElement;

    TpgProp *FindStyledProp(int32_t id, const TpgPropInfo *info, TpgElement *&owner) override;
    // The "Name" property.
    TpgStringProp *GetName();
};

} // namespace studio
