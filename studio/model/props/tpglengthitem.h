// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/props/tpglengthunit.h"

namespace studio {

// One length of a length list.
struct TpgLengthItem
{
    double value = 0.0;
    uint8_t unit = luNone;

    friend bool operator==(const TpgLengthItem &, const TpgLengthItem &) = default;
};

} // namespace studio
