// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgaffinetransform.h"

namespace studio {

// A transform defined on a source rectangle (normally the graphic's bounding box). Derived
// classes compute their matrices lazily: every setter clears the computed flag and the next
// use runs Compute.
class TpgUVTransform : public TpgTransform
{
public:
    static const TpgTransformClass StaticClass;
    const TpgTransformClass &Class() const override { return StaticClass; }

    double X() const { return m_left; }
    double Y() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void SetX(double value);
    void SetY(double value);
    void SetWidth(double value);
    void SetHeight(double value);

    // Maps the source rectangle onto the unit square; the identity for an empty rectangle.
    TpgAffineTransform::Matrix6 SourceToUnit() const;

    void Assign(const TpgTransform &source) override;
    void ReadFromStorage(TpgStorage &storage) override;
    void WriteToStorage(TpgStorage &storage) const override;

    virtual void Compute() const = 0;

protected:
    TpgUVTransform() = default;

    bool Computed() const { return m_computed; }
    void SetComputed(bool computed) const { m_computed = computed; }
    void EnsureComputed() const
    {
        if (!m_computed)
            Compute();
    }

private:
    mutable bool m_computed = false;
    double m_height = 1.0;
    double m_top = 0.0;
    double m_left = 0.0;
    double m_width = 1.0;
};

} // namespace studio
