// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgsceneviewer.h"

#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpglengthunit.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/render/tpgrenderer.h"
#include "viewerfixtures.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace studio;
using namespace studio::test;

namespace {

// Records what the viewer asks it to draw.
class RecordingRenderer : public TpgRenderer
{
public:
    // Draws nothing and keeps the raw pointers. The view pointer is stored rather than the matrix
    // so that a test can check whose transform was passed; it is valid only while that transform's
    // owner lives.
    void RenderElement(TpgElement *element, const TpgAffineTransform *view) override
    {
        rendered.push_back(element);
        views.push_back(view);
    }
    std::vector<TpgElement *> rendered;
    std::vector<const TpgAffineTransform *> views;
};

// Gives each test a scene whose root is 2 inches wide and 300 high in its default unit. The viewer
// is a local of each test, so it goes before the scene and the view, which it is still bound to.
class SceneViewer : public ::testing::Test
{
protected:
    // Runs once, before the first fixture object and therefore before its scene member is built.
    static void SetUpTestSuite() { RegisterModelClasses(); }
    void SetUp() override
    {
        TpgViewPort *root = scene.RootViewPort();
        root->GetWidth()->SetValue(root, 2);
        root->GetWidth()->SetUnit(root, luIn);
        root->GetHeight()->SetValue(root, 300);
    }

    TpgScene scene;
    FakeView view;
};

TEST_F(SceneViewer, BindingSizesTheContentFromTheRootAndFollowsTheScene)
{
    auto owned = std::make_unique<RecordingRenderer>();
    // Ownership moves into the viewer on the next line, so this plain pointer is the test's way to
    // the records and holds only while the viewer lives.
    RecordingRenderer *renderer = owned.get();
    TpgSceneViewer viewer(std::move(owned));
    viewer.SetView(view.Link());
    // The baseline that unbinding has to return to at the end of the test.
    const int listeners = scene.Listeners().Count();
    viewer.SetScene(&scene);
    // Two inches at 90 dots per inch.
    EXPECT_DOUBLE_EQ(viewer.ContentWidth(), 180);
    EXPECT_DOUBLE_EQ(viewer.ContentHeight(), 300);
    EXPECT_EQ(view.contentArea, QRect(0, 0, 180, 300));
    EXPECT_EQ(renderer->Scene(), &scene);
    // The viewer's own listener, and its renderer's for the item list.
    const int bound = scene.Listeners().Count();
    EXPECT_GT(bound, listeners);

    // Binding the same scene again adds no second listener.
    viewer.SetScene(&scene);
    EXPECT_EQ(scene.Listeners().Count(), bound);

    // Drops what binding itself recorded, so a rectangle seen below can only come from the new
    // element.
    view.invalidated.clear();
    TpgElement::CreateWithParent(TpgRectangle::StaticClass, scene.RootViewPort());
    EXPECT_FALSE(view.invalidated.empty());

    QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    viewer.Paint(painter, QRect(0, 0, 10, 10));
    painter.end();
    // One call for the root is expected, although the root now has a child: the viewer hands over
    // the root and does not walk the children itself.
    ASSERT_EQ(renderer->rendered.size(), 1u);
    EXPECT_EQ(renderer->rendered[0], scene.RootViewPort());
    // Compares addresses: the renderer must get the viewer's own transform, not an equal copy.
    EXPECT_EQ(renderer->views[0], &viewer.Transform());

    // Binding null is how a scene is released. The count must drop to the baseline, so the
    // renderer's listener has to go along with the viewer's.
    viewer.SetScene(nullptr);
    EXPECT_EQ(scene.Listeners().Count(), listeners);
    view.invalidated.clear();
    TpgElement::CreateWithParent(TpgRectangle::StaticClass, scene.RootViewPort());
    EXPECT_TRUE(view.invalidated.empty());
}

TEST_F(SceneViewer, TheViewerLeavesTheSceneWhenItGoes)
{
    const int listeners = scene.Listeners().Count();
    size_t repaints = 0;
    {
        TpgSceneViewer viewer;
        viewer.SetView(view.Link());
        viewer.SetScene(&scene);
        EXPECT_GT(scene.Listeners().Count(), listeners);
        // Read as the last step of the block, so any repaint asked for during destruction would
        // raise the count above it.
        repaints = view.invalidated.size();
    }
    EXPECT_EQ(scene.Listeners().Count(), listeners);
    // Going, it asks nothing of the view.
    EXPECT_EQ(view.invalidated.size(), repaints);
    // A change after the viewer is gone reaches no freed listener.
    TpgElement::CreateWithParent(TpgRectangle::StaticClass, scene.RootViewPort());
}

TEST_F(SceneViewer, ARootInUnitsThatDoNotResolveKeepsTheSize)
{
    TpgViewPort *root = scene.RootViewPort();
    // Setting the unit is not what fails; the error arises when the width is resolved during
    // binding, and SetScene must not let it out.
    root->GetWidth()->SetUnit(root, 200); // no such unit
    TpgSceneViewer viewer;
    EXPECT_NO_THROW(viewer.SetScene(&scene));
    // Nobody set a content size, so 30 x 40 is what a new viewer starts with. The height stays at
    // 40 although the root's 300 would resolve: the size is taken as a whole or not at all.
    EXPECT_DOUBLE_EQ(viewer.ContentWidth(), 30);
    EXPECT_DOUBLE_EQ(viewer.ContentHeight(), 40);
}

} // namespace
