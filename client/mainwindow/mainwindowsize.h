// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class SettingsStore;

// The size rules of the main window, free of any screen so they can be checked on their own.
// The window keeps the shape it was designed in (133 wide to 96 high), never gets smaller
// than 960 x 720, remembers its width and state between runs and opens centred. Its room is
// the screen's available area less the window's frame (platform/screenfit.h): the window
// never grows past it, so its title bar and status bar stay within reach, and on a smaller
// screen the minimum gives way to it.
namespace MainWindowSize {

inline constexpr int MinWidth = 960;
inline constexpr int MinHeight = 720;
// Height to width.
inline constexpr double Ratio = 96.0 / 133.0;

// The window's states as the store keeps them.
enum State { Normal = 0, Minimised = 1, Maximised = 2 };

// The smallest size the window takes in room.
QSize minimumIn(QSize room);

// The size a resize from current to proposed ends at: the larger of the two changes decides,
// the other side follows the ratio (truncated). A size past room is cut to it keeping the
// ratio; the minimum (minimumIn) applies afterwards.
QSize fitResize(QSize current, QSize proposed, QSize room);

// The window's contents rectangle when it opens at size: its frame centred in the available
// area and lifted by 15 pixels, then fitted into the area (FitToArea).
QRect firstPlace(QSize size, const QMargins &frame, const QRect &area);

// A screen too small to show the window whole.
bool screenTooSmall(QSize screen);
QString lowScreenResolutionText(QSize screen);

// What a start restores from the store (section "User": "Screen Width" and "Screen Window
// State", defaults the current values), sized by fitResize within room. A stored minimised
// state is never applied.
struct Restored
{
    QSize size;
    bool maximise = false;
};
Restored restore(const SettingsStore &store, QSize current, State currentState, QSize room);

// Writes the state, and the width only when the window is in its normal state (a maximised
// window's width says nothing about the size the user chose).
void save(SettingsStore &store, int width, State state);

} // namespace MainWindowSize
