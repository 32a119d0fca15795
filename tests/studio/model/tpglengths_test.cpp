// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Lengths to document units: each unit and direction, percentages of the view port above,
// font sizes in em of the parent, and walks that must end; length and number list items.
#include "tests/studio/model/coremodelfixtures.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpglengthlistprop.h"
#include "studio/model/props/tpgviewboxprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpglengths.h"
#include "studio/model/scene/tpgpolyline.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgviewport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace studio;
using studio::test::ErrorOf;

namespace {

// Builds small element trees, writes lengths and font sizes into them, and compares what the
// resolving functions return or raise. The fixture supplies a root view port holding one
// rectangle; tests hang more view ports, groups and rectangles below the root or leave them
// without a parent. Conversion starts from an element, so percentages and em depend on its place
// in the tree, while physical units depend on the resolution passed in. The font size helper
// fetches the property anew for its second write, so that write goes through whichever property
// the element uses by then, its own or a shared one. The last two tests turn to list items.
void SetFontSize(TpgElement *element, double value, uint8_t unit)
{
    auto *paintable = static_cast<TpgPaintable *>(element);
    paintable->GetFontSize()->SetValue(element, value);
    paintable->GetFontSize()->SetUnit(element, unit);
}

// The expected numbers in the tests rest on this tree: a root of 200 by 50 units and a rectangle
// inside it with a font size of 12. Changing any of these shifts the percentage and em results.
class TpgLengthsTest : public ::testing::Test
{
protected:
    // Runs once, ahead of the first SetUp, so the model classes are registered before a scene
    // element is created or loaded.
    static void SetUpTestSuite() { RegisterModelClasses(); }

    void SetUp() override
    {
        root = static_cast<TpgViewPort *>(scene.CreateElement(TpgViewPort::StaticClass));
        // 200 and 50 make the three percentage bases differ: 200 across, 50 down, and their
        // geometric mean sqrt(200 * 50) = 100 without a direction.
        root->GetWidth()->SetValue(root, 200);
        root->GetHeight()->SetValue(root, 50);
        rect = static_cast<TpgRectangle *>(
            TpgElement::CreateWithParent(TpgRectangle::StaticClass, root));
        SetFontSize(rect, 12, luNone);
    }

    // A null parent gives a group at the top of the scene, with nothing above it for a walk to
    // find.
    TpgElement *Group(TpgElement *parent)
    {
        return parent ? TpgElement::CreateWithParent(TpgGroup::StaticClass, parent)
                      : scene.CreateElement(TpgGroup::StaticClass);
    }

