// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgviewboxprop.h"

#include "studio/model/core/tpgstorage.h"

namespace studio {

// Holds a rectangle as four doubles. Each setter passes a pointer to its own field to SetField, so
// the test for a real change and the notices around it live in one place. Reading and writing go
// through the fields in the same order, which the stored form depends on.
const TpgPropClass TpgViewBoxProp::StaticClass
    = { "TpgViewBoxProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgViewBoxProp> };

void TpgViewBoxProp::SetMinX(TpgElement *element, double value)
{
    SetField(element, &TpgViewBoxProp::m_minX, value);
}

void TpgViewBoxProp::SetMinY(TpgElement *element, double value)
{
    SetField(element, &TpgViewBoxProp::m_minY, value);
}

void TpgViewBoxProp::SetWidth(TpgElement *element, double value)
{
    SetField(element, &TpgViewBoxProp::m_width, value);
}

void TpgViewBoxProp::SetHeight(TpgElement *element, double value)
{
    SetField(element, &TpgViewBoxProp::m_height, value);
}

// The member pointer picks the same field in two objects: this property for the comparison and the
// writable one for the assignment, which need not be this one when the value is inherited.
void TpgViewBoxProp::SetField(TpgElement *element, double TpgViewBoxProp::*field, double value)
{
    const Context context = ChangeContext(element);
    // Setting 100 over an own 100 ends here without notices; over an inherited 100 it goes on, so
    // the element gets its own 100.
    if (this->*field == value && !context.inherited)
        return;
    Changing(context.element);
    WritableAs<TpgViewBoxProp>(context.element)->*field = value;
    Changed(context.element);
}

void TpgViewBoxProp::CopyValue(const TpgProp &source)
{
    if (const auto *box = dynamic_cast<const TpgViewBoxProp *>(&source)) {
        m_minX = box->m_minX;
        m_minY = box->m_minY;
        m_width = box->m_width;
        m_height = box->m_height;
    }
}

void TpgViewBoxProp::ReadValue(TpgStorage &storage)
{
    m_minX = storage.ReadFloat();
    m_minY = storage.ReadFloat();
    m_width = storage.ReadFloat();
    m_height = storage.ReadFloat();
}

void TpgViewBoxProp::WriteValue(TpgStorage &storage)
{
    storage.WriteFloat(m_minX);
    storage.WriteFloat(m_minY);
    storage.WriteFloat(m_width);
    storage.WriteFloat(m_height);
}

bool TpgViewBoxProp::SameValue(const TpgViewBoxProp &other) const
{
    // Compared exactly, with no tolerance: 0.1 + 0.2 and 0.3 count as different.
    return m_minX == other.m_minX && m_minY == other.m_minY && m_width == other.m_width
        && m_height == other.m_height;
}

} // namespace studio
