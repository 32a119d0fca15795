// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "coremodelfixtures.h"

#include "studio/model/core/tpgbinaryprop.h"
#include "studio/model/core/tpgcountedrefprop.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgproplist.h"
#include "studio/model/core/tpgregistry.h"
#include "studio/model/core/tpgstyle.h"
#include "studio/model/core/tpgstyleprop.h"

#include <gtest/gtest.h>

#include <thread>

using namespace studio;
using studio::test::ErrorOf;
using namespace studio::test;

namespace {

using K = TpgChangeKind;

// Property ids of the two links a lookup follows. They are numbered apart from the element
// classes, where 3 is the id of the style class.
constexpr int32_t CloneId = 2;
constexpr int32_t StyleId = 3;

// The property found may be an inherited or default object; passing the element makes the link its
// own.
void SetRef(TpgElement *element, int32_t id, TpgElement *target)
{
    static_cast<TpgRefProp *>(element->GetProp(id))->SetTarget(element, target);
}

TpgElement *RefOf(TpgElement *element, int32_t id)
{
    return static_cast<TpgRefProp *>(element->GetProp(id))->GetTarget();
}

// Starts each test with a group holding one shape, and no notices from creating them.
class TpgElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test, so repeated calls must do no harm, although registering the same
        // id twice raises an error.
        RegisterCoreTestClasses();
        group = scene.CreateElement(TestGroup::StaticClass);
        shape = TpgElement::CreateWithParent(TestShape::StaticClass, group);
        scene.notices.clear();
    }

    RecordingContainer scene;
    TpgElement *group = nullptr;
    TpgElement *shape = nullptr;
};

// Starts from the weakest source and adds a stronger one at each step, with falling values 1.0,
// 0.8, 0.6, 0.4 and 0.2. The weaker values stay set, so each result shows which source wins.
TEST_F(TpgElementTest, LookupTakesOwnThenStyleThenCloneThenParentThenDefault)
{
    TpgElement *style = scene.CreateElement(TpgStyle::StaticClass);
    TpgElement *source = scene.CreateElement(TestShape::StaticClass);

    EXPECT_EQ(FloatOf(shape, TestOpacityId), 1.0); // the registered default text
    SetFloat(group, TestOpacityId, 0.8);
    EXPECT_EQ(FloatOf(shape, TestOpacityId), 0.8);
    SetRef(shape, CloneId, source);
    SetFloat(source, TestOpacityId, 0.6);
    EXPECT_EQ(FloatOf(shape, TestOpacityId), 0.6);
    SetRef(shape, StyleId, style);
    SetFloat(style, TestOpacityId, 0.4);
    EXPECT_EQ(FloatOf(shape, TestOpacityId), 0.4);
    SetFloat(shape, TestOpacityId, 0.2);
    EXPECT_EQ(FloatOf(shape, TestOpacityId), 0.2);

    // A style or clone source that reaches an existing default ends the lookup there,
    // before the parent is asked.
    shape->GetProp(TestOpacityId)->Reset(shape);
    style->GetProp(TestOpacityId)->Reset(style);
    source->GetProp(TestOpacityId)->Reset(source);
    // The group still has 0.8, yet the shape gets 1.0: the default object exists since the first
    // lookup above, and the style finds it before the search comes to the parent.
    EXPECT_EQ(FloatOf(shape, TestOpacityId), 1.0);
}

TEST_F(TpgElementTest, UninheritedPropertyTakesTheDefaultOverTheParent)
{
    TpgElement *other = scene.CreateElement(TestShape::StaticClass);
    SetFloat(group, TestWidthId, 5.0);
    scene.notices.clear();
    EXPECT_EQ(FloatOf(shape, TestWidthId), 0.0);

    // Two elements without values of their own share one default object.
    TpgProp *first = shape->GetProp(TestWidthId);
    EXPECT_EQ(other->GetProp(TestWidthId), first);
    EXPECT_EQ(scene.Defaults().OwnProps().Find(TestWidthId), first);
    EXPECT_TRUE(scene.notices.empty());
}

