// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Sync lists: one item per element, in id order, kept in step with the scene's notices.
#include "studio/model/scene/tpggroup.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/view/sync/tpgsynclist.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace studio;

namespace {

// An item that logs its refreshes and is valid unless its id is listed as invalid.
class LoggingItem : public TpgSyncItem
{
public:
    // Both pointers are borrowed and must outlive the item. They point at fixture members, while
    // the lists holding the items are locals of the test bodies and are destroyed first.
    LoggingItem(TpgSyncList *list, int32_t id, std::vector<int32_t> *log,
                const std::set<int32_t> *invalid)
        : TpgSyncItem(list, id)
        , m_log(log)
        , m_invalid(invalid)
    {}
    // Appends the id, so the log shows the order of the refreshes and any repeats, not only which
    // items were reached.
    void Changed() override { m_log->push_back(ElementId()); }
    // Looks the id up at each call, so a change to the set takes effect on items that already
    // exist.
    bool IsValid() const override { return !m_invalid->count(ElementId()); }

private:
    std::vector<int32_t> *m_log;
    const std::set<int32_t> *m_invalid;
};

class TpgSyncListTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the model classes are registered before any
    // scene here creates an element.
    static void SetUpTestSuite() { RegisterModelClasses(); }

    // Creates the rectangle under the given parent, or directly in the fixture's scene when there
    // is none.
    TpgElement *Rectangle(TpgElement *parent = nullptr)
    {
        return parent ? TpgElement::CreateWithParent(TpgRectangle::StaticClass, parent)
                      : scene.CreateElement(TpgRectangle::StaticClass);
    }

    // Call this before SetContainer: binding a list already fills it with items, and those have to
    // be logging ones too. The factory captures the fixture, so it must not be used after the
    // fixture is gone.
    void UseLoggingItems(TpgSyncList &list)
    {
        list.SetItemFactory([this](TpgSyncList *owner, int32_t id) {
            return std::make_unique<LoggingItem>(owner, id, &refreshed, &invalid);
        });
    }

    // Reads the items by position without sorting them, so comparing the result checks the list's
    // order and the absence of duplicates as well as its content.
    static std::vector<int32_t> Ids(const TpgSyncList &list)
    {
        std::vector<int32_t> ids;
        for (int i = 0; i < list.Count(); ++i)
            ids.push_back(list.Items(i)->ElementId());
        return ids;
    }

    // The same for the result of Children, whose order may differ from that of the list.
    static std::vector<int32_t> Ids(const std::vector<TpgSyncItem *> &items)
    {
        std::vector<int32_t> ids;
        for (const TpgSyncItem *item : items)
            ids.push_back(item->ElementId());
        return ids;
    }

    // GoogleTest builds a new fixture for each test, so each starts with an empty scene. As a
    // member, the scene also outlives the lists declared in the test bodies.
    TpgScene scene;
    std::vector<int32_t> refreshed;
    std::set<int32_t> invalid;
};

