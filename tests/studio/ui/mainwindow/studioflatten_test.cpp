// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioflatten.h"

#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "studio/model/scene/tpgimageresource.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/render/tpgcanvas.h"

#include <gtest/gtest.h>

using namespace studio;

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

class Flatten : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }

    void SetUp() override
    {
        ClearRasterFormats();
        RegisterRasterFormats();
        TpgViewPort *root = scene.RootViewPort();
        root->GetWidth()->SetValue(root, 40);
        root->GetHeight()->SetValue(root, 30);
        // Three 10 x 10 squares: red top left, green top right, blue bottom left.
        red = Square(0, 0, kRed);
        green = Square(20, 0, kGreen);
        blue = Square(0, 20, kBlue);
        editor.SetCanvas(std::make_unique<TpgBitmapCanvas>());
        editor.SetScene(&scene);
    }
    void TearDown() override
    {
        editor.SetScene(nullptr);
        ClearRasterFormats();
    }

    int32_t Square(double x, double y, uint32_t colour)
    {
        auto *square = static_cast<TpgRectangle *>(
            TpgElement::CreateWithParent(TpgRectangle::StaticClass, scene.RootViewPort()));
        square->X()->SetValue(square, x);
        square->Y()->SetValue(square, y);
        square->Width()->SetValue(square, 10);
        square->Height()->SetValue(square, 10);
        static_cast<TpgPaintProp *>(square->GetProp(TpgPropId::Fill))->SetColor(square, colour);
        return square->Id();
    }

    // The root's first child as the flattened photo, checked for what every photo carries.
    TpgBitmap *Photo()
    {
        TpgViewPort *root = scene.RootViewPort();
        EXPECT_GE(root->ChildCount(), 1);
        auto *view = dynamic_cast<TpgImageView *>(root->GetChild(0));
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        EXPECT_TRUE(view->GetEditorOptions()->GetOptions() & eoBackground);
        EXPECT_DOUBLE_EQ(view->GetWidth()->GetValue(), 40.0);
        EXPECT_DOUBLE_EQ(view->GetHeight()->GetValue(), 30.0);
        // Held by the scene itself and marked changed, so the project embeds it.
        TpgImageResource *resource = view->GetResource();
        EXPECT_NE(resource, nullptr);
        EXPECT_TRUE(resource && resource->IsModified());
        TpgBitmap *bitmap = view->GetBitmap();
        EXPECT_EQ(bitmap->Width(), 40);
        EXPECT_EQ(bitmap->Height(), 30);
        return bitmap;
    }

    int ImageResources() const
    {
        int count = 0;
        for (TpgElement *element : scene.Elements())
            count += dynamic_cast<TpgImageResource *>(element) ? 1 : 0;
        return count;
    }

    TpgScene scene;
    TpgSceneEditor editor;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};

TEST_F(Flatten, SelectedShapesBecomeThePhotoAndTheOthersStayAboveIt)
{
    // The unselected square is the root's first child: the photo must still end up first.
    editor.Select(green);
    editor.Select(blue);
    ASSERT_EQ(editor.Selection().Count(), 2);

    FlattenSelected(editor);

    EXPECT_EQ(editor.Scene(), &scene);
    TpgViewPort *root = scene.RootViewPort();
    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->GetChild(1)->Id(), red);
    EXPECT_DOUBLE_EQ(root->GetWidth()->GetValue(), 40.0);
    EXPECT_DOUBLE_EQ(root->GetHeight()->GetValue(), 30.0);

    TpgBitmap *photo = Photo();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetPixel(25, 5), kGreen);
    EXPECT_EQ(photo->GetPixel(5, 25), kBlue);
    // Not the unselected square, and transparent where nothing was drawn.
    EXPECT_EQ(photo->GetPixel(5, 5), 0u);
    EXPECT_EQ(photo->GetPixel(35, 25), 0u);

    // Flattening again keeps one photo, the old one drawn into the new one, and one picture:
    // the old photo's would be embedded in the project as well.
    editor.Select(red);
    FlattenSelected(editor);
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(ImageResources(), 1);
    photo = Photo();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetPixel(5, 5), kRed);
    EXPECT_EQ(photo->GetPixel(25, 5), kGreen);
    EXPECT_EQ(photo->GetPixel(5, 25), kBlue);
}

TEST_F(Flatten, FlattenAllLeavesOneImageViewWithEveryShape)
{
    editor.Select(red);
    FlattenShapes(editor, 0);

    EXPECT_EQ(editor.Scene(), &scene);
    EXPECT_FALSE(editor.HasSelection());
    TpgViewPort *root = scene.RootViewPort();
    ASSERT_EQ(root->ChildCount(), 1);
    TpgBitmap *photo = Photo();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetPixel(5, 5), kRed);
    EXPECT_EQ(photo->GetPixel(25, 5), kGreen);
    EXPECT_EQ(photo->GetPixel(5, 25), kBlue);
    EXPECT_EQ(photo->GetPixel(35, 25), 0u);
    EXPECT_DOUBLE_EQ(root->GetWidth()->GetValue(), 40.0);

    // The renderer draws everything again afterwards.
    EXPECT_FALSE(editor.Renderer()->BackgroundOnly());
}

TEST_F(Flatten, WithoutAnySelectionThePhotoIsEmptyAndTheShapesStay)
{
    FlattenSelected(editor);
    TpgViewPort *root = scene.RootViewPort();
    ASSERT_EQ(root->ChildCount(), 4);
    TpgBitmap *photo = Photo();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetPixel(5, 5), 0u);
    EXPECT_EQ(root->GetChild(1)->Id(), green);
    EXPECT_EQ(root->GetChild(3)->Id(), red);
    EXPECT_FALSE(editor.Renderer()->BackgroundOnly());
}

TEST_F(Flatten, ARenderThatFailsLeavesTheSceneTheShapesAndTheRendererAsTheyWere)
{
    TpgSceneEditor bare; // no bitmap canvas: the render refuses
    bare.SetScene(&scene);
    bare.Select(green);
    EXPECT_THROW(FlattenSelected(bare), TpgError);
    EXPECT_FALSE(bare.Renderer()->BackgroundOnly());
    EXPECT_EQ(bare.Scene(), &scene);
    EXPECT_EQ(scene.RootViewPort()->ChildCount(), 3);
    // Still a shape the user can pick, not part of the background.
    auto *square = static_cast<TpgRectangle *>(scene.FindElement(green));
    EXPECT_FALSE(square->GetEditorOptions()->GetOptions() & eoBackground);
    bare.SetScene(nullptr);
}

} // namespace
