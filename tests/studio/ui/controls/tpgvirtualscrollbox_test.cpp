// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Placement, clamping and scaled scroll bars of the virtual scroll box.
#include "studio/ui/controls/tpgvirtualscrollbox.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace studio;

namespace {

// Checks where a virtual box lies inside a scroll area and how far it can move. SetVirtualWindow
// gives the box its place and size: a smaller box is placed by the rule in force, a larger one
// scrolls between its ends, by ScrollBy or by the scroll bars. The change handler is set after the
// window is shown, so layout before that is not counted.
class ScrollBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.resize(400, 300);
        box.show(); // the client area is laid out for a shown window
        box.OnVirtualWindowChanged = [this] { ++changes; };
    }

    TpgVirtualScrollBox box;
    int changes = 0;
};

TEST_F(ScrollBox, SmallBoxIsCentredOrAtTheTopLeft)
{
    // Centred in 400 by 300, the box starts at (400 - 200) / 2 = 100 and (300 - 100) / 2 = 100.
    // Asking for that very place next is therefore no change.
    box.SetVirtualWindow(0, 0, 200, 100);
    EXPECT_EQ(box.GetBoxRect(), QRect(100, 100, 200, 100));
    EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(changes, 1);
    box.SetVirtualWindow(100, 100, 200, 100); // unchanged
    EXPECT_EQ(changes, 1);
    box.SetBoxPlacement(bpLeftTop);
    EXPECT_EQ(box.GetBoxRect().topLeft(), QPoint(0, 0));
}

TEST_F(ScrollBox, ScrollingStopsAtTheEnds)
{
    box.SetVirtualWindow(0, 0, 1000, 800);
    QCoreApplication::processEvents(); // the scroll bars take their room
    const QSize client = box.viewport()->size();
    ASSERT_LT(client.width(), 400);
    struct Step
    {
        int dx, dy;
        QPoint expectedScroll; // what was actually scrolled
    };
    // The steps build on one another, so their order matters: the third finds the box already at
    // its right end.
    const Step steps[] = {
        { -50, -50, { 0, 0 } }, // already at the start
        { 5000, 10, { 1000 - client.width(), 10 } },
        { 1, 0, { 0, 0 } },
        { -3000, -3000, { -(1000 - client.width()), -10 } },
    };
    for (const Step &step : steps) {
        // ScrollBy takes both by reference and overwrites them with the distance really moved.
        int dx = step.dx, dy = step.dy;
        box.ScrollBy(dx, dy);
        EXPECT_EQ(QPoint(dx, dy), step.expectedScroll) << step.dx << "," << step.dy;
    }
    EXPECT_EQ(box.GetBoxRect().topLeft(), QPoint(0, 0));
}

TEST_F(ScrollBox, WideBoxScrollsThroughScaledBars)
{
    box.SetVirtualWindow(0, 0, 100000, 200);
    // At 0.3 the bar covers the width in 30000 steps, so its value 15000 stands for 15000 / 0.3 =
    // 50000.
    EXPECT_NEAR(box.ScrollScale(), 0.3, 1e-6);
    box.horizontalScrollBar()->setValue(15000);
    EXPECT_EQ(box.BoxLeft(), -50000);
}

TEST_F(ScrollBox, WithoutAutoScrollTheBoxSitsAtTheOrigin)
{
    box.SetVirtualWindow(0, 0, 1000, 800);
    int dx = 100, dy = 100;
    // Moves the box away first, so that its return to the origin can be seen.
    box.ScrollBy(dx, dy);
    box.SetAutoScroll(false);
    EXPECT_EQ(box.GetBoxRect().topLeft(), QPoint(0, 0));
    EXPECT_EQ(box.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

} // namespace
