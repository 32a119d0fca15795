// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgprojectivetransform.h"

namespace studio {

// A projective transform with two parabolic bends applied first, in the source space, so an
// imprint can follow a cylinder. BendY moves points up or down, most at the rectangle's
// horizontal middle and not at all on its left and right edges; BendX moves them sideways,
// most at the vertical middle and not at all on the top and bottom edges.
//
// Invert only toggles a flag that swaps the direction of TransformPoint; the flag is neither
// stored nor copied.
class TpgCurvedTransform : public TpgProjectiveTransform
{
public:
    static const TpgTransformClass StaticClass;
    const TpgTransformClass &Class() const override { return StaticClass; }

    TpgCurvedTransform() = default;

    double BendX() const { return m_bendX; }
    double BendY() const { return m_bendY; }
    void SetBendX(double value);
    void SetBendY(double value);
    bool Inverted() const { return m_inverted; }

    virtual void Bend(const TpgPoint &in, TpgPoint &out) const;
    // The inverse of Bend up to the coupling of the two bends.
    virtual void Unbend(const TpgPoint &in, TpgPoint &out) const;

    void Assign(const TpgTransform &source) override;
    bool Invert() override;
    void TransformPoint(const TpgPoint &in, TpgPoint &out) const override;
    // The projective inverse, then Unbend whatever that step returned.
    bool InverseTransformPoint(const TpgPoint &in, TpgPoint &out) const override;
    bool IsAffine() const override;
    void TransformPoints(const TpgPoint *source, TpgPoint *destination, int count) const override;
    void ReadFromStorage(TpgStorage &storage) override;
    void WriteToStorage(TpgStorage &storage) const override;

private:
    bool Unbent() const;
    void Displace(const TpgPoint &in, TpgPoint &out, double sign) const;

    double m_bendY = 0.0;
    double m_bendX = 0.0;
    bool m_inverted = false;
};

} // namespace studio
