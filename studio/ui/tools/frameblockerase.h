// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/ui/tools/frametoolwin.h"

namespace studio {

class TfrSelectColor;

// The pencil eraser's settings: the colour it paints with.
class TfrBlockErase : public TfrToolWin
{
public:
    explicit TfrBlockErase(QWidget *parent = nullptr);

    TfrSelectColor *frFloodFillColor = nullptr;
};

} // namespace studio