    // GoogleTest builds a new fixture for each test, so changes one test makes to this scene's
    // shared defaults do not reach the next.
    TpgScene scene;
    TpgViewPort *root = nullptr;
    TpgRectangle *rect = nullptr;
};

TEST_F(TpgLengthsTest, EachUnitAndDirectionConverts)
{
    const TpgResolution square { 90, 90 };
    // Different horizontal and vertical resolutions reveal which one a conversion picked; with
    // equal ones a mix-up would go unnoticed.
    const TpgResolution tall { 90, 120 };
    // Physical units go through inches: 72 pt is one inch, so 90 units, and 1 pc is a sixth of an
    // inch, so 15. Half of the directionless base is 50 because the mean is geometric; an
    // arithmetic mean of 200 and 50 would give 62.5. An unknown direction yields 0 for inches,
    // whereas for percentages it raises an error, as a later test checks.
    const struct
    {
        const char *what;
        uint8_t unit;
        int direction;
        TpgResolution resolution;
        double value;
        double expected;
    } cases[] = {
        { "device units as they are", luNone, ldVertical, tall, 7.5, 7.5 },
        { "2.54 cm", luCm, ldNone, square, 2.54, 90 },
        { "25.4 mm", luMm, ldHorizontal, square, 25.4, 90 },
        { "72 pt", luPt, ldNone, square, 72, 90 },
        { "1 pc", luPc, ldNone, square, 1, 15 },
        { "inch, vertical", luIn, ldVertical, tall, 1, 120 },
        { "inch, horizontal", luIn, ldHorizontal, tall, 1, 90 },
        { "inch, no direction uses the horizontal", luIn, ldNone, tall, 1, 90 },
        { "inch, unknown direction has no resolution", luIn, 3, tall, 1, 0 },
        { "percent of the width", luPercent, ldHorizontal, square, 50, 100 },
        { "percent of the height", luPercent, ldVertical, square, 50, 25 },
        { "percent of the mean of both", luPercent, ldNone, square, 50, 50 },
        { "em", luEm, ldHorizontal, square, 2, 24 },
        { "ex is em", luEx, ldVertical, square, 2, 24 },
    };
    for (const auto &c : cases) {
        // The tolerance absorbs floating-point rounding in cases such as 2.54 cm or 25.4 mm.
        EXPECT_NEAR(ConvertLength(rect, c.unit, c.direction, c.resolution, c.value), c.expected,
                    1e-9)
            << c.what;
    }
}

TEST_F(TpgLengthsTest, LengthPropertiesResolveAlongTheirDirection)
{
    for (int32_t id : { TpgPropId::RectangleX, TpgPropId::RectangleY }) {
        auto *length = static_cast<TpgLengthProp *>(rect->GetProp(id));
        length->SetValue(rect, 1);
        // The property is looked up again because the write before it may have left the rectangle
        // with a property of its own.
        static_cast<TpgLengthProp *>(rect->GetProp(id))->SetUnit(rect, luIn);
    }
    const auto &x = *static_cast<TpgHLengthProp *>(rect->GetProp(TpgPropId::RectangleX));
    const auto &y = *static_cast<TpgVLengthProp *>(rect->GetProp(TpgPropId::RectangleY));
    // Both lengths are 1 inch, so the results differ only by the direction that comes with the
    // property type: 120 down, 90 across.
    EXPECT_EQ(ResolveLength(rect, y, { 90, 120 }), 120);
    EXPECT_EQ(ResolveLength(rect, x, { 90, 120 }), 90);
    EXPECT_EQ(ResolveFontSize(rect, {}), 12);
}

TEST_F(TpgLengthsTest, BadUnitsAndMissingViewPortsAreRefused)
{
    const std::string invalid = "Invalid unit specification";
    const std::string noViewPort = "Cannot resolve viewport units";
    EXPECT_EQ(ErrorOf([&] { ConvertLength(rect, 9, ldNone, {}, 1); }), invalid);
    EXPECT_EQ(ErrorOf([&] { ConvertLength(rect, 255, ldNone, {}, 1); }), invalid);
    EXPECT_EQ(ErrorOf([&] { ConvertLength(rect, luPercent, 3, {}, 1); }), invalid);
    // The root is itself a view port, but a percentage on an element refers to one above it, and
    // the root has none.
    EXPECT_EQ(ErrorOf([&] { ConvertLength(root, luPercent, ldNone, {}, 1); }), noViewPort);
    TpgElement *loose = scene.CreateElement(TpgRectangle::StaticClass);
    EXPECT_EQ(ErrorOf([&] { ConvertLength(loose, luPercent, ldHorizontal, {}, 1); }), noViewPort);
    // Not every ancestor is a view port: the walk goes on up through groups.
    TpgElement *nested = Group(Group(root));
    // 10 percent of the root's width of 200, found two groups up.
    EXPECT_EQ(ConvertLength(nested, luPercent, ldHorizontal, {}, 10), 20);
}

// A unit code no release writes is read and written back as it came; only resolving it fails.
TEST_F(TpgLengthsTest, UnknownUnitFromAFileFailsWhenResolvedNotWhenRead)
{
    auto *x = static_cast<TpgHLengthProp *>(rect->GetProp(TpgPropId::RectangleX));
    // 9 is a code that ConvertLength refuses; the setter stores it without complaint.
    x->SetUnit(rect, 9);
    const QByteArray bytes = test::SaveBytes(scene);
    TpgScene loaded;
    ASSERT_EQ(test::LoadBytes(loaded, bytes), "");
    // Equal bytes after a second save show that loading neither replaced nor dropped the unknown
    // code.
    EXPECT_EQ(test::SaveBytes(loaded), bytes);
    TpgElement *copy = loaded.FindElement(rect->Id());
    auto *loadedX = static_cast<TpgHLengthProp *>(copy->GetProp(TpgPropId::RectangleX));
    EXPECT_EQ(loadedX->GetUnit(), 9);
    EXPECT_EQ(ErrorOf([&] { ResolveLength(copy, *loadedX, {}); }), "Invalid unit specification");
}

TEST_F(TpgLengthsTest, PercentagesReferToTheNearestViewPort)
{
    // Its own view box wins over its size.
    TpgViewPort *boxed = static_cast<TpgViewPort *>(
        TpgElement::CreateWithParent(TpgViewPort::StaticClass, root));
    boxed->GetWidth()->SetValue(boxed, 10);
    boxed->GetHeight()->SetValue(boxed, 10);
    // The view box is made far larger than the 10 by 10 size, so the results below can only have
    // come from the box.
    boxed->GetViewBoxProp()->SetWidth(boxed, 400);
    boxed->GetViewBoxProp()->SetHeight(boxed, 300);
    TpgElement *inBox = TpgElement::CreateWithParent(TpgRectangle::StaticClass, boxed);
    double width = 0, height = 0;
    ResolveViewPortSize(inBox, {}, width, height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);

    // A size in percent is resolved against the view port further up.
    TpgViewPort *half = static_cast<TpgViewPort *>(
        TpgElement::CreateWithParent(TpgViewPort::StaticClass, root));
    half->GetWidth()->SetValue(half, 50);
    half->GetWidth()->SetUnit(half, luPercent);
    half->GetHeight()->SetValue(half, 1);
    half->GetHeight()->SetUnit(half, luIn);
    TpgElement *inHalf = TpgElement::CreateWithParent(TpgRectangle::StaticClass, half);
    ResolveViewPortSize(inHalf, { 90, 72 }, width, height);
    // 50 percent of the root's 200 is 100. The height of 1 inch uses the vertical resolution, 72,
    // and does not involve the root's height.
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 72);
}