TEST_F(TpgElementTest, LookupErrors)
{
    // Two different refusals: a registered id that this class does not have, and an id that no
    // property is registered under.
    EXPECT_EQ(ErrorOf([&] { group->GetProp(TestShapeOnlyId); }),
              "No such property for class TestGroup");
    EXPECT_EQ(ErrorOf([&] { group->GetProp(4242); }), "Unknown property type with id 4242");

    // A style refuses a property without the style flag, and does not raise.
    TpgElement *style = scene.CreateElement(TpgStyle::StaticClass);
    EXPECT_EQ(FloatOf(style, TestWidthId), 0.0);
    SetRef(shape, StyleId, style);
    SetFloat(group, TestWidthId, 3.0);
    // The refusal through the style leads to the default. The group's 3.0 is not taken either,
    // since the width is not inherited from a parent.
    EXPECT_EQ(FloatOf(shape, TestWidthId), 0.0);
}

// Lookups through a style linked to itself, or through two clones linked to each other, must end.
// Coming back to an element already being searched counts as finding no link, so the default is
// returned; a value set inside the loop is still found.
TEST_F(TpgElementTest, StyleAndCloneLoopsAreTakenAsAbsentLinks)
{
    TpgElement *style = scene.CreateElement(TpgStyle::StaticClass);
    SetRef(style, StyleId, style);
    SetRef(shape, StyleId, style);
    EXPECT_EQ(FloatOf(shape, TestOpacityId), 1.0);
    SetFloat(style, TestOpacityId, 0.3);
    EXPECT_EQ(FloatOf(shape, TestOpacityId), 0.3);

    TpgElement *a = scene.CreateElement(TestShape::StaticClass);
    TpgElement *b = scene.CreateElement(TestShape::StaticClass);
    SetRef(a, CloneId, b);
    SetRef(b, CloneId, a);
    EXPECT_EQ(FloatOf(a, TestWidthId), 0.0);
    SetFloat(b, TestWidthId, 7.0);
    EXPECT_EQ(FloatOf(a, TestWidthId), 7.0);
    EXPECT_EQ(FloatOf(b, TestWidthId), 7.0);
}

// A change gives one notice before and one after it. Setting an equal value is silent only if the
// value is already the element's own; Assign notifies even then.
TEST_F(TpgElementTest, SettersNotifyOnlyWhenTheValueBecomesOwnOrChanges)
{
    const Notice before { true, shape->Id(), TestOpacityId, K::PropUpdate };
    const Notice after { false, shape->Id(), TestOpacityId, K::PropUpdate };

    // Inherited, set to the value it already has: becomes own, with notices.
    SetFloat(shape, TestOpacityId, 1.0);
    EXPECT_EQ(scene.notices, (std::vector<Notice> { before, after }));
    EXPECT_TRUE(shape->GetProp(TestOpacityId)->IsOwn(shape));

    scene.notices.clear();
    SetFloat(shape, TestOpacityId, 1.0);
    EXPECT_TRUE(scene.notices.empty());

    // Assign never compares.
    shape->GetProp(TestOpacityId)->Assign(shape, *shape->GetProp(TestOpacityId));
    EXPECT_EQ(scene.notices, (std::vector<Notice> { before, after }));

    scene.notices.clear();
    SetFloat(group, TestOpacityId, 0.5);
    // Removing the own value has its own notice kind, PropRemove. The lookup then reaches the
    // group again and returns 0.5.
    shape->GetProp(TestOpacityId)->Reset(shape);
    EXPECT_EQ(scene.notices,
              (std::vector<Notice> { { true, group->Id(), TestOpacityId, K::PropUpdate },
                                     { false, group->Id(), TestOpacityId, K::PropUpdate },
                                     { true, shape->Id(), TestOpacityId, K::PropRemove },
                                     { false, shape->Id(), TestOpacityId, K::PropRemove } }));
    EXPECT_EQ(FloatOf(shape, TestOpacityId), 0.5);
    EXPECT_FALSE(shape->GetProp(TestOpacityId)->IsOwn(shape));

    // Reset of an inherited value does nothing.
    scene.notices.clear();
    // The property found is now the group's object. Reset must see that it does not belong to the
    // shape and leave it alone, which the group's 0.5 confirms.
    shape->GetProp(TestOpacityId)->Reset(shape);
    EXPECT_TRUE(scene.notices.empty());
    EXPECT_EQ(FloatOf(group, TestOpacityId), 0.5);
}

