// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QPixmap>

// The main window's preference-group pictures (PrefGroupImgs): picture i marks preference
// group i + 1, for groups 1 to 5. Drawn in code, in one colour per group with its number, so
// the program carries no image files.
class PrefGroupImages
{
public:
    static constexpr int GroupCount = 5;
    static constexpr int DefaultSize = 16;

    // A null pixmap for an index without a picture.
    static QPixmap pixmap(int index, int size = DefaultSize);
};
