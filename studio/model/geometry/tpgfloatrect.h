// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

namespace studio {

// An axis-aligned rectangle in single precision, given by its edges.
struct TpgFloatRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    friend bool operator==(const TpgFloatRect &, const TpgFloatRect &) = default;
};

} // namespace studio