TEST_F(TpgElementTest, BinaryDataAndTargetsNotifyWithPropUpdate)
{
    TpgElement *resource = scene.CreateElement(TestResource::StaticClass);
    scene.notices.clear();
    // Looks the property up on each use: the first SetData gives the resource an object of its
    // own, and a pointer kept from before would still lead to the default.
    const auto data = [&] { return static_cast<TpgBinaryProp *>(resource->GetProp(TestDataId)); };
    // The length is given apart from the bytes, because a zero byte in the middle must not end the
    // data.
    data()->SetData(resource, "ab\0c", 4);
    data()->SetData(resource, "ab\0c", 4); // always, even with the same bytes
    EXPECT_EQ(data()->Data(), std::string("ab\0c", 4));
    EXPECT_EQ(scene.notices.size(), 4u);
    // Two calls gave four notices, so index 2 is the one before the second, equal write.
    EXPECT_EQ(scene.notices[2], (Notice { true, resource->Id(), TestDataId, K::PropUpdate }));
    data()->SetData(resource, nullptr, 0);
    EXPECT_EQ(data()->Data(), "");

    scene.notices.clear();
    SetRef(shape, TestLinkId, group);
    // Links compare before they notify, unlike binary data: the second call with the same target
    // adds nothing.
    SetRef(shape, TestLinkId, group);
    EXPECT_EQ(scene.notices,
              (std::vector<Notice> { { true, shape->Id(), TestLinkId, K::PropUpdate },
                                     { false, shape->Id(), TestLinkId, K::PropUpdate } }));
}

// Adding reports the new element first and then its place in the parent's list; removing goes the
// other way round, list first and element last. In element notices the element's id comes before
// the parent's, in list notices the parent's comes before the child's.
TEST_F(TpgElementTest, StructureChangesNotifyTheContainer)
{
    TpgElement *child = TpgElement::CreateWithParent(TestShape::StaticClass, group);
    // Both ids are read now because the child is gone by the time the removal notices are
    // compared.
    const int32_t g = group->Id();
    const int32_t c = child->Id();
    EXPECT_EQ(scene.notices,
              (std::vector<Notice> { { true, c, g, K::ElementAdd },
                                     { false, c, g, K::ElementAdd },
                                     { true, g, c, K::ElementListAdd },
                                     { false, g, c, K::ElementListAdd } }));
    scene.notices.clear();
    delete child;
    EXPECT_EQ(scene.notices,
              (std::vector<Notice> { { true, g, c, K::ElementListRemove },
                                     { false, g, c, K::ElementListRemove },
                                     { true, c, g, K::ElementRemove },
                                     { false, c, g, K::ElementRemove } }));
    scene.notices.clear();
    // Clearing reports one pair for the whole container with ids of 0, not a pair for each
    // element. The id count starts again from 0 as well.
    scene.Clear();
    EXPECT_EQ(
        scene.notices,
        (std::vector<Notice> { { true, 0, 0, K::ListClear }, { false, 0, 0, K::ListClear } }));
    EXPECT_EQ(scene.Elements().Count(), 0);
    EXPECT_EQ(scene.LastId(), 0);
}

// Brackets nest: with two begins, only the outermost pair sends notices, so the first EndUpdate
// stays silent.
TEST_F(TpgElementTest, UpdateBracketSendsOneBeforeAndOneAfter)
{
    scene.BeginUpdate();
    scene.BeginUpdate();
    scene.EndUpdate();
    EXPECT_EQ(scene.notices, (std::vector<Notice> { { true, 0, 0, K::ListUpdate } }));
    scene.EndUpdate();
    EXPECT_EQ(
        scene.notices,
        (std::vector<Notice> { { true, 0, 0, K::ListUpdate }, { false, 0, 0, K::ListUpdate } }));
    EXPECT_EQ(ErrorOf([&] { scene.EndUpdate(); }), "Update begin/end mismatch error");
    // The surplus EndUpdate lowers the count before it raises its error, and the count stays at -1
    // afterwards.
    EXPECT_EQ(scene.UpdateCount(), -1);
}

