// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QMouseEvent>
#include <QPoint>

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

// One mouse event as the view hands it to the viewer: the buttons held after the event (a
// release no longer holds its button), the modifier keys and the position in device pixels
// of the view's client area.
struct TpgRawMouse
{
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
    QPoint Position;
};

inline TpgRawMouse RawMouseOf(const QMouseEvent &event)
{
    return TpgRawMouse { event.buttons(), event.modifiers(), event.position().toPoint() };
}

inline TpgMouseInfo MouseInfoOf(const TpgRawMouse &raw)
{
    TpgMouseInfo info;
    info.Left = raw.Buttons.testFlag(Qt::LeftButton);
    info.Middle = raw.Buttons.testFlag(Qt::MiddleButton);
    info.Right = raw.Buttons.testFlag(Qt::RightButton);
    info.Shift = raw.Modifiers.testFlag(Qt::ShiftModifier);
    info.Ctrl = raw.Modifiers.testFlag(Qt::ControlModifier);
    info.Alt = raw.Modifiers.testFlag(Qt::AltModifier);
    info.X = raw.Position.x();
    info.Y = raw.Position.y();
    return info;
}

} // namespace studio
