// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The scene: its listeners, the update bracket as they see it, the root view port and names.
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgviewport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace studio;

namespace {

const char *KindName(TpgChangeKind kind)
{
    // There is no default branch, so a compiler that checks enum switches can point out a kind
    // added later. A value outside the enum ends at the question mark.
    switch (kind) {
    case TpgChangeKind::ListClear: return "ListClear";
    case TpgChangeKind::ListUpdate: return "ListUpdate";
    case TpgChangeKind::ElementAdd: return "ElementAdd";
    case TpgChangeKind::ElementRemove: return "ElementRemove";
    case TpgChangeKind::ElementListAdd: return "ElementListAdd";
    case TpgChangeKind::ElementListRemove: return "ElementListRemove";
    case TpgChangeKind::PropAdd: return "PropAdd";
    case TpgChangeKind::PropRemove: return "PropRemove";
    case TpgChangeKind::PropUpdate: return "PropUpdate";
    }
    return "?";
}

class TpgSceneTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, so the model classes are registered by the
    // time a test asks the scene for elements.
    static void SetUpTestSuite() { RegisterModelClasses(); }

    // Registers a listener for owner whose assigned events append
    // "<name> before|after <element> <argument> <kind>" to the log.
    TpgSceneListener *Listen(const void *owner, const std::string &name, bool before, bool after)
    {
        TpgSceneListener *listener = scene.Listeners().AddListener(owner);
        // Called with a phase, this returns the handler for it. Both lambdas hold name by value,
        // because the handler outlives the string passed to Listen.
        auto record = [this, name](const char *phase) {
            return [this, name, phase](TpgScene *sender, int32_t element, int32_t argument,
                                       TpgChangeKind kind) {
                EXPECT_EQ(sender, &scene);
                log.push_back(name + " " + phase + " " + std::to_string(element) + " "
                              + std::to_string(argument) + " " + KindName(kind));
            };
        };
        // An event that is not wanted stays empty, which lets a test check that the scene passes
        // over it.
        if (before)
            listener->OnBeforeChange = record("before");
        if (after)
            listener->OnAfterChange = record("after");
        return listener;
    }

    // Members are destroyed in reverse order, so the log is gone before the scene. That works only
    // because a scene being destroyed calls no listener, which the last test checks.
    TpgScene scene;
    std::vector<std::string> log;
};