// The freed element had the newest id, so the next element gets the same one. A reference that
// kept only the number would now point to the newcomer; instead it is emptied when its target
// goes.
TEST_F(TpgElementTest, FreedNewestIdIsReusedButNeverRetargetsAReference)
{
    TpgElement *target = scene.CreateElement(TestShape::StaticClass);
    const int32_t id = target->Id();
    SetRef(shape, TestLinkId, target);
    delete target;
    EXPECT_EQ(RefOf(shape, TestLinkId), nullptr);

    TpgElement *newcomer = scene.CreateElement(TestShape::StaticClass);
    EXPECT_EQ(newcomer->Id(), id);
    EXPECT_EQ(RefOf(shape, TestLinkId), nullptr);
    EXPECT_EQ(scene.FindElement(id), newcomer);
    // Id 0 stands for no element, so looking it up gives null rather than an error.
    EXPECT_EQ(scene.FindElement(0), nullptr);
}

TEST_F(TpgElementTest, FreeingAParentKeepsItsChildrenAsTopLevelElements)
{
    TpgElement *second = TpgElement::CreateWithParent(TestShape::StaticClass, group);
    const int32_t g = group->Id();
    scene.notices.clear();
    // Deleting the group does not delete its children, only their link to it. They are let go from
    // the last to the first, so the first notice names the second child, and the group's own
    // removal comes at the end.
    delete group;
    EXPECT_EQ(shape->Parent(), nullptr);
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(scene.FindElement(shape->Id()), shape);
    EXPECT_EQ(scene.notices.front(), (Notice { true, g, second->Id(), K::ElementListRemove }));
    EXPECT_EQ(scene.notices.back(), (Notice { false, g, 0, K::ElementRemove }));
    // Both are saved as top-level elements.
    const QByteArray bytes = SaveBytes(scene);
    EXPECT_EQ(bytes.count(char(0x80)), 2);
}

TEST_F(TpgElementTest, ChildListAndIndex)
{
    // Asking for the list raises an error in a class without sub-elements, while asking for the
    // count is allowed and gives 0.
    EXPECT_EQ(ErrorOf([&] { shape->ChildList(); }), "Sub-elements not allowed in this element");
    EXPECT_EQ(shape->ChildCount(), 0);
    EXPECT_EQ(ErrorOf([&] { TpgElement::CreateWithParent(TestShape::StaticClass, shape); }),
              "Sub-elements not allowed in this element");
    EXPECT_EQ(scene.Elements().Count(), 2); // the refused child left nothing behind

    // Without a parent only the current index 0 is accepted.
    EXPECT_EQ(group->GetIndex(), 0);
    group->SetIndex(0);
    EXPECT_EQ(ErrorOf([&] { group->SetIndex(1); }), "Illegal element index");

    TpgElement *b = TpgElement::CreateWithParent(TestShape::StaticClass, group);
    TpgElement *c = TpgElement::CreateWithParent(TestShape::StaticClass, group);
    scene.notices.clear();
    // SetIndex exchanges two places and does not shift the elements between them: shape, b, c
    // becomes c, b, shape. The new order is made without a notice.
    shape->SetIndex(2);
    EXPECT_EQ(group->GetChild(0), c);
    EXPECT_EQ(group->GetChild(1), b);
    EXPECT_EQ(group->GetChild(2), shape);
    EXPECT_EQ(group->GetChild(3), nullptr);
    EXPECT_EQ(shape->GetIndex(), 2);
    EXPECT_TRUE(scene.notices.empty());
    // An index past the end and a negative one are refused with different texts, because the
    // negative one is caught by the list itself.
    EXPECT_EQ(ErrorOf([&] { shape->SetIndex(3); }), "Illegal element index");
    EXPECT_EQ(ErrorOf([&] { shape->SetIndex(-1); }), "List index out of bounds (-1)");

    // Moving to another parent takes the element out of the old list.
    TpgElement *other = scene.CreateElement(TestGroup::StaticClass);
    b->SetParent(other);
    EXPECT_EQ(group->ChildCount(), 2);
    EXPECT_EQ(other->GetChild(0), b);
    // A refused move leaves the element where it was.
    EXPECT_EQ(ErrorOf([&] { b->SetParent(c); }), "Sub-elements not allowed in this element");
    EXPECT_EQ(b->Parent(), other);
    EXPECT_EQ(other->GetChild(0), b);
}

