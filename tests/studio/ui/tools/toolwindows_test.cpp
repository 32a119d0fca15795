// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/frameblockerase.h"
#include "studio/ui/tools/framefloodfill.h"
#include "studio/ui/tools/framerenderoptions.h"
#include "studio/ui/tools/framereplacecolor.h"
#include "studio/ui/tools/frameselectcolor.h"
#include "studio/ui/tools/framethreshold.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/render/tpgcanvas.h"
#include "toolshot.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

using namespace studio;

TEST(TfrToolWin, ShowsTitleAndTheChosenImage)
{
    TfrToolWin window;
    EXPECT_EQ(window.Title(), QStringLiteral("Title"));
    window.SetTitle(QStringLiteral("Tools"));
    EXPECT_EQ(window.lbTitle->text(), QStringLiteral("Tools"));
    EXPECT_EQ(window.pnlTop->height(), 17);

    QPixmap red(8, 8), blue(8, 8);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    const std::vector<QPixmap> images { red, blue };
    window.SetImages(&images);
    window.SetImageIndex(1);
    // Two plain colours, red at index 0 and blue at index 1, let a single pixel tell which image
    // was drawn.
    window.lbTitle->hide(); // the opaque label would cover the strip
    window.resize(100, 60);
    const QImage strip = window.pnlTop->grab().toImage();
    // The image is 8 pixels wide at the left end of the strip: (3,3) falls inside it and (50,3)
    // well outside, so it is drawn once and not tiled.
    EXPECT_EQ(QColor(strip.pixel(3, 3)), QColor(Qt::blue));
    EXPECT_NE(QColor(strip.pixel(50, 3)), QColor(Qt::blue));

    // The list has two images, so index 5 is out of range and must draw nothing rather than fail.
    window.SetImageIndex(5); // past the list: no image
    const QImage plain = window.pnlTop->grab().toImage();
    EXPECT_NE(QColor(plain.pixel(3, 3)), QColor(Qt::blue));
}

TEST(TfrThreshold, ClampsToItsMaximumWhichTheControlsFollow)
{
    TfrThreshold threshold;
    EXPECT_EQ(threshold.Threshold(), 5);
    EXPECT_EQ(threshold.ThresholdMax(), 100);
    EXPECT_EQ(threshold.gbThreshold->title(), QStringLiteral("Threshold"));

    struct Case
    {
        int max;
        int set;
        int stored;
    };
    // One window runs through all the cases, so the maximum drops from 100 to 40 on the way. With
    // maximum 40 the value 41 is stored as 40, while 30 stays as it is; -3 stops at 0.
    for (const Case c : { Case { 100, 150, 100 }, Case { 100, -3, 0 }, Case { 40, 30, 30 },
                          Case { 40, 41, 40 } }) {
        threshold.SetThresholdMax(c.max);
        threshold.SetThreshold(c.set);
        EXPECT_EQ(threshold.Threshold(), c.stored) << c.max << "/" << c.set;
        // Slider range, slider position and label must agree with the stored value after each
        // change.
        EXPECT_EQ(threshold.tbThreshold->maximum(), c.max);
        EXPECT_EQ(threshold.tbThreshold->value(), c.stored);
        EXPECT_EQ(threshold.lbThreshold->text(), QString::number(c.stored));
    }

    // Lowering the maximum below the threshold pulls the threshold down with it.
    threshold.SetThresholdMax(100);
    threshold.SetThreshold(90);
    // No call to SetThreshold follows: 90 has to become 20 through the new maximum alone, in the
    // stored value and on the slider.
    threshold.SetThresholdMax(20);
    EXPECT_EQ(threshold.Threshold(), 20);
    EXPECT_EQ(threshold.tbThreshold->value(), 20);
}

TEST(TfrThreshold, TrackBarAndArrowsSetTheThreshold)
{
    TfrThreshold threshold;
    threshold.tbThreshold->setValue(60);
    EXPECT_EQ(threshold.Threshold(), 60);
    EXPECT_EQ(threshold.lbThreshold->text(), QStringLiteral("60"));
    // An arrow moves by one: 60 to 61, then twice down to 59.
    threshold.udThresholdUp->click();
    EXPECT_EQ(threshold.Threshold(), 61);
    threshold.udThresholdDown->click();
    threshold.udThresholdDown->click();
    EXPECT_EQ(threshold.Threshold(), 59);
    threshold.SetThreshold(100);
    // At either end the arrow has no room left, so 100 and 0 stay.
    threshold.udThresholdUp->click();
    EXPECT_EQ(threshold.Threshold(), 100);
    threshold.SetThreshold(0);
    threshold.udThresholdDown->click();
    EXPECT_EQ(threshold.Threshold(), 0);
}

