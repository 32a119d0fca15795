// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/newsticker.h"

// Works out where the news items stand as they scroll: Advance moves the first top up one pixel,
// has Stack derive the other tops from it, and then decides on pausing and restarting.
NewsTicker::Tops NewsTicker::Stack(int firstTop, const Items &items)
{
    Tops tops {};
    tops[0] = firstTop;
    for (int i = 1; i < kItems; ++i) {
        const Item &previous = items[i - 1];
        // After a visible item with top 5 and height 30, the next top is 45.
        tops[i] = previous.visible ? tops[i - 1] + previous.height + kGap : tops[i - 1];
    }
    return tops;
}

NewsTicker::Step NewsTicker::Advance(int firstTop, const Items &items, int panelHeight)
{
    Step step;
    step.firstTop = firstTop - 1;
    const Tops tops = Stack(step.firstTop, items);
    for (int i = 0; i < kItems; ++i) {
        if (items[i].visible && tops[i] == kReadingLine)
            step.pause = true;
    }
    const int last = kItems - 1;
    if (tops[last] + items[last].height < kRestartAbove)
        step.firstTop = panelHeight;
    return step;
}