TEST_F(TpgSyncListTest, ItemsStayInIdOrderWhateverTheAddOrder)
{
    // In the new scene these seven elements get the ids 1 to 7, which the rest of the test writes
    // out as numbers.
    for (int i = 0; i < 7; ++i)
        Rectangle();
    // With no options the list ignores the scene's notices. After SetContainer has filled it, only
    // the direct calls below change it.
    TpgSyncList list(0);
    list.SetContainer(&scene);
    EXPECT_EQ(Ids(list), (std::vector<int32_t> { 1, 2, 3, 4, 5, 6, 7 }));
    // Removes the items only. The elements stay in the scene, which is why AddElement can make
    // items for the same ids again.
    for (int32_t id = 1; id <= 7; ++id)
        list.RemoveElement(id);
    ASSERT_EQ(list.Count(), 0);

    for (int32_t id : { 5, 2, 7, 1, 4, 6, 3 })
        ASSERT_NE(list.AddElement(id), nullptr);
    EXPECT_EQ(Ids(list), (std::vector<int32_t> { 1, 2, 3, 4, 5, 6, 7 }));
    // A second add gives the same item, an unknown id none.
    EXPECT_EQ(list.AddElement(4), list.Find(4));
    EXPECT_EQ(list.AddElement(99), nullptr);
    EXPECT_EQ(list.Count(), 7);

    // Search gives the position of a hit, or the position where a missing id would go. Id 6 is at
    // index 5; once removed it still gives 5, now the place of id 7. Id 0 would go to the front,
    // and 100 to the end at index 6, the new count.
    int index = -1;
    EXPECT_TRUE(list.Search(6, index));
    EXPECT_EQ(index, 5);
    list.RemoveElement(6);
    // Removing an id that has no item must do nothing.
    list.RemoveElement(6);
    EXPECT_FALSE(list.Search(6, index));
    EXPECT_EQ(index, 5);
    EXPECT_FALSE(list.Search(0, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(list.Search(100, index));
    EXPECT_EQ(index, 6);
}

TEST_F(TpgSyncListTest, FollowsTheSceneNoticesItIsToldTo)
{
    // The same steps run for each way of following, and follows tells whether the list should
    // react at all.
    struct Case
    {
        const char *name;
        uint8_t options;
        bool follows;
    };
    const Case cases[] = {
        { "after-change notices", TpgSyncList::FollowAfter, true },
        { "before-change notices", TpgSyncList::FollowBefore, true },
        { "neither", 0, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is shared by the cases, so it is cleared to leave exactly one element for the
        // count of 1 below.
        scene.Clear();
        Rectangle();
        TpgSyncList list(c.options);
        list.SetContainer(&scene);
        ASSERT_EQ(list.Count(), 1);

        // A ListClear empties the list even while the scene still holds its elements...
        scene.BeforeChange(0, 0, TpgChangeKind::ListClear);
        // Both halves of the notice are sent by hand, so a list following either one sees its
        // half. The list without options keeps its single item.
        scene.AfterChange(0, 0, TpgChangeKind::ListClear);
        EXPECT_EQ(list.Count(), c.follows ? 0 : 1);
        // ...and the next ListUpdate rebuilds it.
        scene.BeginUpdate();
        scene.EndUpdate();
        // The count is 1 in each case, for different reasons: a following list has been filled
        // again from the scene, and the other one never lost its item.
        EXPECT_EQ(list.Count(), 1);
    }
}

TEST_F(TpgSyncListTest, AfterChangeNoticesAddAndRemoveItems)
{
    TpgSyncList list(TpgSyncList::FollowAfter);
    // The class is set before binding, so the filter already holds for the first fill and for each
    // later notice.
    list.SetElementClass(&TpgRectangle::StaticClass);
    list.SetContainer(&scene);
    // The group takes an id but gets no item, so the list's ids and the scene's ids differ from
    // here on.
    TpgElement *group = scene.CreateElement(TpgGroup::StaticClass);
    TpgElement *first = Rectangle(group);
    TpgElement *second = Rectangle();
    // Only rectangles get items.
    EXPECT_EQ(Ids(list), (std::vector<int32_t> { first->Id(), second->Id() }));
    // Deleting the element is enough: the scene's notice makes the list drop the item, with no
    // call to the list.
    delete first;
    EXPECT_EQ(Ids(list), (std::vector<int32_t> { second->Id() }));
    // Kinds beyond the known ones are ignored.
    list.Notify(&scene, second->Id(), 0, static_cast<TpgChangeKind>(9));
    EXPECT_EQ(list.Count(), 1);
    scene.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(TpgSyncListTest, RefreshWalksTheChildrenAsTheOptionsSay)
{
    // group { a, inner { b }, c }; c is no longer wanted.
    TpgElement *group = scene.CreateElement(TpgGroup::StaticClass);
    TpgElement *a = Rectangle(group);
    TpgElement *inner = TpgElement::CreateWithParent(TpgGroup::StaticClass, group);
    TpgElement *b = Rectangle(inner);
    TpgElement *c = Rectangle(group);
    // Marked before any list exists. The first two cases still find an item for c, so being
    // invalid does not by itself keep an element out of a list.
    invalid.insert(c->Id());

    struct Case
    {
        const char *name;
        uint8_t options;
        std::vector<int32_t> refreshed;
        bool keepsInvalid;
    };
    // The third case names only DropInvalidChildren, yet expects the children to be refreshed as
    // well. c is missing from its log because it is dropped instead of refreshed. b is expected
    // although it sits one level deeper, so the walk goes into inner.
    const Case cases[] = {
        { "itself only", TpgSyncList::FollowAfter, { group->Id() }, true },
        { "children too", TpgSyncList::FollowAfter | TpgSyncList::RefreshChildren,
          { group->Id(), a->Id(), inner->Id(), b->Id(), c->Id() }, true },
        { "invalid children dropped", TpgSyncList::FollowAfter | TpgSyncList::DropInvalidChildren,
          { group->Id(), a->Id(), inner->Id(), b->Id() }, false },
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.name);
        TpgSyncList list(cs.options);
        UseLoggingItems(list);
        list.SetContainer(&scene);
        // Cleared after binding, so the log holds only what the single notice below causes.
        refreshed.clear();
        scene.AfterChange(group->Id(), 0, TpgChangeKind::PropUpdate);
        EXPECT_EQ(refreshed, cs.refreshed);
        EXPECT_EQ(list.Find(c->Id()) != nullptr, cs.keepsInvalid);
        // A valid child keeps its item under each set of options.
        EXPECT_NE(list.Find(a->Id()), nullptr);
    }
}

TEST_F(TpgSyncListTest, ChildrenMakesMissingItemsInChildOrder)
{
    TpgElement *group = scene.CreateElement(TpgGroup::StaticClass);
    TpgElement *a = Rectangle(group);
    TpgElement *b = Rectangle(group);
    TpgElement *c = Rectangle(group);
    c->SetIndex(0); // child order c, b, a
    // No options, so no notice can bring back the two items removed below; only Children can.
    TpgSyncList list(0);
    list.SetContainer(&scene);
    // Leaves b as the only child with an item. Children then has to reuse one item and make two.
    list.RemoveElement(a->Id());
    list.RemoveElement(c->Id());

    TpgSyncItem *groupItem = list.Find(group->Id());
    ASSERT_NE(groupItem, nullptr);
    // The result follows the child order, here the reverse of the id order, so a result sorted by
    // id would fail.
    EXPECT_EQ(Ids(list.Children(groupItem)), (std::vector<int32_t> { c->Id(), b->Id(), a->Id() }));
    // The items made on the way have joined the list itself, which stays in id order.
    EXPECT_EQ(Ids(list), (std::vector<int32_t> { group->Id(), a->Id(), b->Id(), c->Id() }));

    // Children of another class are left out.
    list.SetElementClass(&TpgGroup::StaticClass);
    // The item is looked up again after the class change instead of using the earlier pointer. The
    // group is of the wanted class, so it must still have an item, while its three rectangles no
    // longer count as children.
    groupItem = list.Find(group->Id());
    ASSERT_NE(groupItem, nullptr);
    EXPECT_TRUE(list.Children(groupItem).empty());
    EXPECT_EQ(groupItem->Element(), group);

    // An item whose element is gone has no children.
    TpgSyncItem stray(&list, 999);
    // The stray item stands on the stack and is never added to the list. No element has id 999, so
    // both its element and its children come up empty.
    EXPECT_TRUE(list.Children(&stray).empty());
    EXPECT_EQ(stray.Element(), nullptr);
}

TEST_F(TpgSyncListTest, RebindingLeavesNoListenerBehind)
{
    TpgScene other;
    Rectangle();
    Rectangle();
    other.CreateElement(TpgRectangle::StaticClass);
    // Counted before binding, so the checks below hold whatever listeners the scene already has.
    const int32_t before = scene.Listeners().Count();
    {
        TpgSyncList list(TpgSyncList::FollowAfter);
        list.SetContainer(&scene);
        EXPECT_EQ(scene.Listeners().Count(), before + 1);
        EXPECT_EQ(list.Count(), 2);

        // Binding to another scene must do both halves: take the listener off the first scene and
        // fill the list from the second, here with one element in place of two.
        list.SetContainer(&other);
        EXPECT_EQ(scene.Listeners().Count(), before);
        EXPECT_EQ(other.Listeners().Count(), 1);
        EXPECT_EQ(list.Count(), 1);
        // The first scene's changes no longer reach the list.
        Rectangle();
        // The rectangle went into the first scene. A listener left there would have raised the
        // count.
        EXPECT_EQ(list.Count(), 1);
        other.CreateElement(TpgRectangle::StaticClass);
        EXPECT_EQ(list.Count(), 2);
    }
    // Destroying the list lets go of its scene.
    EXPECT_EQ(other.Listeners().Count(), 0);
}

} // namespace
