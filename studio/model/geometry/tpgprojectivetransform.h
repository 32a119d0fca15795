// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpguvtransform.h"

#include <array>

namespace studio {

// Maps the source rectangle onto a quadrilateral: corner 0 is where the rectangle's top-left
// goes, then top-right, bottom-right and bottom-left. The forward and inverse matrices are
// 3×3, row-major; a point maps to ((m00·x + m01·y + m02) / w, (m10·x + m11·y + m12) / w)
// with w = m20·x + m21·y + m22, and a point with w = 0 is left unwritten.
//
// SetCorner does not clear the computed matrices, so a corner dragged that way reaches the
// mapping only once something else clears them; CornerForWrite does clear them.
class TpgProjectiveTransform : public TpgUVTransform
{
public:
    static const TpgTransformClass StaticClass;
    const TpgTransformClass &Class() const override { return StaticClass; }

    using Matrix3 = std::array<double, 9>;

    TpgProjectiveTransform() = default;

    const TpgPoint &Corner(int index) const { return m_corners.at(static_cast<size_t>(index)); }
    void SetCorner(int index, const TpgPoint &point);
    TpgPoint &CornerForWrite(int index);

    void Compute() const override;

    void Assign(const TpgTransform &source) override;
    // Exchanges the forward and the inverse matrix; the next Compute restores the forward one.
    bool Invert() override;
    double GetScale(int kind) const override;
    void TransformPoint(const TpgPoint &in, TpgPoint &out) const override;
    // False, with out untouched, for a point on the horizon of the inverse.
    bool InverseTransformPoint(const TpgPoint &in, TpgPoint &out) const override;
    bool IsAffine() const override;
    void TransformPoints(const TpgPoint *source, TpgPoint *destination, int count) const override;
    void ReadFromStorage(TpgStorage &storage) override;
    void WriteToStorage(TpgStorage &storage) const override;

private:
    void MapForward(const TpgPoint &in, TpgPoint &out) const;

    std::array<TpgPoint, 4> m_corners;
    mutable Matrix3 m_forward = {};
    mutable Matrix3 m_inverse = {};
};

} // namespace studio
