// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgprop.h"
#include "studio/model/geometry/tpgtransform.h"

#include <memory>

namespace studio {

// A graphic's own transform (owned) or none; no text form.
// File: Int transform id (0 for none), then the transform's own values.
class TpgTransformProp : public TpgStoredProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgStoredProp::TpgStoredProp;
    ~TpgTransformProp() override;

    const TpgTransform *GetTransform() const { return m_transform.get(); }
    // Gives the element's own value this transform, which the property then owns.
    void SetTransform(TpgElement *element, std::unique_ptr<TpgTransform> transform);

    // A new transform of the source's class with its values (none when it has none).
    void CopyValue(const TpgProp &source) override;
    // An id of no registered transform (or 0) reads as none and leaves its values unread.
    void ReadValue(TpgStorage &storage) override;
    // Raises "Unregistered transform when writing" for a class the registry does not name.
    void WriteValue(TpgStorage &storage) override;

    // Both none, or the same class with the same stored values.
    bool SameValue(const TpgTransformProp &other) const;

private:
    std::unique_ptr<TpgTransform> m_transform;
};

} // namespace studio
