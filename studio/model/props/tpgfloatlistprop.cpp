// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgfloatlistprop.h"

#include "studio/model/core/tpgstorage.h"

namespace studio {

// Holds a list of numbers as a property, reporting edits and moving the list to and from storage.
// Both edits get a context first and put the change between Changing and Changed for its element.
// Add writes to the object WritableAs returns, whereas SetItemValue writes to this one.
const TpgPropClass TpgFloatListProp::StaticClass
    = { "TpgFloatListProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgFloatListProp> };

void TpgFloatListProp::Add(TpgElement *element, double value)
{
    const Context context = ChangeContext(element);
    Changing(context.element);
    WritableAs<TpgFloatListProp>(context.element)->m_values.push_back(value);
    Changed(context.element);
}

const double *TpgFloatListProp::GetItem(int32_t index) const
{
    // The pointer goes stale once the list grows or is replaced.
    return index >= 0 && index < Count() ? &m_values[size_t(index)] : nullptr;
}

void TpgFloatListProp::SetItemValue(TpgElement *element, int32_t index, double value)
{
    if (index < 0 || index >= Count() || m_values[size_t(index)] == value)
        return;
    const Context context = ChangeContext(element);
    Changing(context.element);
    m_values[size_t(index)] = value;
    Changed(context.element);
}

void TpgFloatListProp::CopyValue(const TpgProp &source)
{
    // A source of another class leaves the list unchanged.
    if (const auto *list = dynamic_cast<const TpgFloatListProp *>(&source))
        m_values = list->m_values;
}

void TpgFloatListProp::ReadValue(TpgStorage &storage)
{
    std::vector<double> values;
    const int32_t count = storage.ReadFloatList(values);
    // Makes the length match the returned count; a negative count gives an empty list. The old
    // values stay until the read is done.
    values.resize(size_t(count > 0 ? count : 0));
    m_values = std::move(values);
}

void TpgFloatListProp::WriteValue(TpgStorage &storage)
{
    storage.WriteFloatList(m_values.data(), int32_t(m_values.size()));
}

} // namespace studio
