// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgprop.h"

#include <memory>

namespace studio {

// A reference to another element (not owned). File: Int target id (0 for none), Int
// container number (0 for the scene being written); resolved once the whole file is read.
//
// The reference holds the target itself, not its id, through a handle that the target
// empties when it is freed: a freed target reads as none, and an element that later gets the
// same id is never taken for it.
class TpgRefProp : public TpgStoredProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgStoredProp::TpgStoredProp;

    TpgElement *GetTarget() const { return m_target ? *m_target : nullptr; }
    // The target's container (null for none).
    TpgContainer *TargetContainer() const;
    // Notifies and writes when the target differs or the value is inherited.
    void SetTarget(TpgElement *element, TpgElement *target);
    // Stores without notices.
    virtual void AssignTarget(TpgElement *element);

    std::string GetAsText() const override { return {}; }
    void CopyValue(const TpgProp &source) override;
    void ReadValue(TpgStorage &storage) override;
    void WriteValue(TpgStorage &storage) override;
    void ResolveAfterLoad(TpgStorage &storage) override;

protected:
    std::shared_ptr<TpgElement *> m_target;
    // What the file said, until ResolveAfterLoad.
    int32_t m_loadedId = 0;
    int32_t m_loadedContainer = 0;
};

} // namespace studio