// A resource counts the counted references to it. When the count falls to 0 its own values are
// removed, but the element stays in the container under its id.
TEST_F(TpgElementTest, LastCountedReferenceClearsTheTargetsValues)
{
    auto *resource = static_cast<TpgRefElement *>(scene.CreateElement(TestResource::StaticClass));
    static_cast<TpgBinaryProp *>(resource->GetProp(TestDataId))->SetData(resource, "png", 3);
    TpgElement *other = scene.CreateElement(TestShape::StaticClass);
    SetRef(shape, TestImageId, resource);
    SetRef(other, TestImageId, resource);
    EXPECT_EQ(resource->UseCount(), 2);
    EXPECT_EQ(static_cast<TpgCountedRefProp *>(shape->GetProp(TestImageId))->TargetId(),
              resource->Id());

    // One of two references goes: the count falls to 1 and the data is kept.
    shape->GetProp(TestImageId)->Reset(shape);
    EXPECT_EQ(resource->UseCount(), 1);
    EXPECT_EQ(resource->OwnProps().Count(), 1);

    // Deleting a referring element releases its reference just as Reset does, and as the last one
    // it empties the resource.
    delete other;
    EXPECT_EQ(resource->UseCount(), 0);
    EXPECT_EQ(resource->OwnProps().Count(), 0);
    EXPECT_EQ(scene.FindElement(resource->Id()), resource); // it stays in the container
}

// The newcomer takes over the freed resource's id. It gets data of its own here, so that a release
// reaching it by mistake would be seen as lost values.
TEST_F(TpgElementTest, CountedReferenceToAFreedTargetReleasesNothing)
{
    TpgElement *resource = scene.CreateElement(TestResource::StaticClass);
    SetRef(shape, TestImageId, resource);
    delete resource;
    auto *newcomer = static_cast<TpgRefElement *>(scene.CreateElement(TestResource::StaticClass));
    static_cast<TpgBinaryProp *>(newcomer->GetProp(TestDataId))->SetData(newcomer, "x", 1);
    delete shape; // releases its reference: must not reach the element that reuses the id
    EXPECT_EQ(newcomer->UseCount(), 0);
    EXPECT_EQ(newcomer->OwnProps().Count(), 1);
}

TEST_F(TpgElementTest, CreateCopyCopiesOwnValuesNotChildren)
{
    auto *resource = static_cast<TpgRefElement *>(scene.CreateElement(TestResource::StaticClass));
    SetFloat(shape, TestWidthId, 4.0);
    SetRef(shape, TestImageId, resource);
    // The copy gets a new id and joins the given parent behind the shape, at index 1.
    TpgElement *copy = TpgElement::CreateCopy(TestShape::StaticClass, shape, group);
    EXPECT_NE(copy->Id(), shape->Id());
    EXPECT_EQ(group->GetChild(1), copy);
    EXPECT_EQ(FloatOf(copy, TestWidthId), 4.0);
    EXPECT_TRUE(copy->GetProp(TestWidthId)->IsOwn(copy));
    EXPECT_EQ(RefOf(copy, TestImageId), resource);
    // Copying a counted reference counts as another use; without that, deleting either shape would
    // empty a resource the other still needs.
    EXPECT_EQ(resource->UseCount(), 2);

    TpgElement *groupCopy = TpgElement::CreateCopy(TestGroup::StaticClass, group, nullptr);
    // The group has two children by now, and none of them comes along with its own values.
    EXPECT_EQ(groupCopy->ChildCount(), 0);

    // The source must be of the class asked for; a null source is refused with the same error
    // instead of being read.
    EXPECT_EQ(ErrorOf([&] { TpgElement::CreateCopy(TestShape::StaticClass, group, nullptr); }),
              "Wrong class for copy operation");
    EXPECT_EQ(ErrorOf([&] { TpgElement::CreateCopy(TestShape::StaticClass, nullptr, nullptr); }),
              "Wrong class for copy operation");
}

