// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QCursor>
#include <QPixmap>

#include <vector>

namespace studio {

// The main window's image list: 16 x 16 pictures at the numbers its actions and tool windows
// use (0 open, 1 save, 3 replace colour, ... 41 print); numbers no action uses stay empty.
// Drawn by hand, so the program carries no image files. Needs a QGuiApplication.
std::vector<QPixmap> MakeStudioImages();

// The tools' cursors: the eye dropper (-100), the paint bucket (-101) and the pencil (-102).
inline constexpr int crColorPick = -100;
inline constexpr int crFloodFill = -101;
inline constexpr int crBlockErase = -102;
// Registers the three with the viewer's cursor numbers.
void RegisterStudioCursors();

} // namespace studio