TEST_F(TpgLengthsTest, EmFontSizeRefersToTheParentsFontSize)
{
    TpgElement *outer = Group(root);
    SetFontSize(outer, 10, luNone);
    TpgElement *middle = Group(outer);
    SetFontSize(middle, 2, luEm);
    TpgElement *own = TpgElement::CreateWithParent(TpgRectangle::StaticClass, middle);
    SetFontSize(own, 3, luEx);
    TpgElement *inheriting = TpgElement::CreateWithParent(TpgRectangle::StaticClass, middle);
    TpgElement *deep = TpgElement::CreateWithParent(TpgRectangle::StaticClass, Group(middle));

    // Each step multiplies the size above it: 10 * 2 = 20 for the middle group, then 20 * 3 = 60
    // for the rectangle, with ex counted as em.
    EXPECT_EQ(ResolveFontSize(middle, {}), 20);
    EXPECT_EQ(ResolveFontSize(own, {}), 60);
    // Inherited, the em size is the parent's, not a multiple of it again.
    EXPECT_EQ(ResolveFontSize(inheriting, {}), 20);
    // The group in between sets no font size, so the 2 em still counts once, from the group that
    // holds it; applying it again at the lower levels would give 40 or more.
    EXPECT_EQ(ResolveFontSize(deep, {}), 20);
    // An em length of the element is a multiple of that.
    EXPECT_EQ(ConvertLength(own, luEm, ldHorizontal, {}, 0.5), 30);

    // Percent font sizes are of the view port's height.
    SetFontSize(outer, 10, luPercent);
    // The whole chain follows the outer size: 10 percent of 50 is 5, doubled to 10, then tripled
    // to 30.
    EXPECT_EQ(ResolveFontSize(own, {}), 30);
}

