// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/frameselectcolor.h"

#include "studio/ui/tools/eyedropperimage.h"
#include "tests/studio/ui/tools/toolshot.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

using namespace studio;

namespace {

// Colours here are 0x00BBGGRR with red in the low byte, while QImage::pixel returns ARGB, so an
// expected colour has to be turned round before the two compare. 0x7F7FFF gives red 0xFF, green
// 0x7F and blue 0x7F, that is 0xFFFF7F7F. qRgb sets alpha to 0xFF, which matches the opaque pixels
// of Format_RGB32.
QRgb Rgb(uint32_t bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The swatch as drawn, at a size that is no multiple of 8 so the clipped last squares count.
QImage Swatch(TfrSelectColor &chooser)
{
    // 21 is 8 + 8 + 5 and 13 is 8 + 5, so the third column and the second row of squares are cut
    // to 5 pixels. grab() also paints a widget that was never shown.
    chooser.pbColor->setFixedSize(21, 13);
    return chooser.pbColor->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(TfrSelectColor, StartsOpaqueWhite)
{
    TfrSelectColor chooser;
    EXPECT_EQ(chooser.SelectColor(), 0xFFFFFFu);
    EXPECT_EQ(chooser.SelectOpacity(), 255);
    EXPECT_EQ(chooser.SelectColor32(), 0xFFFFFFFFu);
    EXPECT_EQ(chooser.Title(), QStringLiteral("Selected Color:"));
}

TEST(TfrSelectColor, OpacityIsClampedAndShownEverywhere)
{
    struct Case
    {
        int set;
        int stored;
    };
    for (const Case c : { Case { 300, 255 }, Case { -5, 0 }, Case { 128, 128 } }) {
        TfrSelectColor chooser;
        // 77 is a value no case ends on. Without it the case 300 would pass on the starting
        // opacity of 255 even if the setter did nothing.
        chooser.SetSelectOpacity(77);
        chooser.SetSelectOpacity(c.set);
        EXPECT_EQ(chooser.SelectOpacity(), c.stored) << c.set;
        EXPECT_EQ(chooser.tbOpacity->value(), c.stored) << c.set;
        EXPECT_EQ(chooser.lbOpacity->text(), QString::number(c.stored)) << c.set;
    }
}

TEST(TfrSelectColor, PacksColourAndOpacityAsArgb)
{
    TfrSelectColor chooser;
    // 0x00BBGGRR: red 0x11, green 0x22, blue 0x33.
    chooser.SetSelectColor(0x332211);
    // The opacity becomes the top byte and the colour's bytes swap ends: 0x332211 with 0x80 gives
    // 0x80112233.
    chooser.SetSelectOpacity(0x80);
    EXPECT_EQ(chooser.SelectColor32(), 0x80112233u);

    // The way back: AA is red in ARGB, so it lands in the low byte of the stored colour, and 0x40
    // goes to the opacity and its slider.
    chooser.SetSelectColor32(0x40AABBCC);
    EXPECT_EQ(chooser.SelectColor(), 0xCCBBAAu);
    EXPECT_EQ(chooser.SelectOpacity(), 0x40);
    EXPECT_EQ(chooser.tbOpacity->value(), 0x40);
}

TEST(TfrSelectColor, WithoutOpacityHidesItsControlsAndStaysOpaque)
{
    TfrSelectColor chooser;
    // isVisible() is false for a child of a window that is not shown, so without this the checks
    // for hidden controls would prove nothing and the later check for a visible slider would fail.
    chooser.show();
    chooser.SetOpacityEnabled(false);
    for (QWidget *control :
         { static_cast<QWidget *>(chooser.lbOpacityTitle),
           static_cast<QWidget *>(chooser.lbOpacity), static_cast<QWidget *>(chooser.tbOpacity),
           static_cast<QWidget *>(chooser.udOpacityUp),
           static_cast<QWidget *>(chooser.udOpacityDown) })
        EXPECT_FALSE(control->isVisible());
    // 0x0000FF is pure red here; with full opacity it packs to 0xFFFF0000.
    chooser.SetSelectColor(0x0000FF);
    EXPECT_EQ(chooser.SelectColor32(), 0xFFFF0000u);

    chooser.SetOpacityEnabled(true);
    EXPECT_TRUE(chooser.tbOpacity->isVisible());
    // Bringing the opacity controls back must not bring Button1 with them.
    EXPECT_FALSE(chooser.Button1->isVisible());
}

TEST(TfrSelectColor, UserChangesStepTheOpacityAndAreReported)
{
    TfrSelectColor chooser;
    int reports = 0;
    chooser.OnUserChange = [&](TfrSelectColor *sender) {
        EXPECT_EQ(sender, &chooser);
        ++reports;
    };
    // From 100 the steps below run 99, 100, 101 and then 40 by the slider.
    chooser.SetSelectOpacity(100);
    EXPECT_EQ(reports, 0) << "a setter is not the user";

    chooser.udOpacityDown->click();
    EXPECT_EQ(chooser.SelectOpacity(), 99);
    chooser.udOpacityUp->click();
    chooser.udOpacityUp->click();
    EXPECT_EQ(chooser.SelectOpacity(), 101);
    chooser.tbOpacity->setValue(40);
    EXPECT_EQ(chooser.SelectOpacity(), 40);
    EXPECT_EQ(chooser.lbOpacity->text(), QStringLiteral("40"));
    // Three arrow clicks and one slider move: one report for a change, even though slider, label
    // and stored value all move with it.
    EXPECT_EQ(reports, 4);

    chooser.SetSelectOpacity(255);
    // At the upper end a step leaves 255 and neither wraps round nor goes past it.
    chooser.udOpacityUp->click();
    EXPECT_EQ(chooser.SelectOpacity(), 255);
}

TEST(TfrSelectColor, ColourDialogChoiceIsTakenOnlyOnOk)
{
    TfrSelectColor chooser;
    chooser.SetSelectColor(0x123456);
    std::optional<uint32_t> answer;
    uint32_t offered = 0;
    int reports = 0;
    // The callback answers at once, so click() returns with the choice made. It captures answer by
    // reference: empty means cancelled, and assigning it later changes what the next click gets.
    chooser.ChooseColor = [&](uint32_t current) {
        offered = current;
        return answer;
    };
    chooser.OnUserChange = [&](TfrSelectColor *) { ++reports; };

    chooser.btnSelect->click();
    EXPECT_EQ(offered, 0x123456u);
    EXPECT_EQ(chooser.SelectColor(), 0x123456u);
    // A cancelled choice keeps the colour and is not reported as a user change.
    EXPECT_EQ(reports, 0);

    answer = 0x00FF00;
    chooser.btnSelect->click();
    EXPECT_EQ(chooser.SelectColor(), 0x00FF00u);
    EXPECT_EQ(reports, 1);
}

TEST(TfrSelectColor, PickButtonRaisesThePickEvent)
{
    TfrSelectColor chooser;
    chooser.btnPick->click(); // nothing assigned: nothing happens
    TfrSelectColor *picked = nullptr;
    chooser.OnPickColor = [&](TfrSelectColor *sender) { picked = sender; };
    chooser.btnPick->click();
    EXPECT_EQ(picked, &chooser);
    EXPECT_EQ(chooser.btnPick->toolTip(), QStringLiteral("Pick color from image"));
    EXPECT_EQ(chooser.btnSelect->toolTip(), QStringLiteral("Select color"));
}

// The pick button shows the eye dropper the pick cursor is made of, not a letter.
TEST(TfrSelectColor, PickButtonShowsTheEyeDropper)
{
    TfrSelectColor chooser;
    EXPECT_TRUE(chooser.btnPick->text().isEmpty());
    // An assertion, because a null icon would leave no picture for the comparison below.
    ASSERT_FALSE(chooser.btnPick->icon().isNull());
    const QImage shown = chooser.btnPick->icon().pixmap(16, 16).toImage();
    // Both sides are brought to one format first, since QImage's comparison also depends on the
    // format and not only on the colours.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
              EyeDropperImage().toImage().convertToFormat(QImage::Format_ARGB32));
    SaveToolShot(chooser, QStringLiteral("selectcolor"));
}

TEST(TfrSelectColor, SwatchBlendsOverAWhiteAndSilverChecker)
{
    struct Case
    {
        uint32_t color;
        int opacity;
        uint32_t even;
        uint32_t odd;
    };
    const Case cases[] = {
        // Fully transparent: the bare checker.
        { 0x0000FF, 0, 0xFFFFFF, 0xC0C0C0 },
        // Opaque: the colour on both.
        { 0x0000FF, 255, 0x0000FF, 0x0000FF },
        // Half red: per channel (bg x 127 + c x 128) div 255.
        // Over white: red (255*127+255*128)/255 = 255, green/blue 255*127/255 = 127.
        // Over silver: red (192*127+255*128)/255 = 223, green/blue 192*127/255 = 95.
        { 0x0000FF, 128, 0x7F7FFF, 0x5F5FDF },
    };
    for (const Case &c : cases) {
        TfrSelectColor chooser;
        chooser.SetSelectColor(c.color);
        chooser.SetSelectOpacity(c.opacity);
        const QImage image = Swatch(chooser);
        // The points below are read straight from the image, so a wrong size must stop the test
        // first. A square is even when x div 8 plus y div 8 is even: (8,8) gives 1 + 1 = 2, and
        // (7,7) is the last pixel of square 0.
        ASSERT_EQ(image.size(), QSize(21, 13));
        // Column c, row r: even squares at (0,0), (16,0), (8,8); odd at (8,0), (0,8), (20,12).
        for (QPoint p : { QPoint(0, 0), QPoint(7, 7), QPoint(16, 0), QPoint(8, 8) })
            EXPECT_EQ(image.pixel(p), Rgb(c.even)) << c.opacity << " at " << p.x() << "," << p.y();
        // (20,12) lies in column 2, row 1, sum 3, inside the clipped corner square; (15,7) is the
        // last pixel of column 1, row 0.
        for (QPoint p : { QPoint(8, 0), QPoint(0, 8), QPoint(20, 12), QPoint(15, 7) })
            EXPECT_EQ(image.pixel(p), Rgb(c.odd)) << c.opacity << " at " << p.x() << "," << p.y();
    }
}
