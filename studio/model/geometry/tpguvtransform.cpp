// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpguvtransform.h"

#include "studio/model/core/tpgstorage.h"
#include "studio/model/geometry/tpgviewboxtransform.h"

namespace studio {

// Keeps the source rectangle of a transform and derives from it the matrix onto the unit square.
// The setters, Assign and ReadFromStorage only store numbers and clear the computed flag, so a
// derived class's Compute runs at the next EnsureComputed. Reading and writing must keep the same
// order of the four numbers.
const TpgTransformClass TpgUVTransform::StaticClass
    = { "TpgUVTransform", &TpgTransform::StaticClass, nullptr };

void TpgUVTransform::SetX(double value)
{
    m_left = value;
    m_computed = false;
}

void TpgUVTransform::SetY(double value)
{
    m_top = value;
    m_computed = false;
}

void TpgUVTransform::SetWidth(double value)
{
    m_width = value;
    m_computed = false;
}

void TpgUVTransform::SetHeight(double value)
{
    m_height = value;
    m_computed = false;
}

TpgAffineTransform::Matrix6 TpgUVTransform::SourceToUnit() const
{
    // With align 0 each axis has its own scale: a rectangle at (10, 20) of 100 by 50 sends (60,
    // 45) to (0.5, 0.5).
    return ViewBoxTransform(0, msUnknown, 0.0, 0.0, 1.0, 1.0, m_left, m_top, m_width, m_height)
        ->Matrix();
}

void TpgUVTransform::Assign(const TpgTransform &source)
{
    TpgTransform::Assign(source);
    if (auto *uv = dynamic_cast<const TpgUVTransform *>(&source)) {
        m_left = uv->m_left;
        m_top = uv->m_top;
        m_width = uv->m_width;
        m_height = uv->m_height;
        // Only the rectangle is copied, so anything computed from the old one is out of date.
        m_computed = false;
    }
}

void TpgUVTransform::ReadFromStorage(TpgStorage &storage)
{
    m_left = storage.ReadFloat();
    m_top = storage.ReadFloat();
    m_width = storage.ReadFloat();
    m_height = storage.ReadFloat();
    m_computed = false;
}

void TpgUVTransform::WriteToStorage(TpgStorage &storage) const
{
    storage.WriteFloat(m_left);
    storage.WriteFloat(m_top);
    storage.WriteFloat(m_width);
    storage.WriteFloat(m_height);
}

} // namespace studio