// An em font size with nothing above it to refer to would refer to itself: it ends at 0.
TEST_F(TpgLengthsTest, SelfReferringFontSizeEnds)
{
    SetFontSize(root, 2, luEm);
    EXPECT_EQ(ResolveFontSize(root, {}), 0);
    // An em length is a multiple of the resolved font size, so 3 em of 0 is 0 as well.
    EXPECT_EQ(ConvertLength(root, luEm, ldNone, {}, 3), 0);

    TpgElement *top = Group(nullptr);
    TpgElement *child = TpgElement::CreateWithParent(TpgRectangle::StaticClass, top);
    SetFontSize(child, 2, luEm);
    EXPECT_EQ(ResolveFontSize(child, {}), 0);

    // The shared default made relative: every element uses it, the walk reaches the top.
    auto *size = static_cast<TpgPaintable *>(top)->GetFontSize();
    // The writes below are meant for the shared default. If the group had its own font size here,
    // they would go to the wrong property and the last check would prove nothing.
    ASSERT_FALSE(size->IsOwn(top));
    // Passing the defaults element as the one being changed keeps the write in the shared property
    // instead of giving the group its own.
    size->SetUnit(&scene.Defaults(), luEm);
    size->SetValue(&scene.Defaults(), 2);
    TpgElement *plain = TpgElement::CreateWithParent(TpgRectangle::StaticClass, top);
    EXPECT_EQ(ResolveFontSize(plain, {}), 0);
}

// Nothing stops a caller from making an element its own ancestor; walks up the tree end.
TEST_F(TpgLengthsTest, ParentLoopsEnd)
{
    TpgElement *a = Group(nullptr);
    TpgElement *b = Group(a);
    // Closes the loop: a is now the parent of b and b the parent of a, so neither walk meets a top
    // element.
    a->SetParent(b);
    SetFontSize(a, 2, luEm);
    SetFontSize(b, 3, luEm);
    // The 2 em of a needs the size of b, whose 3 em needs that of a again. The walk ends with 0
    // rather than an error, unlike the view port loop below.
    EXPECT_EQ(ResolveFontSize(a, {}), 0);
    EXPECT_EQ(ResolveFontSize(b, {}), 0);

    auto *first = static_cast<TpgViewPort *>(scene.CreateElement(TpgViewPort::StaticClass));
    auto *second = static_cast<TpgViewPort *>(
        TpgElement::CreateWithParent(TpgViewPort::StaticClass, first));
    first->SetParent(second);
    for (TpgViewPort *port : { first, second }) {
        port->GetWidth()->SetValue(port, 50);
        // Each width is half of the other's, so no number satisfies the request and resolving has
        // to give up with an error.
        port->GetWidth()->SetUnit(port, luPercent);
    }
    TpgElement *inside = TpgElement::CreateWithParent(TpgRectangle::StaticClass, second);
    EXPECT_EQ(ErrorOf([&] { ConvertLength(inside, luPercent, ldHorizontal, {}, 10); }),
              "Cannot resolve viewport units");
    // The transform of a view port in the loop needs the same unresolvable size, so it reports the
    // same error instead of recursing without end.
    EXPECT_EQ(ErrorOf([&] { first->ViewTransform({}); }), "Cannot resolve viewport units");

    // A loop of groups with no view port in it.
    EXPECT_EQ(ErrorOf([&] { ConvertLength(a, luPercent, ldHorizontal, {}, 10); }),
              "Cannot resolve viewport units");
}

