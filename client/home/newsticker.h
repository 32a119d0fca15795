// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <array>

// Where the ten news items of the home page stand in their panel while they scroll up. The
// items are stacked from the first one's top; the ticker moves that top up one pixel per step,
// pauses whenever an item reaches the reading line, and starts the first item again at the
// panel's bottom edge once the last one has left the top. Pure geometry, so the panel is only
// a view of it.
class NewsTicker
{
public:
    static constexpr int kItems = 10;
    // The first item's top at rest, and the line where the ticker pauses on an item.
    static constexpr int kReadingLine = 5;
    static constexpr int kGap = 10;
    // The items start again once the last item's bottom stands above this.
    static constexpr int kRestartAbove = 20;

    struct Item
    {
        bool visible = false;
        int height = 0;
    };
    using Items = std::array<Item, kItems>;
    using Tops = std::array<int, kItems>;

    // Every item below its predecessor: top = predecessor's top + height + gap when the
    // predecessor is visible, else the predecessor's top.
    static Tops Stack(int firstTop, const Items &items);

    struct Step
    {
        int firstTop = 0;
        // An item now stands on the reading line: the next step waits longer.
        bool pause = false;
    };
    // One step of the ticker from firstTop.
    static Step Advance(int firstTop, const Items &items, int panelHeight);
};
