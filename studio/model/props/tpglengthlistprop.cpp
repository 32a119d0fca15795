// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpglengthlistprop.h"

#include "studio/model/core/tpgstorage.h"

namespace studio {

// Holds a list of lengths, each a number with its unit, as a property that reports edits and can
// be stored. Edits put the change between Changing and Changed for the context's element; Add goes
// through WritableAs, SetItemValue changes this object directly. ReadValue and WriteValue must
// agree on the layout: a count, then value and unit for each item.
const TpgPropClass TpgLengthListProp::StaticClass
    = { "TpgLengthListProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgLengthListProp> };

void TpgLengthListProp::Add(TpgElement *element, uint8_t unit, double value)
{
    const Context context = ChangeContext(element);
    Changing(context.element);
    WritableAs<TpgLengthListProp>(context.element)->m_items.push_back({ value, unit });
    Changed(context.element);
}

const TpgLengthItem *TpgLengthListProp::GetItem(int32_t index) const
{
    return index >= 0 && index < Count() ? &m_items[size_t(index)] : nullptr;
}

void TpgLengthListProp::SetItemValue(TpgElement *element, int32_t index, double value)
{
    // Only the number is compared and replaced; the item keeps its unit.
    if (index < 0 || index >= Count() || m_items[size_t(index)].value == value)
        return;
    const Context context = ChangeContext(element);
    Changing(context.element);
    m_items[size_t(index)].value = value;
    Changed(context.element);
}

void TpgLengthListProp::CopyValue(const TpgProp &source)
{
    if (const auto *list = dynamic_cast<const TpgLengthListProp *>(&source))
        m_items = list->m_items;
}

void TpgLengthListProp::ReadValue(TpgStorage &storage)
{
    // Items are appended below, so old ones must go first; a count of 0 or less leaves the list
    // empty.
    m_items.clear();
    const int32_t count = storage.ReadCount();
    for (int32_t i = 0; i < count; ++i) {
        TpgLengthItem item;
        item.value = storage.ReadFloat();
        // The unit takes a whole Int in storage but only its low 8 bits are kept, so 257 would
        // become 1.
        item.unit = uint8_t(storage.ReadInt());
        m_items.push_back(item);
    }
}

void TpgLengthListProp::WriteValue(TpgStorage &storage)
{
    storage.WriteInt(int32_t(m_items.size()));
    for (const TpgLengthItem &item : m_items) {
        storage.WriteFloat(item.value);
        storage.WriteInt(item.unit);
    }
}

} // namespace studio
