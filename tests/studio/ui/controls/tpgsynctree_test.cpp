// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The shape list follows the scene's structure.
#include "studio/ui/controls/tpgsynctree.h"

#include "studio/model/core/tpgstringprop.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/model/scene/tpgviewport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace studio;

namespace {

// Checks that the tree's model mirrors the elements of the scene it is given. SetScene fills the
// tree and starts listening, after which creating, naming or deleting elements shows up in the
// captions without another call. Setting another scene or null must remove the listener from the
// former one.
class ShapeList : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }

    QStringList Captions(const QModelIndex &parent = {})
    {
        QStringList captions;
        QAbstractItemModel *model = tree.model();
        for (int row = 0; row < model->rowCount(parent); ++row)
            captions << model->index(row, 0, parent).data().toString();
        return captions;
    }
    // Looked up on each call, because a model reset invalidates indexes taken earlier.
    QModelIndex Root() { return tree.model()->index(0, 0, {}); }

    // Declared before the tree and therefore destroyed after it, so the tree never outlives the
    // scene it listens to.
    TpgScene scene;
    TpgSyncTree tree;
};

TEST_F(ShapeList, NewSceneShowsOneRootWithoutChildren)
{
    // The result is dropped; the call is there for its effect on the scene before the tree reads
    // it.
    scene.RootViewPort();
    tree.SetScene(&scene);
    EXPECT_EQ(Captions(), QStringList { "ViewPort" });
    EXPECT_FALSE(tree.model()->hasChildren(Root()));
    EXPECT_EQ(tree.ElementOfNode(Root()), scene.RootViewPort());
}

TEST_F(ShapeList, FollowsChildrenComingAndGoing)
{
    TpgViewPort *root = scene.RootViewPort();
    tree.SetScene(&scene);
    auto *rect = TpgElement::CreateWithParent(TpgRectangle::StaticClass, root);
    auto *text = static_cast<TpgText *>(TpgElement::CreateWithParent(TpgText::StaticClass, root));
    // A name replaces the class caption; the rectangle has none and stays "Rectangle".
    text->GetName()->SetValue(text, "Slogan");
    tree.expandAll();
    EXPECT_EQ(Captions(Root()), (QStringList { "Rectangle", "Slogan" }));
    // A child that goes takes its node with it, and the view is told (it caches rows).
    QSignalSpy resets(tree.model(), &QAbstractItemModel::modelReset);
    delete rect;
    EXPECT_GE(resets.count(), 1);
    EXPECT_EQ(Captions(Root()), QStringList { "Slogan" });
    scene.Clear();
    EXPECT_TRUE(Captions().isEmpty());
}

TEST_F(ShapeList, AnotherSceneOrNoneStopsListening)
{
    TpgScene other;
    tree.SetScene(&scene);
    // Counted with the tree already attached, so exactly one listener must go.
    const int before = scene.Listeners().Count();
    tree.SetScene(&other);
    EXPECT_EQ(scene.Listeners().Count(), before - 1);
    // Detaches the tree before the local scene is destroyed at the end of the test.
    tree.SetScene(nullptr);
    EXPECT_EQ(other.Listeners().Count(), 0);
    EXPECT_TRUE(Captions().isEmpty());
}

} // namespace
