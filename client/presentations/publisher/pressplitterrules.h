// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// The splitter between the publisher's tree and its pages: the tree keeps room for its
// names, and a wider tree widens the window rather than squeezing the pages.

constexpr int kMinNavWidth = 100;

// Whether the tree may become newWidth wide: at least kMinNavWidth, and the window, widened
// by the tree's change, stays narrower than the screen.
bool NavWidthAccepted(int newWidth, int navWidth, int windowWidth, int screenWidth);

// How much the window widens after the tree went from widthBefore to navWidth: half the
// change, rounded toward zero (negative narrows it).
int WindowWidening(int navWidth, int widthBefore);
