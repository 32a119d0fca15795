// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QPixmap>

class QPainter;

namespace studio {

// The eye dropper, drawn by hand: the colour chooser's pick button shows it, and the main
// window makes its colour-pick cursor from it, so the button looks like what it starts.
// Paints into the box (0, 0) to (16, 16) with the painter's transform.
void PaintEyeDropper(QPainter &painter);
// A 16 x 16 picture of it on a transparent ground. Needs a QGuiApplication.
QPixmap EyeDropperImage();

} // namespace studio
