// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgprop.h"
#include "studio/model/core/tpgstorage.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace studio {

// What the integer, float and string properties share: one value of T, its setter with
// copy on write and notices, copying from the class or one derived from it, and one token
// in the file (Int, Float or String). Each class keeps its own text form.
template<class Derived, class T> class TpgScalarProp : public TpgStoredProp
{
    static_assert(
        std::is_same_v<T, int32_t> || std::is_same_v<T, double> || std::is_same_v<T, std::string>,
        "the project file has a token for Int, Float and String values only");

public:
    using Value = T;
    using ValueArg = std::conditional_t<std::is_scalar_v<T>, T, const T &>;
    using TpgStoredProp::TpgStoredProp;

    ValueArg GetValue() const { return m_value; }

    void SetValue(TpgElement *element, ValueArg value)
    {
        const Context context = ChangeContext(element);
        if (value == m_value && !context.inherited)
            return;
        Changing(context.element);
        static_cast<TpgScalarProp *>(Writable(context.element))->m_value = value;
        Changed(context.element);
    }

    // Stores a value the element fetched rather than one the user set (a resource reading its
    // address): into the element's own object, with no notices, so listeners never take the
    // fetch for an edit of the document.
    void SetValueQuietly(TpgElement *element, ValueArg value)
    {
        static_cast<TpgScalarProp *>(Writable(ChangeContext(element).element))->m_value = value;
    }

    void CopyValue(const TpgProp &source) override
    {
        if (source.Class().InheritsFrom(&Derived::StaticClass))
            m_value = static_cast<const TpgScalarProp &>(source).m_value;
    }

    void ReadValue(TpgStorage &storage) override
    {
        if constexpr (std::is_same_v<T, int32_t>)
            m_value = storage.ReadInt();
        else if constexpr (std::is_same_v<T, double>)
            m_value = storage.ReadFloat();
        else
            m_value = storage.ReadString();
    }

    void WriteValue(TpgStorage &storage) override
    {
        if constexpr (std::is_same_v<T, int32_t>)
            storage.WriteInt(m_value);
        else if constexpr (std::is_same_v<T, double>)
            storage.WriteFloat(m_value);
        else
            storage.WriteString(m_value);
    }

protected:
    T m_value {};
};

} // namespace studio