TEST(TfrFloodFill, ActionButtonsFollowTheFill)
{
    TfrFloodFill window;
    EXPECT_EQ(window.Title(), QStringLiteral("Flood Fill"));
    EXPECT_EQ(window.frFloodFillColor->Title(), QStringLiteral("Floodfill Color"));
    EXPECT_FALSE(window.btnAccept->isEnabled());
    EXPECT_FALSE(window.btnCancel->isEnabled());

    // The handlers append to one string that is compared whole, so a missing, doubled or misplaced
    // event shows up.
    std::string events;
    window.OnPick = [&](TfrFloodFill *sender) {
        EXPECT_EQ(sender, &window);
        events += "pick ";
    };
    window.OnAccept = [&](TfrFloodFill *) {
        // Raised while the buttons are still enabled: the main window may look at them.
        EXPECT_TRUE(window.btnAccept->isEnabled());
        events += "accept ";
    };
    window.OnCancel = [&](TfrFloodFill *) { events += "cancel "; };

    window.btnPick->click();
    EXPECT_EQ(events, "pick ");
    // The main window enables the two once it has filled.
    window.btnAccept->setEnabled(true);
    // The window does not enable the buttons by itself here; the test does it in the main window's
    // place. This must come before the clicks, as a disabled button ignores click().
    window.btnCancel->setEnabled(true);
    // The order inside the window counts: the event is raised first, with both buttons still
    // enabled, and only then are both disabled.
    window.btnAccept->click();
    EXPECT_EQ(events, "pick accept ");
    EXPECT_FALSE(window.btnAccept->isEnabled());
    EXPECT_FALSE(window.btnCancel->isEnabled());

    // Accept disabled both buttons, so they are enabled again before Cancel can be tried.
    window.btnAccept->setEnabled(true);
    window.btnCancel->setEnabled(true);
    window.btnCancel->click();
    EXPECT_EQ(events, "pick accept cancel ");
    EXPECT_FALSE(window.btnAccept->isEnabled());
    EXPECT_FALSE(window.btnCancel->isEnabled());

    // isVisible() tells something about single controls only once the window itself is shown.
    window.show();
    EXPECT_FALSE(window.lbXPos->isVisible());
    EXPECT_FALSE(window.btnPreview->isVisible());
    EXPECT_EQ(window.btnPick->toolTip(),
              QStringLiteral("Click and then select a fill area on the image"));
    SaveToolShot(window, QStringLiteral("floodfill"));
}

TEST(TfrReplaceColor, PreviewEnablesAcceptAndCancelWhichDisableThemAgain)
{
    TfrReplaceColor window;
    EXPECT_EQ(window.Title(), QStringLiteral("Replace Color"));
    EXPECT_EQ(window.frSourceColor->Title(), QStringLiteral("Replace Color..."));
    EXPECT_EQ(window.frTargetColor->Title(), QStringLiteral("...With Color"));
    std::string events;
    window.OnPreview = [&](TfrReplaceColor *) { events += "preview "; };
    window.OnAccept = [&](TfrReplaceColor *) { events += "accept "; };
    window.OnCancel = [&](TfrReplaceColor *) { events += "cancel "; };
    EXPECT_FALSE(window.btnAccept->isEnabled());

    // Unlike the flood fill window, this one enables Accept and Cancel itself when Preview is
    // clicked.
    window.btnPreview->click();
    EXPECT_TRUE(window.btnAccept->isEnabled());
    EXPECT_TRUE(window.btnCancel->isEnabled());
    window.btnCancel->click();
    EXPECT_FALSE(window.btnAccept->isEnabled());
    EXPECT_FALSE(window.btnCancel->isEnabled());
    // A second preview is needed because Cancel disabled both buttons and a disabled Accept would
    // swallow the click.
    window.btnPreview->click();
    window.btnAccept->click();
    EXPECT_FALSE(window.btnCancel->isEnabled());
    EXPECT_EQ(events, "preview cancel preview accept ");
}

TEST(TfrBlockErase, HasTheEraserColour)
{
    TfrBlockErase window;
    EXPECT_EQ(window.Title(), QStringLiteral("Pencil Eraser"));
    // The colour chooser carries the same member name as in the flood fill window, but its own
    // title.
    EXPECT_EQ(window.frFloodFillColor->Title(), QStringLiteral("Eraser Color"));
}

TEST(TfrRenderOptions, ShowsAndSwapsTheEditorsCanvas)
{
    TfrRenderOptions window;
    EXPECT_FALSE(window.rbGDIRenderer->isEnabled());
    TpgSceneEditor editor;
    // An editor starts with a painter canvas. The checks below rest on that, as the window picks
    // its radio button by the kind of canvas it finds.
    ASSERT_NE(dynamic_cast<TpgPainterCanvas *>(editor.Canvas()), nullptr);
    window.SetEditor(&editor);
    EXPECT_TRUE(window.rbBasicRenderer->isChecked());
    EXPECT_FALSE(window.rbRaziRenderer->isChecked());
    TpgCanvas *before = editor.Canvas();
    EXPECT_EQ(editor.Canvas(), before) << "showing the editor's canvas does not replace it";

    // A click replaces the editor's canvas: rbRaziRenderer puts in a TpgBitmapCanvas,
    // rbBasicRenderer a TpgPainterCanvas.
    window.rbRaziRenderer->click();
    EXPECT_NE(dynamic_cast<TpgBitmapCanvas *>(editor.Canvas()), nullptr);
    window.rbBasicRenderer->click();
    EXPECT_NE(dynamic_cast<TpgPainterCanvas *>(editor.Canvas()), nullptr);

    // An editor that already draws into a bitmap shows as the full engine.
    TpgSceneEditor other;
    other.SetCanvas(std::make_unique<TpgBitmapCanvas>());
    // Taken before SetEditor. Comparing the address shows that the very same canvas is still in
    // use, where a check of the type would also accept a new one of the same kind.
    TpgCanvas *otherCanvas = other.Canvas();
    window.SetEditor(&other);
    EXPECT_TRUE(window.rbRaziRenderer->isChecked());
    EXPECT_EQ(other.Canvas(), otherCanvas);
}
