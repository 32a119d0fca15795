// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpglengthprop.h"

#include "studio/model/core/tpgstorage.h"

namespace studio {

// Adds a unit byte to the float property: the base class copies, reads and writes the value, and
// the unit follows it. Reading and writing both put the value first and the unit second, so the
// two must change together.
const TpgPropClass TpgLengthProp::StaticClass
    = { "TpgLengthProp", &TpgFloatProp::StaticClass, &CreatePropOf<TpgLengthProp> };

void TpgLengthProp::SetUnit(TpgElement *element, uint8_t unit)
{
    const Context context = ChangeContext(element);
    // An equal unit still goes through when the value is inherited, so that the element gets a
    // value of its own.
    if (unit == m_unit && !context.inherited)
        return;
    Changing(context.element);
    WritableAs<TpgLengthProp>(context.element)->m_unit = unit;
    Changed(context.element);
}

void TpgLengthProp::CopyValue(const TpgProp &source)
{
    TpgFloatProp::CopyValue(source);
    if (const auto *length = dynamic_cast<const TpgLengthProp *>(&source))
        m_unit = length->m_unit;
}

void TpgLengthProp::ReadValue(TpgStorage &storage)
{
    TpgFloatProp::ReadValue(storage);
    // Only the low byte is kept: a stored 260 reads as 4 (luCm).
    m_unit = uint8_t(storage.ReadInt());
}

void TpgLengthProp::WriteValue(TpgStorage &storage)
{
    TpgFloatProp::WriteValue(storage);
    storage.WriteInt(m_unit);
}

bool TpgLengthProp::SameValue(const TpgLengthProp &other) const
{
    return GetValue() == other.GetValue() && m_unit == other.m_unit;
}

} // namespace studio
