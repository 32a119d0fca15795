// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

class SettingsStore;

// The size rules of the main window, free of any screen so they can be checked on their own.
// The window keeps the shape it was designed in (133 wide to 96 high), never gets smaller
// than 960 x 720, remembers its width and state between runs and opens centred.
namespace MainWindowSize {

inline constexpr int MinWidth = 960;
inline constexpr int MinHeight = 720;
// Height to width.
inline constexpr double Ratio = 96.0 / 133.0;

// The window's states as the store keeps them.
enum State { Normal = 0, Minimised = 1, Maximised = 2 };

// The size a resize from current to proposed ends at: the larger of the two changes decides,
// the other side follows the ratio (truncated). The minimum size applies afterwards.
QSize fitResize(QSize current, QSize proposed);

// Top left corner of a window centred on a screen, lifted by 15 pixels; a negative top
// becomes 0, the left is kept as it comes.
QPoint centredPos(QSize screen, QSize window);

// A screen too small to show the window whole.
bool screenTooSmall(QSize screen);
QString lowScreenResolutionText(QSize screen);

// What a start restores from the store (section "User": "Screen Width" and "Screen Window
// State", defaults the current values). A stored minimised state is never applied.
struct Restored
{
    QSize size;
    bool maximise = false;
};
Restored restore(const SettingsStore &store, QSize current, State currentState);

// Writes the state, and the width only when the window is in its normal state (a maximised
// window's width says nothing about the size the user chose).
void save(SettingsStore &store, int width, State state);

} // namespace MainWindowSize
