// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgtransform.h"

#include <array>

namespace studio {

// The matrix (A, B, C, D, E, F) maps x' = A·x + C·y + E, y' = B·x + D·y + F.
//
// Every modifying operation multiplies on the right (M := M × N), so the new step acts on a
// point before everything already in the matrix: Translate then Rotate rotates first.
class TpgAffineTransform : public TpgTransform
{
public:
    static const TpgTransformClass StaticClass;
    const TpgTransformClass &Class() const override { return StaticClass; }

    using Matrix6 = std::array<double, 6>;

    TpgAffineTransform() = default;

    Matrix6 &Matrix() { return m_matrix; }
    const Matrix6 &Matrix() const { return m_matrix; }

    void Reset();
    void Multiply(double a, double b, double c, double d, double e, double f);
    void Translate(double tx, double ty);
    void Scale(double sx, double sy);
    // Angles in degrees; the rotation turns about (cx, cy).
    void Rotate(double angle, double cx = 0.0, double cy = 0.0);
    void SkewX(double angle);
    void SkewY(double angle);

    void Assign(const TpgTransform &source) override;
    // Raises "Cannot concat transform" for a transform that is not affine; none does nothing.
    void Concat(const TpgTransform *transform) override;
    // False, with the matrix kept, when |det| is below 1e-15.
    bool Invert() override;
    double GetScale(int kind) const override;
    void TransformPoint(const TpgPoint &in, TpgPoint &out) const override;
    bool IsAffine() const override { return true; }
    void TransformPoints(const TpgPoint *source, TpgPoint *destination, int count) const override;
    void ReadFromStorage(TpgStorage &storage) override;
    void WriteToStorage(TpgStorage &storage) const override;

private:
    Matrix6 m_matrix = { 1.0, 0.0, 0.0, 1.0, 0.0, 0.0 };
};

} // namespace studio
