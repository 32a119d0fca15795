// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgclass.h"

#include <cstdint>
#include <memory>
#include <string>

namespace studio {

// Flags of a registered property.
struct TpgPropFlag
{
    static constexpr uint8_t Inherited = 1; // unset on an element: take the parent's value
    static constexpr uint8_t Style = 2; // a style element may carry it
    static constexpr uint8_t Stored = 4; // written to the project file
};

// A property id as the registry knows it: the class of its objects, the element class it
// is defined on (it applies to that class and its descendants), flags, name and default text.
struct TpgPropInfo
{
    int32_t id;
    const TpgElementClass *ownerClass;
    uint8_t flags;
    std::string name;
    std::string defaultText;
    const TpgPropClass *propClass;

    bool Has(uint8_t flag) const { return (flags & flag) != 0; }
    // A new object of the class with the id, set to the default text when there is one.
    std::unique_ptr<TpgProp> CreateProp() const;
};

} // namespace studio
