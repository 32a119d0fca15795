// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgprojectivetransform.h"

#include "studio/model/core/tpgstorage.h"

#include <cmath>
#include <utility>

namespace studio {

// Maps points through a pair of 3×3 matrices derived from four stored corners and the source
// rectangle. Compute chains the rectangle-to-unit-square mapping with the unit-square-to-corners
// mapping, then inverts the product; the queries call EnsureComputed before they read either
// matrix. Only the corners are assigned and stored at this level, so the matrices are a cache that
// must be marked stale when a corner changes.
const TpgTransformClass TpgProjectiveTransform::StaticClass
    = { "TpgProjectiveTransform", &TpgUVTransform::StaticClass,
        &CreateTransformOf<TpgProjectiveTransform> };

namespace {

using Matrix3 = TpgProjectiveTransform::Matrix3;

// Returns a·b, which applies b to a point first and a second; Compute depends on that order.
Matrix3 Product(const Matrix3 &a, const Matrix3 &b)
{
    Matrix3 r;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            r[row * 3 + col]
                = a[row * 3] * b[col] + a[row * 3 + 1] * b[3 + col] + a[row * 3 + 2] * b[6 + col];
        }
    }
    return r;
}

// The unit square's (0, 0), (1, 0), (1, 1), (0, 1) onto the four corners.
Matrix3 SquareToQuad(const std::array<TpgPoint, 4> &corners)
{
    const double x0 = corners[0].x, y0 = corners[0].y;
    const double x1 = corners[1].x, y1 = corners[1].y;
    const double x2 = corners[2].x, y2 = corners[2].y;
    const double x3 = corners[3].x, y3 = corners[3].y;
    const double sx = x0 - x1 + x2 - x3;
    const double sy = y0 - y1 + y2 - y3;
    // Both sums vanish when the corners form a parallelogram, since the diagonals then share a
    // midpoint. The mapping is affine in that case and the bottom row is written as exact zeros,
    // which IsAffine and the shortcut in MapForward test for.
    if (std::fabs(sx) < 1e-12 && std::fabs(sy) < 1e-12)
        return { x1 - x0, x2 - x1, x0, y1 - y0, y2 - y1, y0, 0.0, 0.0, 1.0 };

    const double dx1 = x1 - x2, dx2 = x3 - x2;
    const double dy1 = y1 - y2, dy2 = y3 - y2;
    const double den = dx1 * dy2 - dx2 * dy1;
    // Zero when corners 1, 2 and 3 lie on one line. The all-zero matrix makes w zero for every
    // point, so MapForward writes nothing.
    if (den == 0.0)
        return {};
    // Corners (0, 0), (4, 0), (3, 2), (1, 2) give sx = -2, sy = 0 and den = -4, hence g = 0 and h
    // = 1. The unit corner (1, 1) then maps to (6 / 2, 4 / 2) = (3, 2), which is corner 2.
    const double g = (sx * dy2 - sy * dx2) / den;
    const double h = (sy * dx1 - sx * dy1) / den;
    return {
        x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h, 1.0
    };
}

