// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Keeping windows within reach: a window's frame (its contents with the title bar and border
// the window system draws) lies inside the available area of its screen, the screen less its
// panels, so its title bar and its bottom edge can be reached on a small screen. Every window
// with a size or place of its own fits itself here before it first shows; dialogs centred by
// Qt over their parent are kept on the screen by Qt itself.

// The frame the window system puts around window: as reported once it shows, before that the
// one around the program's other windows, failing those a usual title bar and border.
QMargins WindowFrameMargins(const QWidget *window);

// The available area of the screen window is on (the primary screen before it has one); an
// empty rectangle where there is no screen at all.
QRect AvailableArea(const QWidget *window);

// The contents' rectangle whose frame fits area: cut to the area's size, a frame reaching
// past the right or bottom edge comes back inset pixels inside it (flush where there is no
// room for that), one reaching past the left or top edge moves to it.
QRect FitToArea(QRect contents, const QMargins &frame, const QRect &area, int inset = 0);

// Gives a window its first size and place: centred over the window it belongs to (or its
// screen) unless placed already, then fitted into its screen's available area as FitToArea
// does. A minimum size larger than the area gives way to it.
void FitWindowToScreen(QWidget *window, int inset = 0);

// Keeps a shown window inside its screen's available area when it grows in place (a page whose
// contents widen it, a layout asking for more): it comes back in as FitToArea places it.
void KeepWindowOnScreen(QWidget *window);
