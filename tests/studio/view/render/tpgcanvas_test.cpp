// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The canvas's state stack, transform order, paints and device rectangle.
#include "studio/view/render/tpgcanvas.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgaffinetransform.h"

#include <gtest/gtest.h>

using namespace studio;

namespace {

// Drives a bitmap canvas directly, without a scene or renderer, and reads the result back from its
// paint state, its transform or the pixels of its picture. A test sets up its own canvas, changes
// state, draws, and then samples points on both sides of an expected edge. Transforms and opacity
// accumulate by multiplication, so the order of calls matters.
TEST(TpgCanvas, RestoreWithoutSaveIsAnError)
{
    TpgBitmapCanvas canvas;
    canvas.SaveState();
    canvas.SetFill(0xFFFF0000);
    canvas.RestoreState();
    EXPECT_FALSE(canvas.FillPaint().enabled);
    try {
        canvas.RestoreState();
        FAIL() << "restored without a saved state";
    } catch (const TpgError &error) {
        EXPECT_STREQ(error.what(), "Canvas state stack is empty");
    }
}

TEST(TpgCanvas, MultipliedTransformActsFirst)
{
    TpgBitmapCanvas canvas;
    TpgAffineTransform translate;
    translate.Translate(10, 0);
    canvas.MultiplyTransform(translate);
    TpgAffineTransform scale;
    scale.Scale(2, 3);
    // The scale was multiplied in last but acts first: (1, 1) becomes (2, 3), then moves to (12,
    // 3). The other order would give (22, 3). The scale factor is the root of the area factor 2 *
    // 3.
    canvas.MultiplyTransform(scale);
    EXPECT_EQ(canvas.Transform().map(QPointF(1, 1)), QPointF(12, 3));
    EXPECT_DOUBLE_EQ(canvas.ScaleFactor(), std::sqrt(6.0));
}

TEST(TpgCanvas, BitmapCanvasDrawsItsDeviceRectangleAtItsOrigin)
{
    TpgBitmapCanvas canvas;
    canvas.SetDeviceRect(QRect(100, 200, 20, 20));
    canvas.FillDeviceRect(QRect(100, 200, 20, 20), 0xFF0000FF);
    canvas.SetFill(0xFFFF0000);
    canvas.DrawRectangle(110, 210, 5, 5); // device coordinates: the identity transform
    const QImage &picture = canvas.Picture();
    EXPECT_EQ(picture.pixel(0, 0), 0xFF0000FFu);
    // Picture pixel (12, 12) is device point (112, 212), inside the square 110 to 115.
    EXPECT_EQ(picture.pixel(12, 12), 0xFFFF0000u);
    EXPECT_EQ(picture.pixel(16, 16), 0xFF0000FFu);
}

TEST(TpgCanvas, DeviceFillReplacesAlphaAndIgnoresTheTransform)
{
    TpgBitmapCanvas canvas;
    canvas.SetSize(10, 10);
    canvas.FillDeviceRect(QRect(0, 0, 10, 10), 0xFF00FF00);
    canvas.MultiplyTransform(QTransform::fromScale(100, 100));
    // If the scale applied, this fill would also clear pixel (7, 2).
    canvas.FillDeviceRect(QRect(0, 0, 5, 10), 0x00000000);
    const QImage &picture = canvas.Picture();
    EXPECT_EQ(qAlpha(picture.pixel(2, 2)), 0);
    EXPECT_EQ(picture.pixel(7, 2), 0xFF00FF00u);
}

TEST(TpgCanvas, StrokesDashesAndOpacity)
{
    TpgBitmapCanvas canvas;
    canvas.SetSize(40, 20);
    canvas.SetNoFill();
    canvas.SetStroke(0xFF000000, 2);
    // Dash lengths are in units, not multiples of the stroke width: x 5 falls in the first gap,
    // whereas doubled dashes would cover 0 to 8.
    canvas.SetDash({ 4, 4 }, 0);
    canvas.DrawLine(0, 5, 40, 5);
    // A zero width draws nothing (Qt would draw a one-pixel line).
    canvas.SetStroke(0xFF000000, 0);
    canvas.SetDash({}, 0);
    canvas.DrawLine(0, 10, 40, 10);
    canvas.SetNoStroke();
    canvas.SetFill(0xFFFF0000);
    canvas.MultiplyOpacity(0.5);
    canvas.DrawRectangle(0, 14, 40, 6);
    const QImage &picture = canvas.Picture();
    EXPECT_EQ(qAlpha(picture.pixel(1, 5)), 255);
    EXPECT_EQ(qAlpha(picture.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(9, 5)), 255);
    EXPECT_EQ(qAlpha(picture.pixel(20, 10)), 0);
    EXPECT_NEAR(qAlpha(picture.pixel(20, 16)), 128, 1);
}

} // namespace