Matrix3 InverseOf(const Matrix3 &m)
{
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6])
        + m[2] * (m[3] * m[7] - m[4] * m[6]);
    // A nearly singular matrix gets the identity as its inverse, which avoids dividing by a
    // vanishing determinant; InverseTransformPoint then hands its input back unchanged.
    if (std::fabs(det) < 1e-5)
        return { 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0 };
    // The transposed cofactors divided by the determinant, in row-major order like the input.
    return { (m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det,
             (m[1] * m[5] - m[2] * m[4]) / det, (m[5] * m[6] - m[3] * m[8]) / det,
             (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
             (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det,
             (m[0] * m[4] - m[1] * m[3]) / det };
}

} // namespace

void TpgProjectiveTransform::SetCorner(int index, const TpgPoint &point)
{
    // at() throws for an index outside 0 to 3; a negative one becomes a huge size_t and is caught
    // too.
    m_corners.at(static_cast<size_t>(index)) = point;
}

TpgPoint &TpgProjectiveTransform::CornerForWrite(int index)
{
    TpgPoint &corner = m_corners.at(static_cast<size_t>(index));
    // The flag is cleared when the reference is handed out, not when it is written through. Write
    // the corner before the next query, and ask again for a later change.
    SetComputed(false);
    return corner;
}

void TpgProjectiveTransform::Compute() const
{
    const TpgAffineTransform::Matrix6 s = SourceToUnit();
    // The six values are stored column by column, so they are reordered into rows here and
    // completed with the affine bottom row 0, 0, 1.
    const Matrix3 sourceToUnit = { s[0], s[2], s[4], s[1], s[3], s[5], 0.0, 0.0, 1.0 };
    m_forward = Product(SquareToQuad(m_corners), sourceToUnit);
    m_inverse = InverseOf(m_forward);
    SetComputed(true);
}

void TpgProjectiveTransform::Assign(const TpgTransform &source)
{
    TpgUVTransform::Assign(source);
    // A source of another class leaves the corners as they are.
    if (auto *projective = dynamic_cast<const TpgProjectiveTransform *>(&source))
        m_corners = projective->m_corners;
}

bool TpgProjectiveTransform::Invert()
{
    // Has to come before the exchange: with stale matrices, the next query would recompute them
    // and undo the swap.
    EnsureComputed();
    std::swap(m_forward, m_inverse);
    return true;
}

double TpgProjectiveTransform::GetScale(int kind) const
{
    EnsureComputed();
    const TpgPoint c { static_cast<float>(X() + Width() / 2),
                       static_cast<float>(Y() + Height() / 2) };
    // The scale is measured, not derived, because a projective mapping scales differently from
    // place to place. Two probes 0.001 from the centre of the source rectangle are mapped and
    // their shifts multiplied by 1000: a mapping that doubles widths moves p1 by about 0.002,
    // giving 2.
    const TpgPoint p1 { static_cast<float>(c.x + 0.001), c.y };
    const TpgPoint p2 { c.x, static_cast<float>(c.y + 0.001) };
    // A point on the horizon is not written; it then counts as the origin.
    TpgPoint c2, p12, p22;
    TransformPoint(c, c2);
    TransformPoint(p1, p12);
    TransformPoint(p2, p22);
    const double sx = (static_cast<double>(p12.x) - c2.x) * 1000.0;
    const double sy = (static_cast<double>(p22.y) - c2.y) * 1000.0;
    switch (kind) {
    case skOverall:
        return std::sqrt(std::fabs(sx * sy));
    case skHorizontal:
        return std::fabs(sx);
    case skVertical:
        return std::fabs(sy);
    default:
        return 1.0;
    }
}

void TpgProjectiveTransform::MapForward(const TpgPoint &in, TpgPoint &out) const
{
    const Matrix3 &m = m_forward;
    // Both coordinates are copied before out is written, because in and out may be the same point.
    const double x = in.x;
    const double y = in.y;
    // The shortcut needs w ≡ 1: a degenerate matrix (all zeros) has m20 = m21 = 0 as well, and
    // its points, all on the horizon, must stay unwritten.
    if (m[6] == 0.0 && m[7] == 0.0 && m[8] == 1.0) {
        out.x = static_cast<float>(m[0] * x + m[1] * y + m[2]);
        out.y = static_cast<float>(m[3] * x + m[4] * y + m[5]);
        return;
    }
    const double w = m[6] * x + m[7] * y + m[8];
    if (w == 0.0)
        return;
    out.x = static_cast<float>((m[0] * x + m[1] * y + m[2]) / w);
    out.y = static_cast<float>((m[3] * x + m[4] * y + m[5]) / w);
}

void TpgProjectiveTransform::TransformPoint(const TpgPoint &in, TpgPoint &out) const
{
    EnsureComputed();
    MapForward(in, out);
}

void TpgProjectiveTransform::TransformPoints(const TpgPoint *source, TpgPoint *destination,
                                             int count) const
{
    // Once for the whole array; the loop then calls MapForward directly and skips the check per
    // point.
    EnsureComputed();
    for (int i = 0; i < count; ++i)
        MapForward(source[i], destination[i]);
}

bool TpgProjectiveTransform::InverseTransformPoint(const TpgPoint &in, TpgPoint &out) const
{
    EnsureComputed();
    const Matrix3 &m = m_inverse;
    const double x = in.x;
    const double y = in.y;
    const double w = m[6] * x + m[7] * y + m[8];
    if (w == 0.0)
        return false;
    double ox = m[0] * x + m[1] * y + m[2];
    double oy = m[3] * x + m[4] * y + m[5];
    if (w != 1.0) {
        ox /= w;
        oy /= w;
    }
    out.x = static_cast<float>(ox);
    out.y = static_cast<float>(oy);
    return true;
}

bool TpgProjectiveTransform::IsAffine() const
{
    EnsureComputed();
    return m_forward[6] == 0.0 && m_forward[7] == 0.0;
}

void TpgProjectiveTransform::ReadFromStorage(TpgStorage &storage)
{
    // Base fields first, then x and y of corners 0 to 3; WriteToStorage must keep the same order.
    TpgUVTransform::ReadFromStorage(storage);
    for (TpgPoint &corner : m_corners) {
        corner.x = static_cast<float>(storage.ReadFloat());
        corner.y = static_cast<float>(storage.ReadFloat());
    }
    // The matrices still describe the old corners.
    SetComputed(false);
}

void TpgProjectiveTransform::WriteToStorage(TpgStorage &storage) const
{
    TpgUVTransform::WriteToStorage(storage);
    for (const TpgPoint &corner : m_corners) {
        storage.WriteFloat(corner.x);
        storage.WriteFloat(corner.y);
    }
}

} // namespace studio