TEST_F(TpgSceneTest, ListenersHearEachChangeInListOrderSkippingUnassignedEvents)
{
    // The element is made before anyone listens, so its creation does not appear in the log.
    auto *rect = static_cast<TpgRectangle *>(scene.CreateElement(TpgRectangle::StaticClass));
    // The integers only lend their addresses, which serve as distinct owners.
    int first = 0;
    int second = 0;
    Listen(&first, "first", false, true);
    Listen(&second, "second", true, true);

    static_cast<TpgHLengthProp *>(rect->GetProp(TpgPropId::RectangleX))->SetValue(rect, 5);

    // Notices are grouped by phase and not by listener: all the before events come first, then the
    // after events, each group in the order of registration. The numbers are the element's id and
    // the id of the changed property.
    const std::vector<std::string> expected = {
        "second before 1 10 PropUpdate",
        "first after 1 10 PropUpdate",
        "second after 1 10 PropUpdate",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(TpgSceneTest, UpdateBracketShowsListenersOnlyItsOpeningAndClosing)
{
    auto *rect = static_cast<TpgRectangle *>(scene.CreateElement(TpgRectangle::StaticClass));
    int owner = 0;
    Listen(&owner, "l", true, true);

    // Brackets nest, and only the outermost pair is reported. The value change and the new element
    // inside give no notices of their own, so a listener has to treat the closing ListUpdate,
    // which names no element, as a possible change of everything.
    scene.BeginUpdate();
    scene.BeginUpdate();
    static_cast<TpgHLengthProp *>(rect->GetProp(TpgPropId::RectangleX))->SetValue(rect, 5);
    scene.CreateElement(TpgRectangle::StaticClass);
    scene.EndUpdate();
    // The inner end must stay silent, since one bracket is still open.
    EXPECT_EQ(log, std::vector<std::string> { "l before 0 0 ListUpdate" });
    scene.EndUpdate();

    const std::vector<std::string> expected = { "l before 0 0 ListUpdate", "l after 0 0 ListUpdate" };
    EXPECT_EQ(log, expected);
}

TEST_F(TpgSceneTest, ListenersAreRemovedByOwnerAndFoundByIndex)
{
    int a = 0;
    int b = 0;
    TpgSceneListener *first = Listen(&a, "a", true, true);
    TpgSceneListener *second = Listen(&b, "b", true, true);
    EXPECT_EQ(scene.Listeners().Count(), 2);
    EXPECT_EQ(scene.Listeners().GetListener(0), first);
    EXPECT_EQ(scene.Listeners().GetListener(1), second);
    // An index outside the list gives null on either side instead of failing.
    EXPECT_EQ(scene.Listeners().GetListener(2), nullptr);
    EXPECT_EQ(scene.Listeners().GetListener(-1), nullptr);
    EXPECT_EQ(first->Owner, &a);

    int stranger = 0;
    // An owner that was never registered is ignored, so clean-up code may remove its listener
    // without asking first.
    scene.Listeners().RemoveListener(&stranger);
    scene.Listeners().RemoveListener(&a);
    EXPECT_EQ(scene.Listeners().Count(), 1);
    // The remaining listener moves down to index 0, so an index must not be kept across a removal.
    EXPECT_EQ(scene.Listeners().GetListener(0), second);

    scene.CreateElement(TpgRectangle::StaticClass);
    const std::vector<std::string> expected = { "b before 1 0 ElementAdd", "b after 1 0 ElementAdd" };
    EXPECT_EQ(log, expected);
}

// A listener that removes another (or itself) from inside its event: the removed one is not
// called for the rest of that notice and nothing it held is used after it is gone.
TEST_F(TpgSceneTest, ListenerMayRemoveListenersWhileBeingNotified)
{
    int a = 0;
    int b = 0;
    TpgSceneListener *first = Listen(&a, "a", false, true);
    Listen(&b, "b", false, true);
    first->OnAfterChange = [this, &b](TpgScene *, int32_t, int32_t, TpgChangeKind) {
        log.push_back("a removes b");
        scene.Listeners().RemoveListener(&b);
    };
    // Removing itself: the event object is released while it runs.
    TpgSceneListener *self = Listen(&log, "self", false, false);
    self->OnAfterChange = [this](TpgScene *, int32_t, int32_t, TpgChangeKind) {
        // The log entry is written before the removal, and the handler touches nothing it captured
        // after that call, which may have released it.
        log.push_back("self removes itself");
        scene.Listeners().RemoveListener(&log);
    };

    scene.CreateElement(TpgRectangle::StaticClass);
    scene.CreateElement(TpgRectangle::StaticClass);
    // In the first notice the second listener is removed before its turn and stays silent, then
    // the third one removes itself. In the second notice only the first is left; its repeated
    // removal finds no such owner and has no effect.
    const std::vector<std::string> expected
        = { "a removes b", "self removes itself", "a removes b" };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(scene.Listeners().Count(), 1);
}

TEST_F(TpgSceneTest, RootViewPortIsCreatedOnceAsBackground)
{
    int owner = 0;
    Listen(&owner, "l", false, true);
    TpgViewPort *root = scene.RootViewPort();
    ASSERT_NE(root, nullptr);
    // Compares the class objects by address, so a derived view port would not pass.
    EXPECT_EQ(&root->Class(), &TpgViewPort::StaticClass);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(root->GetEditorOptions()->GetOptions(), eoBackground);
    EXPECT_TRUE(root->GetEditorOptions()->IsOwn(root));
    EXPECT_EQ(scene.RootViewPort(), root);
    EXPECT_EQ(scene.Elements().Count(), 1);
    // The view port is added first and gets its options afterwards through an ordinary property
    // change, so listeners see two steps. The log is read after the second request, which shows
    // that finding the existing root causes no notice.
    const std::vector<std::string> expected = { "l after 1 0 ElementAdd", "l after 1 150 PropUpdate" };
    EXPECT_EQ(log, expected);
}

TEST_F(TpgSceneTest, RootViewPortIsTheFirstTopLevelPlainViewPort)
{
    // An image view is a view port too, but never the root; nor is a nested view port.
    scene.CreateElement(TpgImageView::StaticClass);
    // By order of creation the image view has id 1, the group 2, the view port nested in it 3, and
    // the one expected as root 4. The last view port also qualifies but comes later.
    TpgElement *group = scene.CreateElement(TpgGroup::StaticClass);
    TpgElement::CreateWithParent(TpgViewPort::StaticClass, group);
    TpgElement *plain = scene.CreateElement(TpgViewPort::StaticClass);
    scene.CreateElement(TpgViewPort::StaticClass);

    EXPECT_EQ(scene.RootViewPort(), plain);
    // Found, not made: it keeps its options.
    EXPECT_EQ(scene.RootViewPort()->GetEditorOptions()->GetOptions(), 0);
    // Still the five elements made above, so the search did not add one.
    EXPECT_EQ(scene.Elements().Count(), 5);
}

TEST_F(TpgSceneTest, ClearForgetsTheRootAndTheNextRequestMakesANewOne)
{
    // Makes a root before the listener exists, so that only the notices of Clear are logged.
    scene.RootViewPort();
    int owner = 0;
    Listen(&owner, "l", true, true);
    scene.Clear();
    // Emptying the scene is reported once as a whole, with no removal notice for each element. A
    // listener that keeps data per element has to drop all of it on ListClear.
    const std::vector<std::string> cleared = { "l before 0 0 ListClear", "l after 0 0 ListClear" };
    EXPECT_EQ(log, cleared);
    EXPECT_EQ(scene.Elements().Count(), 0);

    TpgViewPort *root = scene.RootViewPort();
    // Ids start again at 1 after Clear, so an id remembered from before may now belong to a
    // different element.
    EXPECT_EQ(root->Id(), 1);
    EXPECT_EQ(scene.Elements().Count(), 1);
}

// The root is an element like any other: freed or taken out of the scene, it is never handed
// out again.
TEST_F(TpgSceneTest, FreedRootIsNeverHandedOut)
{
    TpgViewPort *root = scene.RootViewPort();
    scene.CreateElement(TpgRectangle::StaticClass);
    // Deleting an element also takes it out of the scene, so the rectangle and the new root make
    // up the two counted below. The new pointer is not compared with the old one, because the
    // freed address may be used again.
    delete root;
    TpgViewPort *next = scene.RootViewPort();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Container(), &scene);
    EXPECT_EQ(scene.Elements().Count(), 2);

    // Removal takes the element out without freeing it, so from here on the test owns it and has
    // to delete it at the end. As it is still alive, its address cannot be reused and the
    // comparison below is meaningful.
    scene.RemoveElement(next);
    TpgViewPort *third = scene.RootViewPort();
    EXPECT_NE(third, next);
    EXPECT_EQ(third->Container(), &scene);
    delete next;
}

TEST_F(TpgSceneTest, FindByNameMatchesBytesExactlyInIdOrder)
{
    TpgElement *first = scene.CreateElement(TpgRectangle::StaticClass);
    TpgElement *second = scene.CreateElement(TpgGroup::StaticClass);
    TpgElement *third = scene.CreateElement(TpgRectangle::StaticClass);
    // Names need not be unique. The second and third element share one, and the search returns the
    // one with the lower id.
    static_cast<TpgStringProp *>(second->GetProp(TpgPropId::Name))->SetValue(second, "Logo");
    static_cast<TpgStringProp *>(third->GetProp(TpgPropId::Name))->SetValue(third, "Logo");
    // The last character is a single byte above 0x7F, which must be stored and compared as it is,
    // with no change of encoding.
    static_cast<TpgStringProp *>(first->GetProp(TpgPropId::Name))->SetValue(first, "grad\xe9");

    EXPECT_EQ(scene.FindByName("Logo"), second);
    EXPECT_EQ(scene.FindByName("logo"), nullptr);
    EXPECT_EQ(scene.FindByName("LOGO"), nullptr);
    EXPECT_EQ(scene.FindByName("grad\xe9"), first);
    // The whole name has to match, so a leading part of it finds nothing.
    EXPECT_EQ(scene.FindByName("Log"), nullptr);
}

TEST_F(TpgSceneTest, DestroyingTheSceneTellsNoListener)
{
    // Declared outside the block, so the counter is still valid while the scene inside is
    // destroyed.
    int calls = 0;
    {
        TpgScene local;
        // Gives the scene an element to take down. It is made before the listener is added, so its
        // creation is not counted.
        local.RootViewPort();
        TpgSceneListener *listener = local.Listeners().AddListener(&calls);
        listener->OnBeforeChange = [&calls](TpgScene *, int32_t, int32_t, TpgChangeKind) { ++calls; };
        // Both events share the same handler, so a notice in either phase would raise the count.
        listener->OnAfterChange = listener->OnBeforeChange;
    }
    EXPECT_EQ(calls, 0);
}

} // namespace
