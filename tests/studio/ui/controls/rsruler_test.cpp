// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The rulers' scale steps, marks, units and hair line.
#include "studio/ui/controls/rsruler.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace studio;

namespace {

// Checks the arithmetic that places ruler marks, then the widgets that use it. A scale in pixels
// per unit is turned into a label step, from which labels and ticks are laid out for an offset and
// a length in pixels; an unusable scale gives step 0 and no marks. The widget tests cover the
// scale that each unit yields, the swap of width and height on turning, the hair line's state
// across repaints, and the corner's text and clicks.
TEST(RulerScale, StepsFollowTheScale)
{
    struct Case
    {
        const char *name;
        double pixelsPerUnit;
        double step;
        int longEvery;
    };
    // Here b is 40 divided by the pixels per unit. Small ticks lie a tenth of the step apart and
    // longEvery counts them: a step of 50 has ticks every 5, and every second one, at each 10, is
    // long.
    const Case cases[] = {
        // b = 40 -> m 10, b 4: labels every 50 with a long tick every 10.
        { "pixels at 100%", 1.0, 50, 2 },
        // p = 35.43, b = 1.13: every centimetre, long ticks at the half.
        { "centimetres at 90 dpi", 90.0 / 25.4 * 10, 1, 5 },
        { "millimetres at 90 dpi", 90.0 / 25.4, 10, 5 },
        { "pixels at 25%", 0.25, 200, 5 },
        { "pixels at 800%", 8.0, 5, 2 },
        { "pixels at 4000%", 40.0, 1, 5 },
        { "b exactly 10 stays in its decade", 4.0, 10, 5 },
    };
    for (const Case &c : cases) {
        const RulerStep step = ChooseRulerStep(c.pixelsPerUnit);
        EXPECT_DOUBLE_EQ(step.step, c.step) << c.name;
        EXPECT_EQ(step.longEvery, c.longEvery) << c.name;
    }
}

TEST(RulerScale, LabelsEveryFiftyPixelsWithLongTicksEveryTen)
{
    const auto labels = RulerLabels(1.0, 0.0, 200);
    ASSERT_GE(labels.size(), 5u);
    EXPECT_DOUBLE_EQ(labels[0].position, 1);
    EXPECT_DOUBLE_EQ(labels[1].position, 51);
    EXPECT_DOUBLE_EQ(labels[1].value, 50);
    const auto ticks = RulerTicks(1.0, 0.0, 200);
    // Fatal, since the checks below index into the list.
    ASSERT_GE(ticks.size(), 21u);
    EXPECT_EQ(ticks[0].length, 8);
    EXPECT_EQ(ticks[1].position, 6);
    EXPECT_EQ(ticks[1].length, 6);
    EXPECT_EQ(ticks[2].length, 8); // every 10 pixels
}

TEST(RulerScale, ScrolledRulerStartsLeftOfTheOrigin)
{
    // The first label is the multiple of 50 below the offset of -120. It lands at -29, before the
    // visible strip.
    const auto labels = RulerLabels(1.0, -120.0, 200);
    ASSERT_FALSE(labels.empty());
    EXPECT_DOUBLE_EQ(labels.front().value, -150);
    EXPECT_DOUBLE_EQ(labels.front().position, -150 + 120 + 1);
}

TEST(RulerScale, ExtremeAndBrokenScalesEnd)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each of these must give step 0. The smallest denormal is positive, but dividing 40 by it
    // overflows to infinity.
    for (double p : { 0.0, -1.0, inf, nan, std::numeric_limits<double>::denorm_min() }) {
        EXPECT_EQ(ChooseRulerStep(p).step, 0.0) << p;
        EXPECT_TRUE(RulerLabels(p, 0, 200).empty()) << p;
        EXPECT_TRUE(RulerTicks(p, 0, 200).empty()) << p;
    }
    // At these scales 40 divided by the scale is still finite and above zero, so a step exists,
    // and the ticks stay within one per pixel.
    for (double p : { 1e-300, 1e300 }) {
        EXPECT_GT(ChooseRulerStep(p).step, 0.0) << p;
        EXPECT_LE(RulerTicks(p, 0, 200).size(), 200u) << p;
    }
    // Wild offsets draw a bounded number of marks or none.
    for (double offset : { 1e300, -1e300, inf, nan })
        EXPECT_LE(RulerTicks(1.0, offset, 200).size(), 200u) << offset;
}

TEST(TRsRuler, PixelsPerUnitAndDirection)
{
    TRsRuler ruler;
    EXPECT_NEAR(ruler.PixelsPerUnit(), 35.43307, 1e-5); // centimetres by default
    ruler.SetScale(2);
    // An inch is 90 pixels at scale 1, so 180 here, and a centimetre is 90 / 2.54 = 35.433.
    // Without a unit the scale alone counts.
    ruler.SetUnits(ruInch);
    EXPECT_NEAR(ruler.PixelsPerUnit(), 180, 1e-9);
    ruler.SetUnits(ruNone);
    EXPECT_DOUBLE_EQ(ruler.PixelsPerUnit(), 2);
    EXPECT_EQ(ruler.size(), QSize(200, 33));
    ruler.SetDirection(rdLeft);
    EXPECT_EQ(ruler.size(), QSize(33, 200));
    // Going from one vertical direction to the other must not swap the sides again.
    ruler.SetDirection(rdRight);
    EXPECT_EQ(ruler.size(), QSize(33, 200));
}

TEST(TRsRuler, FullRepaintForgetsTheHairLine)
{
    TRsRuler ruler;
    ruler.SetHairLine(true);
    ruler.show();
    // The position is set only after the window is exposed, as a first full paint coming later
    // would reset it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler));
    ruler.SetHairLinePos(40);
    // Repainting just the line's own strip keeps the position; the full repaint below sets it to
    // -1. repaint() paints at once, so no event loop is needed in between.
    ruler.repaint(ruler.HairLineRect(40));
    EXPECT_EQ(ruler.HairLinePos(), 40);
    ruler.repaint();
    EXPECT_EQ(ruler.HairLinePos(), -1);
}

TEST(TRsRulerCorner, ShowsTheUnitAndReportsClicks)
{
    TRsRulerCorner corner;
    EXPECT_EQ(corner.Text(), "cm");
    EXPECT_EQ(corner.toolTip(), "centimeter");
    corner.SetUnits(ruPixel);
    EXPECT_EQ(corner.Text(), "px");
    EXPECT_EQ(corner.toolTip(), "pixel");
    QSignalSpy clicks(&corner, &TRsRulerCorner::clicked);
    QTest::mouseClick(&corner, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
