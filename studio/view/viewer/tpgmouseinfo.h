// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

namespace studio {

// The decoded mouse: buttons and modifier keys held, and the position in device pixels of
// the view's client area.
struct TpgMouseInfo
{
    bool Left = false;
    bool Middle = false;
    bool Right = false;
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    int X = 0;
    int Y = 0;
};

} // namespace studio
