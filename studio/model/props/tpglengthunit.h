// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>

namespace studio {

// The unit of a length, kept as one byte. A stored code above luPc is kept as read; it is
// refused only when the length is resolved.
enum TpgLengthUnit : uint8_t {
    luNone = 0, // device units as they are
    luPercent = 1, // of the enclosing view port's size
    luEm = 2, // multiples of the element's font size
    luEx = 3, // the same rule as luEm
    luCm = 4,
    luMm = 5,
    luIn = 6,
    luPt = 7, // 72 to the inch
    luPc = 8, // 6 to the inch
};

// Which part of the view port a percentage refers to, and which resolution a physical unit
// uses.
enum TpgLengthDirection : uint8_t {
    ldNone = 0,
    ldHorizontal = 1,
    ldVertical = 2,
};

// Dots per inch that turn lengths with physical units into document units; the viewer uses
// 90 by 90.
struct TpgResolution
{
    float x = 90;
    float y = 90;
};

} // namespace studio
