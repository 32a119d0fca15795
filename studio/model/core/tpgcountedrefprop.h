// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgrefprop.h"

namespace studio {

class TpgRefElement;

// A reference that holds one use of its target (a TpgRefElement): the target loses its own
// values when its last use goes. Destroying the reference releases its use.
class TpgCountedRefProp : public TpgRefProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgRefProp::TpgRefProp;
    ~TpgCountedRefProp() override;

    // The id the target had when it was assigned (0 for none).
    int32_t TargetId() const { return m_targetId; }
    // Releases the current target (when it still exists) and adds a use to the new one. A
    // target that is not a TpgRefElement is taken as none.
    void AssignTarget(TpgElement *element) override;

private:
    int32_t m_targetId = 0;
};

} // namespace studio
