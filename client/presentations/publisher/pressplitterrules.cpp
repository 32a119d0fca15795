// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/pressplitterrules.h"

bool NavWidthAccepted(int newWidth, int navWidth, int windowWidth, int screenWidth)
{
    return newWidth >= kMinNavWidth && windowWidth + newWidth - navWidth < screenWidth;
}

int WindowWidening(int navWidth, int widthBefore)
{
    // Integer division truncates toward zero: 41 gives 20, -41 gives -20.
    return (navWidth - widthBefore) / 2;
}
