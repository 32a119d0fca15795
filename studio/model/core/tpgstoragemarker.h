// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>

namespace studio {

// Token kinds of a storage stream.
enum class TpgStorageMarker : uint8_t {
    FileVersion = 0,
    ElementStart = 1,
    ElementClose = 2,
    PropStart = 3,
    PropClose = 4,
    IntValue = 5,
    FloatValue = 6,
    StringValue = 7,
    IntListValue = 8,
    FloatListValue = 9,
    EndOfFile = 10,
};

// "FileVersion", "ElementStart", ... as messages name them.
const char *MarkerName(TpgStorageMarker marker);

} // namespace studio
