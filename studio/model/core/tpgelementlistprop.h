// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgelementlist.h"
#include "studio/model/core/tpgprop.h"

namespace studio {

// Holds an element's child list (insertion order = drawing order; the children are not
// owned). Never written: children are written as nested elements, and never copied.
class TpgElementListProp : public TpgProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgProp::TpgProp;

    TpgElementList &List() { return m_list; }
    const TpgElementList &List() const { return m_list; }

private:
    TpgElementList m_list { false };
};

} // namespace studio