// A property object may be shared by many elements, so the element passed to the setter decides
// where the value goes, not the lookup that found the object.
TEST_F(TpgElementTest, SettersChangeTheElementTheyName)
{
    TpgElement *other = scene.CreateElement(TestShape::StaticClass);
    // The shared default object, found through shape: the change still goes to other alone,
    // whichever element or thread looked up last.
    auto *width = static_cast<TpgFloatProp *>(shape->GetProp(TestWidthId));
    // A lookup from another thread, finished before the change, must have no influence on which
    // element is written.
    std::thread([&] { shape->GetProp(TestWidthId); }).join();
    scene.notices.clear();
    width->SetValue(other, 3.0);
    EXPECT_EQ(FloatOf(other, TestWidthId), 3.0);
    EXPECT_EQ(FloatOf(shape, TestWidthId), 0.0);
    // The shared default still has 0.0: the value 3.0 went into a new object that belongs to the
    // other shape.
    EXPECT_EQ(width->GetValue(), 0.0);
    EXPECT_EQ(scene.notices,
              (std::vector<Notice> { { true, other->Id(), TestWidthId, K::PropUpdate },
                                     { false, other->Id(), TestWidthId, K::PropUpdate } }));
    EXPECT_FALSE(width->IsOwn(shape));
    EXPECT_TRUE(other->GetProp(TestWidthId)->IsOwn(other));

    // A registered value changed without an element is refused, and the shared object keeps
    // its value.
    EXPECT_EQ(ErrorOf([&] { width->SetValue(nullptr, 9.0); }), "Internal thread exception");
    EXPECT_EQ(ErrorOf([&] { width->Assign(nullptr, *width); }), "Internal thread exception");
    EXPECT_EQ(width->GetValue(), 0.0);

    // A standalone object (id 0) is simply written.
    TpgFloatProp standalone(0);
    standalone.SetValue(nullptr, 2.5);
    EXPECT_EQ(standalone.GetValue(), 2.5);
}

TEST(TpgPropTextTest, TextForms)
{
    struct FloatText
    {
        double value;
        const char *text;
    };
    // Numbers are written with at most 15 significant digits and a point, without trailing zeros,
    // so 1 / 3 does not come back from its text as exactly the same value.
    const FloatText floats[] = {
        { 0.1, "0.1" },    { 400.0, "400" }, { -2.5, "-2.5" }, { 1.0 / 3, "0.333333333333333" },
        { 1e20, "1e+20" },
    };
    for (const FloatText &c : floats) {
        TpgFloatProp prop(0);
        prop.SetValue(nullptr, c.value);
        EXPECT_EQ(prop.GetAsText(), c.text);
    }
    struct Parse
    {
        const char *text;
        double value;
    };
    for (const Parse &c : { Parse { "2.5", 2.5 }, Parse { "1e3", 1000.0 }, Parse { "abc", 0.0 },
                            Parse { "1,5", 0.0 }, Parse { "", 0.0 } }) {
        TpgFloatProp prop(0);
        // Starts from 7 so that text which cannot be read is seen to set 0, not to leave the old
        // value. A decimal comma counts as unreadable: "1,5" gives 0, not 1.
        prop.SetValue(nullptr, 7.0);
        prop.SetAsText(nullptr, c.text);
        EXPECT_EQ(prop.GetValue(), c.value) << c.text;
    }
    for (const Parse &c : { Parse { "-12", -12 }, Parse { "12x", 0 }, Parse { "", 0 },
                            Parse { "99999999999", 0 } }) {
        TpgIntProp prop(0);
        // The same rule for integers: trailing letters spoil the whole text, and a number past the
        // 32-bit range gives 0 instead of being cut or limited.
        prop.SetValue(nullptr, 7);
        prop.SetAsText(nullptr, c.text);
        EXPECT_EQ(prop.GetValue(), int32_t(c.value)) << c.text;
    }
    TpgStringProp name(0);
    // The text goes in as UTF-8 bytes, two each for the last two letters, and must come out
    // decoded into single characters.
    name.SetAsText(nullptr, "gr\xc3\xbc\xc3\x9f");
    EXPECT_EQ(name.GetAsWideText(), QString::fromUtf8("grüß"));
}

