// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

namespace studio {

// A point of the scene's geometry. Transforms compute in double and store the result in
// single precision; arrays of points are contiguous (x, y) pairs.
struct TpgPoint
{
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const TpgPoint &, const TpgPoint &) = default;
};

} // namespace studio
