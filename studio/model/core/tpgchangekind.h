// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>

namespace studio {

// The third argument of every change notice a container receives.
enum class TpgChangeKind : uint8_t {
    ListClear = 0,
    ListUpdate = 1,
    ElementAdd = 2,
    ElementRemove = 3,
    ElementListAdd = 4,
    ElementListRemove = 5,
    PropAdd = 6, // declared for listeners; nothing sends it
    PropRemove = 7,
    PropUpdate = 8,
};

} // namespace studio
