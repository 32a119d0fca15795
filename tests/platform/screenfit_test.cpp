// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Windows fitted into the screen's available area, frame included.
#include "platform/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Checks that a window, counted with its frame, ends up inside the usable part of the screen. The
// first test feeds fixed rectangles to the pure calculation, so its results do not depend on the
// machine. The second puts real widgets through the whole path on the primary screen, fitting each
// before it is shown and measuring it afterwards.
TEST(ScreenFit, AFramePastAnEdgeComesBackInsideAndNoLargerThanTheArea)
{
    const QRect area(0, 30, 1280, 770); // a panel above
    const QMargins frame(4, 30, 4, 4);
    struct Case
    {
        QRect contents;
        // Extra gap left at the right or bottom edge when a window is pushed back from it: 1280 -
        // 4 - 960 - 30 = 286. Windows brought back to the left or top edge get no such gap.
        int inset;
        QRect expected;
    };
    const Case cases[] = {
        { QRect(100, 100, 900, 600), 0, QRect(100, 100, 900, 600) }, // already inside
        { QRect(300, 95, 960, 720), 0, QRect(300, 800 - 4 - 720, 960, 720) }, // bottom below: up
        { QRect(600, 60, 960, 600), 0, QRect(1280 - 4 - 960, 60, 960, 600) }, // right: back
        { QRect(600, 500, 960, 600), 30, QRect(1280 - 4 - 960 - 30, 800 - 4 - 600 - 30, 960, 600) },
        { QRect(-50, 0, 900, 600), 30, QRect(4, 30 + 30, 900, 600) }, // left and top: to them
        { QRect(10, 10, 2400, 900), 30, QRect(4, 60, 1280 - 8, 770 - 34) }, // cut to the area
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.contents.left());
        const QRect fitted = FitToArea(c.contents, frame, area, c.inset);
        EXPECT_EQ(fitted, c.expected);
        // The cut window fills the area exactly: 1272 + 8 = 1280 wide and 736 + 34 = 770 high.
        EXPECT_TRUE(area.contains(fitted.marginsAdded(frame)));
    }
}

TEST(ScreenFit, AWindowLargerThanItsScreenShowsWholeOnIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        // A minimum as large as the area leaves no room for a frame of any thickness.
        QSize size, minimum;
        bool placed;
    } cases[] = {
        { area.size() + QSize(300, 200), QSize(), false },
        { area.size(), area.size(), true },
        { QSize(200, 100), QSize(), false },
    };
    for (const auto &c : cases) {
        QWidget window;
        window.setMinimumSize(c.minimum);
        window.resize(c.size);
        // An area-sized window placed here sticks out by 40 on the right and 60 at the bottom.
        if (c.placed)
            window.move(area.topLeft() + QPoint(40, 60));
        FitWindowToScreen(&window);
        window.show();
        EXPECT_TRUE(area.contains(window.frameGeometry()))
            << c.size.width() << ' ' << window.frameGeometry().x() << ','
            << window.frameGeometry().y() << ' ' << window.frameGeometry().width() << 'x'
            << window.frameGeometry().height();
        if (c.size.width() < area.width() / 2) { // a small window is centred
            // The tolerance covers the horizontal and vertical offsets added together.
            EXPECT_LE((window.frameGeometry().center() - area.center()).manhattanLength(), 40);
        }
    }
}

} // namespace