TEST(TpgPropListTest, FindsEveryIdAndRefusesDuplicates)
{
    TpgPropList list;
    // Added out of order, with a negative id and 0 among them, so that the order checked below
    // comes from the list and not from the input.
    for (const int32_t id : { 9, -5, 2, 1000, 0, 4 })
        list.Add(std::make_unique<TpgIntProp>(id));
    // Strictly rising ids: besides the order this shows that there are no duplicates.
    for (int32_t i = 0; i + 1 < list.Count(); ++i)
        EXPECT_LT(list.At(i)->Id(), list.At(i + 1)->Id());
    for (const int32_t id : { 9, -5, 2, 1000, 0, 4 })
        EXPECT_EQ(list.Find(id)->Id(), id);
    // Missing ids between and beside the stored ones must give null, not a neighbour.
    for (const int32_t id : { 1, 3, 5, -1, 999 })
        EXPECT_EQ(list.Find(id), nullptr);

    EXPECT_EQ(ErrorOf([&] { list.Add(std::make_unique<TpgIntProp>(2)); }),
              "Adding non-unique object to list is not allowed");
    auto replacement = std::make_unique<TpgIntProp>(2);
    TpgProp *kept = replacement.get();
    // Takes the place of the object with the same id, which Add refuses, so the count stays at 6.
    list.AddReplacing(std::move(replacement));
    EXPECT_EQ(list.Find(2), kept);
    EXPECT_EQ(list.Count(), 6);
}

// Ids are unique for elements and for properties, and a second registration is refused even with
// another class or name. The refused calls must leave the first entries in place, as the lookups
// after them show.
TEST(TpgRegistryTest, RefusesDuplicateIdsAndFindsExactClasses)
{
    RegisterCoreTestClasses();
    EXPECT_EQ(ErrorOf([] { RegisterElement(TestGroupClassId, TestShape::StaticClass, "X"); }),
              "Duplicate element with id 9100 registered");
    EXPECT_EQ(ErrorOf([] {
                  RegisterProperty(TestWidthId, TpgIntProp::StaticClass, "X",
                                   TpgElement::StaticClass, 0, "");
              }),
              "Duplicate property with id 9101 registered");
    EXPECT_EQ(FindElementInfo(3)->name, "Style");
    EXPECT_EQ(FindElementInfoByClass(TestGroup::StaticClass)->id, TestGroupClassId);
    EXPECT_EQ(FindElementInfoByClass(TestUnregistered::StaticClass), nullptr);
    // Lookup goes by the exact class: a base class that was not registered itself is not found
    // through the classes derived from it.
    EXPECT_EQ(FindElementInfoByClass(TpgRefElement::StaticClass), nullptr);
    EXPECT_EQ(FindElementInfo(57), nullptr);

    const TpgPropInfo *clone = FindPropInfo(2);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->flags, 7);
    EXPECT_EQ(clone->propClass, &TpgRefProp::StaticClass);
    // A new property object starts with the default text from its registration already read in,
    // here the opacity's 1.
    EXPECT_EQ(FindPropInfo(TestOpacityId)->CreateProp()->GetAsText(), "1");
}

} // namespace
