// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgaffinetransform.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgstorage.h"

#include <cmath>
#include <numbers>

namespace studio {

// Composes 2D affine steps into one six-number matrix and applies it to points. Translate, Scale,
// Rotate, the skews and Concat all go through Multiply, so the order of those calls decides the
// result. Reset, Assign, Invert and ReadFromStorage set the matrix directly instead. Points are
// computed in double and narrowed to float only when stored.
const TpgTransformClass TpgAffineTransform::StaticClass
    = { "TpgAffineTransform", &TpgTransform::StaticClass, &CreateTransformOf<TpgAffineTransform> };

namespace {

// Degrees to radians with π in extended precision, as the rotation has always been computed.
long double Radians(double degrees)
{
    return static_cast<long double>(degrees) * std::numbers::pi_v<long double> / 180.0L;
}

} // namespace

void TpgAffineTransform::Reset()
{
    m_matrix = { 1.0, 0.0, 0.0, 1.0, 0.0, 0.0 };
}

void TpgAffineTransform::Multiply(double a, double b, double c, double d, double e, double f)
{
    // The copy is needed because the first assignments overwrite elements that the later lines
    // still read.
    const Matrix6 m = m_matrix;
    m_matrix[0] = m[0] * a + m[2] * b;
    m_matrix[1] = m[1] * a + m[3] * b;
    m_matrix[2] = m[0] * c + m[2] * d;
    m_matrix[3] = m[1] * c + m[3] * d;
    m_matrix[4] = m[0] * e + m[2] * f + m[4];
    m_matrix[5] = m[1] * e + m[3] * f + m[5];
}

void TpgAffineTransform::Translate(double tx, double ty)
{
    Multiply(1.0, 0.0, 0.0, 1.0, tx, ty);
}

void TpgAffineTransform::Scale(double sx, double sy)
{
    Multiply(sx, 0.0, 0.0, sy, 0.0, 0.0);
}

void TpgAffineTransform::Rotate(double angle, double cx, double cy)
{
    const long double r = Radians(angle);
    const double c = static_cast<double>(std::cos(r));
    const double s = static_cast<double>(std::sin(r));
    if (cx != 0.0 || cy != 0.0) {
        // The centre goes in first and comes out last, so a point is moved by (-cx, -cy), turned,
        // then moved back. With 90 degrees about (1, 0), the point (2, 0) becomes (1, 0), then (0,
        // 1), then (1, 1).
        Translate(cx, cy);
        Multiply(c, s, -s, c, 0.0, 0.0);
        Translate(-cx, -cy);
    } else {
        Multiply(c, s, -s, c, 0.0, 0.0);
    }
}

void TpgAffineTransform::SkewX(double angle)
{
    Multiply(1.0, 0.0, static_cast<double>(std::tan(Radians(angle))), 1.0, 0.0, 0.0);
}

void TpgAffineTransform::SkewY(double angle)
{
    Multiply(1.0, static_cast<double>(std::tan(Radians(angle))), 0.0, 1.0, 0.0, 0.0);
}

void TpgAffineTransform::Assign(const TpgTransform &source)
{
    // A source that is not affine leaves the matrix as it was, without an error, unlike Concat.
    if (auto *affine = dynamic_cast<const TpgAffineTransform *>(&source))
        m_matrix = affine->m_matrix;
}

void TpgAffineTransform::Concat(const TpgTransform *transform)
{
    if (!transform)
        return;
    auto *affine = dynamic_cast<const TpgAffineTransform *>(transform);
    if (!affine)
        throw TpgError("Cannot concat transform");
    const Matrix6 n = affine->m_matrix; // the other may be this very object
    Multiply(n[0], n[1], n[2], n[3], n[4], n[5]);
}

bool TpgAffineTransform::Invert()
{
    const double a = m_matrix[0], b = m_matrix[1], c = m_matrix[2];
    const double d = m_matrix[3], e = m_matrix[4], f = m_matrix[5];
    const double det = a * d - b * c;
    // The limit is absolute: a uniform scale of 1e-8 has a determinant of 1e-16 and counts as
    // singular.
    if (std::fabs(det) < 1e-15)
        return false;
    // For scale 2 and a shift of 10 in x, det is 4 and the new E is (0 - 2 * 10) / 4 = -5, which
    // undoes x' = 2x + 10.
    m_matrix
        = { d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det };
    return true;
}

double TpgAffineTransform::GetScale(int kind) const
{
    // The lengths of the two transformed unit vectors, so a mirroring still gives a positive
    // scale. The overall value is their geometric mean: 2 and 8 give 4.
    const double sx = std::sqrt(m_matrix[0] * m_matrix[0] + m_matrix[1] * m_matrix[1]);
    const double sy = std::sqrt(m_matrix[2] * m_matrix[2] + m_matrix[3] * m_matrix[3]);
    switch (kind) {
    case skOverall:
        return std::sqrt(sx * sy);
    case skHorizontal:
        return sx;
    case skVertical:
        return sy;
    default:
        return 1.0;
    }
}

void TpgAffineTransform::TransformPoint(const TpgPoint &in, TpgPoint &out) const
{
    // Both inputs are read before out is written, so in and out may be the same point.
    const double x = in.x;
    const double y = in.y;
    out.x = static_cast<float>(m_matrix[0] * x + m_matrix[2] * y + m_matrix[4]);
    out.y = static_cast<float>(m_matrix[1] * x + m_matrix[3] * y + m_matrix[5]);
}

void TpgAffineTransform::TransformPoints(const TpgPoint *source, TpgPoint *destination,
                                         int count) const
{
    for (int i = 0; i < count; ++i)
        TransformPoint(source[i], destination[i]);
}

void TpgAffineTransform::ReadFromStorage(TpgStorage &storage)
{
    for (double &value : m_matrix)
        value = storage.ReadFloat();
}

void TpgAffineTransform::WriteToStorage(TpgStorage &storage) const
{
    // Six floats in the order A to F; ReadFromStorage relies on the same order and count.
    for (double value : m_matrix)
        storage.WriteFloat(value);
}

} // namespace studio
