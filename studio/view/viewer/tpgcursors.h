// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QCursor>

namespace studio {

// Screen cursors by number, as the studio's models keep them: 0 and below are the standard
// cursors, -30 to -40 the studio's own pictures.
enum TpgCursorNumber : int {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crNo = -18,
    crHandPoint = -21,
    crSizeAll = -22,
    crZoom = -30,
    crZoomMinus = -31,
    crZoomPlus = -32,
    crHand = -33,
    crHandDown = -34,
    crTextInsert = -35,
    crImageInsert = -36,
    crRectInsert = -37,
    crCircleInsert = -38,
    crSizeCopy = -39,
    crRotate = -40,
};

// The cursor for a number; an unknown number gives the arrow. The studio's pictures need a
// QGuiApplication.
QCursor CursorFromNumber(int number);
// A program's own cursor for a number below -40 (the main window's tools); it wins over the
// standard mapping from then on.
void RegisterCursor(int number, const QCursor &cursor);

} // namespace studio