TEST_F(TpgLengthsTest, ListItemsResolveWithoutDirection)
{
    TpgVLengthListProp list(0);
    list.Add(nullptr, luIn, 1);
    list.Add(nullptr, luPercent, 50);
    // The list is of the vertical type, yet 1 inch gives the horizontal 90 and not 120, since
    // items resolve without a direction. For the same reason 50 percent gives 50, half of the
    // geometric mean of 200 and 50.
    EXPECT_EQ(ResolveLengthItem(rect, *list.GetItem(0), { 90, 120 }), 90);
    EXPECT_EQ(ResolveLengthItem(rect, *list.GetItem(1), {}), 50);
    // With two items, index 2 is the first past the end; it and a negative index give null, so
    // callers must check before dereferencing.
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
}

// Items change where the list lives, even when the asking element inherits it; the notices
// name the asking element.
TEST_F(TpgLengthsTest, ListItemsChangeInTheListTheyLiveIn)
{
    test::RecordingContainer recording;
    TpgElement *group = recording.CreateElement(TpgGroup::StaticClass);
    TpgElement *child = TpgElement::CreateWithParent(TpgRectangle::StaticClass, group);
    auto *dashes = static_cast<TpgPaintable *>(group)->GetStrokeDashArray();
    dashes->Add(group, luNone, 3);
    // Fetched again after adding, since the group may now hold its own list in place of the one it
    // used before.
    dashes = static_cast<TpgPaintable *>(group)->GetStrokeDashArray();
    dashes->Add(group, luPt, 1.5);
    dashes = static_cast<TpgPaintable *>(group)->GetStrokeDashArray();
    // Drops the notices from building the list, so that only those of the item change are
    // compared.
    recording.notices.clear();

    TpgLengthListProp *inherited = static_cast<TpgPaintable *>(child)->GetStrokeDashArray();
    // Same object, not an equal copy: the child sees the group's list itself.
    ASSERT_EQ(inherited, dashes);
    // Changes the second item from 1.5 to 4 in the group's list; its unit stays pt, and the child
    // gets no list of its own.
    inherited->SetItemValue(child, 1, 4);
    EXPECT_EQ(dashes->GetItem(1)->value, 4);
    EXPECT_EQ(dashes->GetItem(1)->unit, luPt);
    EXPECT_EQ(child->OwnProps().Find(TpgPropId::StrokeDashArray), nullptr);
    // Two notices for one change, the flag true and then false, both with the child's id although
    // the group holds the list.
    const std::vector<test::Notice> expected = {
        { true, child->Id(), TpgPropId::StrokeDashArray, TpgChangeKind::PropUpdate },
        { false, child->Id(), TpgPropId::StrokeDashArray, TpgChangeKind::PropUpdate },
    };
    EXPECT_EQ(recording.notices, expected);

    recording.notices.clear();
    // Setting the value already there is no change, and an index outside the list is ignored: no
    // notice is sent and the list does not grow.
    inherited->SetItemValue(child, 1, 4);
    inherited->SetItemValue(child, 2, 9);
    inherited->SetItemValue(child, -1, 9);
    EXPECT_TRUE(recording.notices.empty());
    EXPECT_EQ(dashes->Count(), 2);

    // A number list's items likewise, here in the container's shared default.
    TpgElement *line = recording.CreateElement(TpgPolyLine::StaticClass);
    auto *points = static_cast<TpgFloatListProp *>(line->GetProp(TpgPropId::Points));
    points->Add(&recording.Defaults(), 7);
    // The line must still use the shared list for the next steps to test a change made through an
    // element that does not own it.
    ASSERT_EQ(line->GetProp(TpgPropId::Points), points);
    recording.notices.clear();
    points->SetItemValue(line, 0, 8);
    EXPECT_EQ(*points->GetItem(0), 8);
    EXPECT_EQ(points->GetItem(1), nullptr);
    EXPECT_EQ(recording.notices.size(), 2u);
    EXPECT_EQ(line->OwnProps().Find(TpgPropId::Points), nullptr);
}

} // namespace
