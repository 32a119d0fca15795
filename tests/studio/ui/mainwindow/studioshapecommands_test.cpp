// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioshapecommands.h"

#include "studio/ui/mainwindow/studiofolders.h"
#include "studio/ui/mainwindow/studiowindowtexts.h"
#include "tests/studio/ui/mainwindow/recordingwindowhost.h"
#include "tests/support/fakeprompts.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

// Feeds finished drawing commands and transform requests to StudioShapeCommands and checks what
// reaches the scene, the photo and the user. A test first picks a tool, then hands over the points
// through CommandDone, since the tool picked before decides what the same points do. Results are
// read from the child count of the root viewport, the host's recorded help texts and pixel
// changes, and the questions collected by the prompts.
class ShapeCommands : public WindowHostFixture
{
protected:
    void SetUp() override
    {
        WindowHostFixture::SetUp();
        commands
            = std::make_unique<StudioShapeCommands>(editor, host, *tools, folders, ghostscript);
    }

    int childCount() { return scene.RootViewPort()->ChildCount(); }
    static TpgCommandInfo square()
    {
        TpgCommandInfo info;
        // The corners run around the outline, so the sides, 15 long each, do not cross.
        for (const QPointF point :
             { QPointF(5, 5), QPointF(20, 5), QPointF(20, 20), QPointF(5, 20) })
            info.AddPoint(point);
        return info;
    }

    StudioFolders folders;
    TpgGhostscriptSettings ghostscript;
    std::unique_ptr<StudioShapeCommands> commands;
    FakePrompts prompts;
};

// The same finished polygon is a new shape, or, drawn with the lasso, erases the photo.
TEST_F(ShapeCommands, APolygonIsAShapeUnlessTheLassoDrewIt)
{
    // An opaque red mark inside the 5 to 20 square, so that erasing the area shows at this pixel.
    photo->SetPixel(12, 12, 0xFFFF0000u);
    const int before = childCount();
    commands->AddPolygon();
    commands->CommandDone(icPolygon, square());
    EXPECT_EQ(childCount(), before + 1);
    EXPECT_EQ(host.PixelChanges, 0);

    commands->UseLassoEraser();
    EXPECT_EQ(host.HelpTexts.last(), StudioHelpText(StudioHelp::Lasso));
    commands->CommandDone(icPolygon, square());
    EXPECT_EQ(childCount(), before + 1);
    EXPECT_EQ(host.PixelChanges, 1);
    EXPECT_EQ(host.HelpTexts.last(), StudioHelpText(StudioHelp::LogoErased));
    // Only the loss of the red is checked, not the colour that replaces it.
    EXPECT_NE(photo->GetPixel(12, 12), 0xFFFF0000u);

    // Picking the polygon tool again must end the lasso mode: the count goes from before + 1 to
    // before + 2.
    commands->AddPolygon();
    commands->CommandDone(icPolygon, square());
    EXPECT_EQ(childCount(), before + 2);
}

TEST_F(ShapeCommands, EachTransformKindExplainsItselfAndASwitchIsAsked)
{
    commands->AddRectangle();
    TpgCommandInfo box;
    box.AddPoint(QPointF(5, 5));
    box.AddPoint(QPointF(20, 15));
    commands->CommandDone(icRectangle, box);
    const int32_t id = FirstSelectedElement(editor);
    // The transforms below act on the selection, so the test stops here if the new rectangle is
    // not selected.
    ASSERT_NE(id, 0);

    const std::pair<TpgTransformKind, StudioHelp> kinds[] = {
        { TpgTransformKind::Standard, StudioHelp::StandardTransform },
        { TpgTransformKind::Projective, StudioHelp::ProjectiveTransform },
        { TpgTransformKind::Curved, StudioHelp::CurvedTransform },
    };
    bool first = true;
    for (const auto &[kind, help] : kinds) {
        // The first kind replaces no transform, so an answer queued for it would be left over for
        // a later question.
        if (!first)
            prompts.questionAnswers.enqueue(true); // yes, switch
        commands->AddTransform(kind);
        EXPECT_EQ(host.HelpTexts.last(), StudioHelpText(help)) << int(kind);
        EXPECT_TRUE(HasTransform(editor, id));
        first = false;
    }
    // Three kinds, two switches asked about.
    EXPECT_EQ(prompts.shown.size(), 2);

    // No: the transform stays and nothing is explained.
    const qsizetype texts = host.HelpTexts.size();
    // The rectangle is Curved after the loop, so Standard is a switch again and raises the third
    // question.
    prompts.questionAnswers.enqueue(false);
    commands->AddTransform(TpgTransformKind::Standard);
    EXPECT_EQ(host.HelpTexts.size(), texts);
    EXPECT_EQ(prompts.shown.size(), 3);

    commands->RemoveTransform();
    EXPECT_FALSE(HasTransform(editor, id));
    commands->AddTransform(TpgTransformKind::Standard); // none to lose: not asked
    EXPECT_EQ(prompts.shown.size(), 3);
    EXPECT_TRUE(HasTransform(editor, id));
}

TEST_F(ShapeCommands, TransformsNeedASelection)
{
    // Without a selection the call must end before it explains or asks anything.
    editor.ClearSelection();
    commands->AddTransform(TpgTransformKind::Curved);
    EXPECT_TRUE(host.HelpTexts.isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

} // namespace
} // namespace studio
