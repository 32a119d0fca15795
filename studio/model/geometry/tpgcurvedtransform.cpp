// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgcurvedtransform.h"

#include "studio/model/core/tpgstorage.h"

namespace studio {

// Maps points by shifting them along two parabolas and then applying the inherited projective
// mapping, or by undoing both in reverse order once Invert has set the flag. Bend and Unbend share
// Displace and differ only in the sign they pass. The bends are measured against the inherited
// rectangle, and one without width or height switches them off.
const TpgTransformClass TpgCurvedTransform::StaticClass
    = { "TpgCurvedTransform", &TpgProjectiveTransform::StaticClass,
        &CreateTransformOf<TpgCurvedTransform> };

void TpgCurvedTransform::SetBendX(double value)
{
    m_bendX = value;
    SetComputed(false);
}

void TpgCurvedTransform::SetBendY(double value)
{
    m_bendY = value;
    SetComputed(false);
}

bool TpgCurvedTransform::Unbent() const
{
    return Width() == 0.0 || Height() == 0.0 || (m_bendX == 0.0 && m_bendY == 0.0);
}

void TpgCurvedTransform::Displace(const TpgPoint &in, TpgPoint &out, double sign) const
{
    if (Unbent()) {
        out = in;
        return;
    }
    const double x = in.x;
    const double y = in.y;
    // t and s run from -0.5 to 0.5 across the rectangle, so the factor is 1 in the middle and 0 at
    // the edges. With Y 0, height 100 and BendX 10, y = 50 moves x by 10, y = 25 by 7.5 and y = 0
    // not at all.
    const double t = (y - Y()) / Height() - 0.5;
    const double s = (x - X()) / Width() - 0.5;
    const double nx = m_bendX != 0.0 ? x + sign * m_bendX * (1.0 - 4.0 * t * t) : x;
    const double ny = m_bendY != 0.0 ? y + sign * m_bendY * (1.0 - 4.0 * s * s) : y;
    // Written only after both results are known, because InverseTransformPoint passes the same
    // point as input and output.
    out.x = static_cast<float>(nx);
    out.y = static_cast<float>(ny);
}

void TpgCurvedTransform::Bend(const TpgPoint &in, TpgPoint &out) const
{
    Displace(in, out, 1.0);
}

void TpgCurvedTransform::Unbend(const TpgPoint &in, TpgPoint &out) const
{
    // Exact, apart from rounding, with a single bend, as the coordinate that sets the offset has
    // not moved. With both bends, each offset is taken from an already shifted coordinate.
    Displace(in, out, -1.0);
}

void TpgCurvedTransform::Assign(const TpgTransform &source)
{
    TpgProjectiveTransform::Assign(source);
    // A source without bends leaves the present bend values in place.
    if (auto *curved = dynamic_cast<const TpgCurvedTransform *>(&source)) {
        m_bendX = curved->m_bendX;
        m_bendY = curved->m_bendY;
    }
}

bool TpgCurvedTransform::Invert()
{
    m_inverted = !m_inverted;
    return true;
}

void TpgCurvedTransform::TransformPoint(const TpgPoint &in, TpgPoint &out) const
{
    if (m_inverted) {
        InverseTransformPoint(in, out);
        return;
    }
    TpgPoint bent;
    Bend(in, bent);
    TpgProjectiveTransform::TransformPoint(bent, out);
}

bool TpgCurvedTransform::InverseTransformPoint(const TpgPoint &in, TpgPoint &out) const
{
    const bool result = TpgProjectiveTransform::InverseTransformPoint(in, out);
    Unbend(out, out);
    return result;
}

bool TpgCurvedTransform::IsAffine() const
{
    return TpgProjectiveTransform::IsAffine() && m_bendX == 0.0 && m_bendY == 0.0;
}

void TpgCurvedTransform::TransformPoints(const TpgPoint *source, TpgPoint *destination,
                                         int count) const
{
    // The inherited loop knows nothing of the flag or the bends, so it may be used only when
    // neither has an effect.
    if (!m_inverted && Unbent()) {
        TpgProjectiveTransform::TransformPoints(source, destination, count);
        return;
    }
    for (int i = 0; i < count; ++i)
        TransformPoint(source[i], destination[i]);
}

void TpgCurvedTransform::ReadFromStorage(TpgStorage &storage)
{
    TpgProjectiveTransform::ReadFromStorage(storage);
    m_bendX = storage.ReadFloat();
    m_bendY = storage.ReadFloat();
}

void TpgCurvedTransform::WriteToStorage(TpgStorage &storage) const
{
    TpgProjectiveTransform::WriteToStorage(storage);
    // The inherited data comes first, then BendX before BendY; ReadFromStorage depends on this
    // order.
    storage.WriteFloat(m_bendX);
    storage.WriteFloat(m_bendY);
}

} // namespace studio
