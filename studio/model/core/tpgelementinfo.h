// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgclass.h"

#include <cstdint>
#include <memory>
#include <string>

namespace studio {

// An element class as the project file knows it: its id and name.
struct TpgElementInfo
{
    int32_t id;
    std::string name;
    const TpgElementClass *elementClass;

    // A new element of the class with no container and no parent.
    std::unique_ptr<TpgElement> CreateElement() const;
};

} // namespace studio
