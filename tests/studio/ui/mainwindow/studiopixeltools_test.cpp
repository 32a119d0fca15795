// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiopixeltools.h"

#include "studio/ui/mainwindow/studiowindowtexts.h"
#include "studio/ui/tools/frameblockerase.h"
#include "studio/ui/tools/framefloodfill.h"
#include "studio/ui/tools/framereplacecolor.h"
#include "studio/ui/tools/frameselectcolor.h"
#include "tests/studio/ui/mainwindow/recordingwindowhost.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

using PixelToolWindows = WindowHostFixture;

constexpr uint32_t kRed = 0xFFFF0000u;

// Builds the left click the pixel tools would get for a point given in document coordinates: the
// editor maps it to device pixels, and the casts drop any fraction, so 12.7 becomes 12.
TpgMouseInfo clickAt(TpgSceneEditor &editor, QPointF doc)
{
    const QPointF device = editor.DocToDevice(doc);
    TpgMouseInfo mouse;
    mouse.Left = true;
    mouse.X = int(device.x());
    mouse.Y = int(device.y());
    return mouse;
}

// A fill shown as a preview is kept when another tool window is chosen: cancelling then
// brings nothing back.
TEST_F(PixelToolWindows, AnotherToolAcceptsTheFillInUse)
{
    tools->UseFloodFill();
    EXPECT_EQ(host.Shown, tools->FloodFillFrame);
    EXPECT_EQ(host.HelpTexts.last(), StudioHelpText(StudioHelp::FloodFill));
    tools->FloodFillFrame->frFloodFillColor->SetSelectColor32(kRed);
    tools->StartFloodFillPick();
    EXPECT_EQ(editor.ToolMode(), tmUser);
    // The click is handed straight to the tools instead of going through the editor, which is why
    // the mode is checked on its own first.
    tools->FloodFillAtClick(clickAt(editor, QPointF(5, 5)));
    EXPECT_EQ(host.PixelChanges, 1);
    EXPECT_NE(photo->GetPixel(5, 5), kGrey);

    // The host's ShowToolWindow runs LeaveTool and then KeepPreview before it records the new
    // frame; that settles the fill before the cancel below.
    tools->UseReplaceColor();
    EXPECT_EQ(host.Shown, tools->ReplaceColorFrame);
    EXPECT_EQ(editor.ToolMode(), tmNone);
    // Searched for in the whole list, since the next tool may add its own text after this one.
    EXPECT_TRUE(host.HelpTexts.contains(StudioHelpText(StudioHelp::AreaFilled)));
    const uint32_t filled = photo->GetPixel(5, 5);
    tools->CancelFloodFill();
    EXPECT_EQ(photo->GetPixel(5, 5), filled);
}

TEST_F(PixelToolWindows, CancelledFillBringsThePhotoBack)
{
    tools->UseFloodFill();
    tools->FloodFillFrame->frFloodFillColor->SetSelectColor32(kRed);
    tools->StartFloodFillPick();
    tools->FloodFillAtClick(clickAt(editor, QPointF(5, 5)));
    // No other window was chosen in between, so KeepPreview has not run for this fill and the
    // cancel can still undo it.
    tools->CancelFloodFill();
    EXPECT_EQ(photo->GetPixel(5, 5), kGrey);
    EXPECT_EQ(editor.ToolMode(), tmNone);
}

// Leaving the pencil eraser stops it; with no tool window to follow, stopping was all.
TEST_F(PixelToolWindows, LeavingThePencilEraserStopsIt)
{
    // Both rounds share one fixture, so the second also shows that a stopped eraser can be started
    // again.
    for (const bool toAnother : { false, true }) {
        SCOPED_TRACE(toAnother);
        tools->UsePencilEraser();
        ASSERT_EQ(host.Shown, tools->BlockEraseFrame);
        EXPECT_EQ(editor.ToolMode(), tmUser);
        EXPECT_TRUE(bool(editor.OnUserDrag));

        // LeaveTool has to agree even when null follows: on false the host returns early and Shown
        // would stay the eraser's frame.
        host.ShowToolWindow(toAnother ? static_cast<TfrToolWin *>(tools->FloodFillFrame) : nullptr);
        EXPECT_EQ(host.Shown,
                  toAnother ? static_cast<TfrToolWin *>(tools->FloodFillFrame) : nullptr);
        EXPECT_EQ(editor.ToolMode(), tmNone);
        EXPECT_FALSE(bool(editor.OnUserClick));
        EXPECT_FALSE(bool(editor.OnUserDrag));
        EXPECT_EQ(host.HelpTexts.last(), StudioHelpText(StudioHelp::PencilStopped));
    }
}

TEST_F(PixelToolWindows, ThePencilEraserNeedsAPhoto)
{
    TpgScene bare;
    editor.SetScene(&bare);
    tools->UsePencilEraser();
    EXPECT_EQ(host.Shown, tools->BlockEraseFrame);
    EXPECT_EQ(editor.ToolMode(), tmNone);
    EXPECT_TRUE(host.HelpTexts.isEmpty());
    // The local scene is destroyed when the test ends, before TearDown runs, so the editor must
    // let go of it here.
    editor.SetScene(nullptr);
}

// A colour picked from the photo goes to the chooser that asked for it, and the click is the
// pick's only one.
TEST_F(PixelToolWindows, AColourPickFillsTheChooserThatAsked)
{
    // Red covers x 5 to 10 and y 2 to 7, so the click at (7, 4) has at least two red pixels on
    // every side and a rounding shift of one still hits red.
    for (int y = 2; y < 8; ++y)
        for (int x = 5; x < 11; ++x)
            photo->SetPixel(x, y, kRed);
    TfrSelectColor *target = tools->ReplaceColorFrame->frTargetColor;
    tools->StartColorPick(target);
    EXPECT_EQ(editor.ToolMode(), tmUser);
    // The click names no chooser: the tools must remember the one given to StartColorPick.
    tools->PickColorAtClick(clickAt(editor, QPointF(7, 4)));
    EXPECT_EQ(target->SelectColor32(), kRed);
    EXPECT_EQ(editor.ToolMode(), tmNone);
}

} // namespace
} // namespace studio
