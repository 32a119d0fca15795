// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgbackgroundfill.h"

#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/viewer/tpgviewer.h"
#include "viewerfixtures.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace studio;
using namespace studio::test;

namespace {

// Draws the fill onto a fresh bitmap of the device rectangle's size, over opaque black.
QImage Draw(TFillObj &fill, const TpgAffineTransform &transform, const QRect &device)
{
    // The device rectangle need not start at the origin. Pixel (0, 0) of the returned image is its
    // top left corner, so with QRect(13, 4, 10, 10) pixel (7, 6) is device (20, 10).
    TpgBitmapCanvas canvas;
    canvas.SetDeviceRect(device);
    // Pixels the fill leaves alone stay black, which is how tests recognise that nothing was
    // drawn.
    canvas.FillDeviceRect(device, 0xFF000000);
    fill.Draw(canvas, transform);
    // A fill must restore each canvas state it saves. Checking it here covers all the drawing
    // tests.
    EXPECT_EQ(canvas.StateDepth(), 0);
    // The copy cuts the picture to the requested size and owns its pixels, so it stays valid after
    // the canvas is destroyed.
    return canvas.Picture().copy(QRect(QPoint(0, 0), device.size()));
}

TEST(BackgroundFill, OnlyRealChangesRepaintTheView)
{
    TpgViewer viewer;
    FakeView view;
    viewer.SetView(view.Link());
    TFillObj &background = viewer.Background();
    struct Case
    {
        const char *change;
        std::function<void()> apply;
        bool repaints;
    };
    // The rows run in order on one background, and each starts from what the earlier ones left, so
    // their order matters. The "same" rows pass values that are already set, such as single
    // colour, white or a y size of 10. The pattern rows expect a repaint although the fill type is
    // a grid by then: a change to a part not currently shown counts too.
    const Case cases[] = {
        { "same fill type", [&] { background.SetFillType(ftSingleColor); }, false },
        { "fill type", [&] { background.SetFillType(ftGrid); }, true },
        { "same fill colour", [&] { background.Fill().SetColor(0xFFFFFF); }, false },
        { "fill alpha", [&] { background.Fill().SetAlpha(128); }, true },
        { "grid size x", [&] { background.Grid().Size().SetX(25); }, true },
        { "same grid size y", [&] { background.Grid().Size().SetY(10); }, false },
        { "grid origin y", [&] { background.Grid().Origin().SetY(3); }, true },
        { "grid colour", [&] { background.Grid().Color().SetColor(0x123456); }, true },
        { "grid stroke", [&] { background.Grid().SetStrokeWidth(2); }, true },
        { "pattern size", [&] { background.Pattern().SetSize(8); }, true },
        { "same pattern colour", [&] { background.Pattern().SetColor2(0xC0C0C0); }, false },
        { "pattern colour", [&] { background.Pattern().SetColor1(0); }, true },
    };
    for (const Case &c : cases) {
        // Emptied before each change, so a repaint left over from an earlier row cannot pass for
        // this one.
        view.invalidated.clear();
        c.apply();
        EXPECT_EQ(!view.invalidated.empty(), c.repaints) << c.change;
        if (c.repaints) {
            // The last request must cover the whole view, since the background lies under all of
            // it.
            EXPECT_EQ(view.invalidated.back(), QRect(0, 0, 400, 300)) << c.change;
        }
    }
}

TEST(BackgroundFill, GridLinesCoarsenByTensAsTheViewZoomsOut)
{
    TFillObj fill;
    fill.SetFillType(ftGrid);
    // Black fill and white lines: a red channel above 0 then marks a line pixel, even a partly
    // covered one.
    fill.Fill().SetColor(0x000000);
    fill.Grid().Color().SetColor(0xFFFFFF);
    struct Case
    {
        // The zoom and the line distance expected in device pixels. At 2.0 the lines are 20 apart
        // and stay so. At 0.03 they would be 0.3 apart, then 3 after one step of ten, and only the
        // second step reaches 30.
        double scale;
        int spacing;
    };
    // Size 10: 3 device pixels at 0.3 are closer than four stroke widths, so 30.
    for (const Case &c : { Case { 0.3, 30 }, Case { 2.0, 20 }, Case { 0.03, 30 } }) {
        TpgAffineTransform view;
        view.Translate(5, 0);
        view.Scale(c.scale, c.scale);
        const QImage picture = Draw(fill, view, QRect(0, 0, 200, 40));
        std::vector<int> columns;
        // Rows 7 and 13 lie between the horizontal lines: only vertical ones light them.
        for (int x = 0; x < picture.width(); ++x) {
            // Both rows must be lit, so a horizontal line running through one of them could not
            // turn each column into a hit.
            if (qRed(picture.pixel(x, 7)) > 0 && qRed(picture.pixel(x, 13)) > 0)
                columns.push_back(x);
        }
        // Guards the code below, which reads the first and last column and divides by their count
        // less one.
        ASSERT_GE(columns.size(), 3u) << c.scale;
        // Each line lands on the pixel grid on its own; their mean distance is the spacing.
        for (size_t i = 1; i < columns.size(); ++i)
            EXPECT_NEAR(columns[i] - columns[i - 1], c.spacing, 1) << c.scale;
        // The single gaps may each be off by a pixel. Dividing the whole stretch by the number of
        // gaps evens this out, so a tighter limit holds here.
        EXPECT_NEAR(double(columns.back() - columns.front()) / double(columns.size() - 1),
                    c.spacing, 0.5)
            << c.scale;
        // Placed from the transformed origin (device x 5), give or take the pixel grid.
        EXPECT_LE(std::abs(columns[0] % c.spacing - 5 % c.spacing), 1) << c.scale;
    }
}

TEST(BackgroundFill, AGridWithoutSpacingDrawsOnlyTheFill)
{
    struct Case
    {
        const char *name;
        double sizeX, sizeY, scale, stroke;
    };
    // Each row spoils one value and leaves the others usable. A zero or negative distance, whether
    // from the size or from the view's scale, must not start a line loop that never ends, and a
    // stroke of 0.05 leaves no lines to draw either.
    const Case cases[] = {
        { "zero size", 0, 10, 1, 1 },
        { "negative size", -10, 10, 1, 1 },
        { "mirroring view", 10, 10, -1, 1 },
        { "thin stroke", 10, 10, 1, 0.05 },
    };
    for (const Case &c : cases) {
        TFillObj fill;
        fill.SetFillType(ftGrid);
        // Red lines on the default white fill, so any line crossing the tested row shows up.
        fill.Grid().Color().SetColor(0x0000FF);
        fill.Grid().Size().SetX(c.sizeX);
        fill.Grid().Size().SetY(c.sizeY);
        fill.Grid().SetStrokeWidth(c.stroke);
        TpgAffineTransform view;
        view.Scale(c.scale, c.scale);
        const QImage picture = Draw(fill, view, QRect(0, 0, 50, 50));
        // Row 25 lies midway between multiples of the grid size of 10, so a horizontal line would
        // not cross it. Looking along all of it finds vertical ones.
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(picture.pixel(x, 25), qRgb(255, 255, 255)) << c.name << " x " << x;
    }
}

TEST(BackgroundFill, CheckerSquaresAreFixedToTheDeviceOrigin)
{
    TFillObj fill;
    fill.SetFillType(ftCheckerPattern);
    fill.Pattern().SetColor1(0x0000FF); // red
    fill.Pattern().SetColor2(0xFF0000); // blue
    // The shift and zoom are there to show that they have no effect: the squares still start at
    // device (0, 0) and stay 10 pixels wide.
    TpgAffineTransform view;
    view.Translate(3, 7);
    view.Scale(5, 5);
    const QImage whole = Draw(fill, view, QRect(0, 0, 40, 40));
    // A square's colour follows from x / 10 + y / 10 in whole numbers, even for the first colour
    // and odd for the second. (9, 9) gives 0 and (15, 15) gives 2, both red; (10, 0) gives 1,
    // blue.
    EXPECT_EQ(whole.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(whole.pixel(9, 9), qRgb(255, 0, 0));
    EXPECT_EQ(whole.pixel(10, 0), qRgb(0, 0, 255));
    EXPECT_EQ(whole.pixel(0, 10), qRgb(0, 0, 255));
    EXPECT_EQ(whole.pixel(15, 15), qRgb(255, 0, 0));
    // A clip rectangle starting inside a square keeps the phase.
    const QImage part = Draw(fill, view, QRect(13, 4, 10, 10));
    // The sums use device coordinates: (13, 4) gives 1 + 0, (13, 10) gives 1 + 1 and (20, 10)
    // gives 2 + 1.
    EXPECT_EQ(part.pixel(0, 0), qRgb(0, 0, 255)); // device (13, 4)
    EXPECT_EQ(part.pixel(0, 6), qRgb(255, 0, 0)); // device (13, 10)
    EXPECT_EQ(part.pixel(7, 6), qRgb(0, 0, 255)); // device (20, 10)
}

TEST(BackgroundFill, APatternWithoutSizeOrATypeNoneDrawsNothing)
{
    TFillObj fill;
    fill.SetFillType(ftCheckerPattern);
    // Sizes of 0 and below must be caught before they are used as a step or a divisor. The bitmap
    // then stays black.
    fill.Pattern().SetSize(0);
    const TpgAffineTransform view;
    EXPECT_EQ(Draw(fill, view, QRect(0, 0, 20, 20)).pixel(5, 5), qRgb(0, 0, 0));
    fill.Pattern().SetSize(-4);
    EXPECT_EQ(Draw(fill, view, QRect(0, 0, 20, 20)).pixel(5, 5), qRgb(0, 0, 0));
    fill.SetFillType(ftNone);
    // A usable size is put back, so only the fill type can explain the empty result.
    fill.Pattern().SetSize(10);
    EXPECT_EQ(Draw(fill, view, QRect(0, 0, 20, 20)).pixel(5, 5), qRgb(0, 0, 0));
}

TEST(BackgroundFill, ColourObjectsCombineTheColourWithTheirAlpha)
{
    TColorObj colour(0x336699, 255);
    // The colour keeps red in its lowest byte while Argb has blue there, so the outer bytes change
    // places: 33 66 99 becomes 99 66 33. The alpha goes into the top byte.
    EXPECT_EQ(colour.Argb(), 0xFF996633u);
    colour.SetAlpha(0x40);
    EXPECT_EQ(colour.Argb(), 0x40996633u);
}

} // namespace
