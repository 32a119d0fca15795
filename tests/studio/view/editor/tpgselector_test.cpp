// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The selection frame: its handles, hit tests, drags on the private copy and the one change
// the scene hears on release.
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgcurvedtransform.h"
#include "studio/model/geometry/tpgprojectivetransform.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpggroup.h"
#include "studio/model/scene/tpgpolygon.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/editor/tpgselecthandles.h"
#include "studio/view/editor/tpgselector.h"
#include "studio/view/render/tpgcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace studio;
using namespace studio::selectvalues;

namespace {

// The view maps document units to device pixels at twice the size.
constexpr double ViewScale = 2.0;

// Stands in for the editor around a selector. The 400 by 400 canvas at twice the size shows
// document points from 0 to 200, so shapes in the drawing test must stay within that range to be
// painted.
class FakeHost : public TpgSelectorHost
{
public:
    explicit FakeHost(TpgScene *scene)
        : m_scene(scene)
    {
        view.Scale(ViewScale, ViewScale);
        canvas.SetSize(400, 400);
    }
    TpgScene *SelectorScene() override { return m_scene; }
    TpgCanvas *SelectorCanvas() override { return &canvas; }
    QPointF SelectorDeviceToDoc(const QPointF &device) override
    {
        // This is the inverse of the scale put on `view` in the constructor. The two must change
        // together, or hits found through the view and drags measured through this method would
        // disagree.
        return device / ViewScale;
    }
    void SelectorInvalidate() override { ++invalidations; }

    TpgAffineTransform view;
    TpgBitmapCanvas canvas;
    int invalidations = 0;

private:
    TpgScene *m_scene;
};

// Turns a document point into the whole device pixel the mouse would report. A pixel is half a
// unit, so points off that grid shift slightly: 30.3 becomes pixel 61, which reads back as 30.5.
// Drag expectations stay exact only when press and release round alike.
TpgMouseInfo MouseAt(const QPointF &doc)
{
    TpgMouseInfo mouse;
    mouse.Left = true;
    mouse.X = int(std::lround(doc.x() * ViewScale));
    mouse.Y = int(std::lround(doc.y() * ViewScale));
    return mouse;
}

class TpgSelectorTest : public ::testing::Test
{
protected:
    // Runs before the first test of each suite, and the derived fixture inherits it. With both
    // suites in one run the registration happens twice in the same process, so it has to tolerate
    // a repeat.
    static void SetUpTestSuite() { RegisterModelClasses(); }

    // Writes each notice as "before" or "after" followed by id, argument and kind, in the order
    // heard. Comparing the whole list therefore checks the order and the absence of extra notices
    // as well as the content. Tests clear the list once their shape is built, so only the action
    // under test is left in it.
    void SetUp() override
    {
        TpgSceneListener *listener = scene.Listeners().AddListener(this);
        listener->OnBeforeChange = [this](TpgScene *, int32_t id, int32_t arg, TpgChangeKind kind) {
            notices.push_back("before " + std::to_string(id) + " " + std::to_string(arg) + " "
                              + std::to_string(int(kind)));
        };
        listener->OnAfterChange = [this](TpgScene *, int32_t id, int32_t arg, TpgChangeKind kind) {
            notices.push_back("after " + std::to_string(id) + " " + std::to_string(arg) + " "
                              + std::to_string(int(kind)));
        };
    }

    // Sets the number only and leaves the unit alone, so a later SetUnit decides what the number
    // means. The cast is unchecked: the id must name a single length property, not a list such as
    // the text positions.
    void SetLength(TpgElement *element, int32_t id, double value)
    {
        static_cast<TpgLengthProp *>(element->GetProp(id))->SetValue(element, value);
    }
    // Gives the length in document units at the default resolution. Where a test is about the
    // stored unit it reads GetValue on the property instead.
    double Length(TpgElement *element, int32_t id)
    {
        return ReadLength(element, id, TpgResolution {});
    }

    TpgRectangle *MakeRectangle(double x, double y, double w, double h, double rx = 0,
                                double ry = 0)
    {
        auto *rect = static_cast<TpgRectangle *>(scene.CreateElement(TpgRectangle::StaticClass));
        SetLength(rect, TpgPropId::RectangleX, x);
        SetLength(rect, TpgPropId::RectangleY, y);
        SetLength(rect, TpgPropId::RectangleWidth, w);
        SetLength(rect, TpgPropId::RectangleHeight, h);
        SetLength(rect, TpgPropId::RectangleRx, rx);
        SetLength(rect, TpgPropId::RectangleRy, ry);
        return rect;
    }

    // Ownership of the transform passes to the graphic. A test that wants to compare with the old
    // mapping has to take a copy before it drags.
    void SetTransform(TpgGraphic *graphic, std::unique_ptr<TpgTransform> transform)
    {
        graphic->GetTransform()->SetTransform(graphic, std::move(transform));
    }

    const TpgTransform *TransformOf(TpgGraphic *graphic)
    {
        return graphic->GetTransform()->GetTransform();
    }

    // Presses on the document point, drags by delta and releases.
    void PressDragRelease(TpgSelector &selector, const QPointF &at, const QPointF &delta)
    {
        int cursor = 0;
        // The hit test has to come first, since it marks the handles active that the drag then
        // moves. A failed assertion leaves only this helper, not the calling test, so the
        // expectations after the call still run and fail in turn.
        ASSERT_TRUE(selector.HitTest(host.view, MouseAt(at), cursor));
        selector.StartDrag(MouseAt(at));
        selector.Drag(MouseAt(at + delta));
        selector.EndDrag(MouseAt(at + delta));
    }

    // Returns the first match in handle order, or null. The pointer belongs to the selector and
    // the handles are laid out again after a release, so look a handle up anew instead of keeping
    // it across a drag.
    TpgHandle *FindHandle(TpgSelector &selector, const std::function<bool(TpgHandle *)> &match)
    {
        for (int i = 0; i < selector.HandleCount(); ++i) {
            if (match(selector.Handle(i)))
                return selector.Handle(i);
        }
        return nullptr;
    }

    // The predicate has already tested the type with dynamic_cast, so the outer static_cast meets
    // either a move handle or null. Tests that dereference the result directly rely on the element
    // having a handle in that group.
    TpgMoveHandle *MoveHandle(TpgSelector &selector, int group)
    {
        return static_cast<TpgMoveHandle *>(FindHandle(selector, [group](TpgHandle *h) {
            return dynamic_cast<TpgMoveHandle *>(h) && h->Group == group;
        }));
    }

    TpgTransformHandle *TransformHandle(TpgSelector &selector, int kind)
    {
        return static_cast<TpgTransformHandle *>(FindHandle(selector, [kind](TpgHandle *h) {
            auto *t = dynamic_cast<TpgTransformHandle *>(h);
            return t && t->Kind == kind;
        }));
    }

    // Indexes come out in rising order. Comparing the whole vector with { 0 } or { 1 } thus also
    // proves that no other handle stayed active from an earlier press.
    std::vector<int> ActiveIndexes(TpgSelector &selector)
    {
        std::vector<int> active;
        for (int i = 0; i < selector.HandleCount(); ++i) {
            if (selector.Handle(i)->Active)
                active.push_back(i);
        }
        return active;
    }

    // The scene is declared before the host, which keeps a pointer to it. Members are destroyed in
    // reverse order, so the host goes first.
    TpgScene scene;
    FakeHost host { &scene };
    std::vector<std::string> notices;
};

// The point passes through single precision on its way in, which is one reason mapped positions
// are compared with a tolerance and not for equality.
QPointF Map(const TpgTransform *transform, const QPointF &p)
{
    TpgPoint out;
    transform->TransformPoint(TpgPoint { float(p.x()), float(p.y()) }, out);
    return { out.x, out.y };
}

TEST_F(TpgSelectorTest, SizeHandleOfARotatedRectangleChangesItsOwnWidthWithOneChangeOnRelease)
{
    TpgRectangle *rect = MakeRectangle(10, 20, 40, 20);
    // Turned a quarter clockwise about the origin, then moved right: (x, y) -> (100 - y, x).
    auto turn = std::make_unique<TpgAffineTransform>();
    // The call made last acts on a point first: the rotation takes (x, y) to (-y, x) and the
    // translation then adds 100. Swapping the two calls would swing the offset round as well and
    // put the shape elsewhere.
    turn->Translate(100, 0);
    turn->Rotate(90);
    SetTransform(rect, std::move(turn));
    const int32_t id = rect->Id();
    notices.clear();

    TpgSelector selector(&host, ViewScale, id);
    ASSERT_EQ(selector.Element(), rect);
    // The size handle sits on the rectangle's lower right corner, (50, 40) in its own coordinates.
    // The turn takes that to (100 - 40, 50), so it shows at (60, 50) on the page.
    TpgMoveHandle *size = MoveHandle(selector, 1);
    ASSERT_NE(size, nullptr);
    EXPECT_NEAR(size->DocPos.x(), 60.0, 1e-4);
    EXPECT_NEAR(size->DocPos.y(), 50.0, 1e-4);

    int cursor = 0;
    ASSERT_TRUE(selector.HitTest(host.view, MouseAt(size->DocPos), cursor));
    EXPECT_EQ(cursor, -22);
    selector.StartDrag(MouseAt({ 60, 50 }));
    // Down the page is along the rectangle's own x axis.
    selector.Drag(MouseAt({ 60, 55 }));
    // The second move ends 10 units from the press, and the width must become 40 + 10 = 50. Adding
    // the first move's 5 on top of that would give 55, so this catches drags that accumulate.
    selector.Drag(MouseAt({ 60, 60 }));
    // Until the release the scene hears nothing and the real rectangle keeps its width of 40; only
    // the work copy has grown. The box is measured in the rectangle's own coordinates, which is
    // why its width is 50 although the growth runs down the page.
    EXPECT_TRUE(notices.empty());
    EXPECT_DOUBLE_EQ(Length(rect, TpgPropId::RectangleWidth), 40.0);
    EXPECT_NEAR(Length(selector.WorkCopy(), TpgPropId::RectangleWidth), 50.0, 1e-4);
    EXPECT_NEAR(selector.Box().width(), 50.0, 1e-3);

    selector.EndDrag(MouseAt({ 60, 60 }));
    // The notice names the transform although the width is what changed, and there is one pair for
    // the whole drag. A separate notice for the width would lengthen the list and fail the
    // comparison.
    const std::string pair = std::to_string(id) + " " + std::to_string(TpgPropId::Transform) + " "
        + std::to_string(int(TpgChangeKind::PropUpdate));
    EXPECT_EQ(notices, (std::vector<std::string> { "before " + pair, "after " + pair }));
    EXPECT_NEAR(Length(rect, TpgPropId::RectangleWidth), 50.0, 1e-4);
    EXPECT_NEAR(Length(rect, TpgPropId::RectangleHeight), 20.0, 1e-4);
    EXPECT_FALSE(selector.Dragging());
    // The turn is kept, and the handles are laid out again on the new shape.
    const QPointF corner = Map(TransformOf(rect), { 60, 40 });
    // The new lower right corner is (10 + 50, 40) = (60, 40) in own coordinates, which the kept
    // turn maps to (100 - 40, 60) = (60, 60).
    EXPECT_NEAR(corner.x(), 60.0, 1e-4);
    EXPECT_NEAR(corner.y(), 60.0, 1e-4);
    EXPECT_NEAR(MoveHandle(selector, 1)->DocPos.y(), 60.0, 1e-4);
}

// One drag of one move handle and the single length it should leave behind. The delta is in
// document units, which equal the element's own units here because the shapes carry no transform.
struct MoveCase
{
    const char *name;
    // Takes the base fixture because the derived one is declared further down; the lambdas in the
    // table cast it back to reach the shape makers.
    std::function<TpgGraphic *(TpgSelectorTest *)> make;
    int group; // the move handle dragged
    QPointF delta;
    int32_t prop;
    double expected;
};

// The makers are public because the table's lambdas call them through a plain TpgSelectorMoveTest
// pointer. A test body is a member of a further derived class, and C++ refuses it protected access
// through a pointer to the base.
class TpgSelectorMoveTest : public TpgSelectorTest
{
public:
    TpgRectangle *Rectangle() { return MakeRectangle(10, 20, 40, 20, 5, 5); }
    // The positions are lists, so each gets one entry, which puts the anchor at (10, 50). With a
    // font size of 20 the size handle lies 20 units above it at view scale 2, at y = 30.
    TpgText *Text()
    {
        auto *text = static_cast<TpgText *>(scene.CreateElement(TpgText::StaticClass));
        static_cast<TpgStringProp *>(text->GetProp(TpgPropId::Text))->SetValue(text, "Hello");
        static_cast<TpgHLengthListProp *>(text->GetProp(TpgPropId::TextSpanX))
            ->Add(text, luNone, 10);
        static_cast<TpgVLengthListProp *>(text->GetProp(TpgPropId::TextSpanY))
            ->Add(text, luNone, 50);
        SetLength(text, TpgPropId::FontSize, 20);
        return text;
    }
    TpgEllipse *Ellipse()
    {
        auto *ellipse = static_cast<TpgEllipse *>(scene.CreateElement(TpgEllipse::StaticClass));
        SetLength(ellipse, TpgPropId::EllipseCx, 50);
        SetLength(ellipse, TpgPropId::EllipseCy, 50);
        SetLength(ellipse, TpgPropId::EllipseRx, 30);
        SetLength(ellipse, TpgPropId::EllipseRy, 20);
        return ellipse;
    }
};

TEST_F(TpgSelectorMoveTest, MoveHandlesFollowTheirFlags)
{
    // The rectangle's size handle starts at (50, 40): 60 to the left would make the width 40 - 60
    // = -20, which is held at 0. The radii handle starts at (45, 25), inside the corner, so moving
    // it left by 4 raises Rx from 5 to 9. The text's size handle grows the font upwards, so 40
    // down from size 20 is also held at 0. The ellipse case drags by (5, 9), and only the 5 may
    // count.
    const std::vector<MoveCase> cases = {
        { "yellow past the left edge stops at width 0",
          [](TpgSelectorTest *t) { return static_cast<TpgSelectorMoveTest *>(t)->Rectangle(); },
          1, { -60, 0 }, TpgPropId::RectangleWidth, 0.0 },
        { "yellow down grows the height",
          [](TpgSelectorTest *t) { return static_cast<TpgSelectorMoveTest *>(t)->Rectangle(); },
          1, { 0, 6 }, TpgPropId::RectangleHeight, 26.0 },
        { "purple left grows Rx",
          [](TpgSelectorTest *t) { return static_cast<TpgSelectorMoveTest *>(t)->Rectangle(); },
          2, { -4, 0 }, TpgPropId::RectangleRx, 9.0 },
        { "purple down grows Ry",
          [](TpgSelectorTest *t) { return static_cast<TpgSelectorMoveTest *>(t)->Rectangle(); },
          2, { 0, 3 }, TpgPropId::RectangleRy, 8.0 },
        { "text purple up grows the font",
          [](TpgSelectorTest *t) { return static_cast<TpgSelectorMoveTest *>(t)->Text(); }, 2,
          { 0, -5 }, TpgPropId::FontSize, 25.0 },
        { "text purple far down stops at size 0",
          [](TpgSelectorTest *t) { return static_cast<TpgSelectorMoveTest *>(t)->Text(); }, 2,
          { 0, 40 }, TpgPropId::FontSize, 0.0 },
        { "ellipse Rx handle ignores vertical moves",
          [](TpgSelectorTest *t) { return static_cast<TpgSelectorMoveTest *>(t)->Ellipse(); },
          1, { 5, 9 }, TpgPropId::EllipseRx, 35.0 },
    };
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty scene. The selector of the previous round has already
        // gone out of scope, so none is watching an element while it is freed.
        scene.Clear();
        TpgGraphic *element = c.make(this);
        TpgSelector selector(&host, ViewScale, element->Id());
        TpgMoveHandle *handle = MoveHandle(selector, c.group);
        ASSERT_NE(handle, nullptr);
        PressDragRelease(selector, handle->DocPos, c.delta);
        EXPECT_NEAR(Length(element, c.prop), c.expected, 1e-3);
    }
}

// The release names what a lone handle changed: a text's size handle its font size (which the
// size box follows), its anchor or a handle of two sizes the transform.
TEST_F(TpgSelectorMoveTest, ReleaseNamesThePropertyALoneHandleChanged)
{
    struct Case
    {
        const char *name;
        bool text;
        int group; // the move handle dragged, or 0 for the anchor
        int32_t named;
    };
    const Case cases[] = {
        { "text size", true, 2, TpgPropId::FontSize },
        { "text anchor", true, 0, TpgPropId::Transform },
        { "rectangle size", false, 1, TpgPropId::Transform },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scene.Clear();
        TpgGraphic *element = c.text ? static_cast<TpgGraphic *>(Text()) : Rectangle();
        TpgSelector selector(&host, ViewScale, element->Id());
        // The anchor press is shifted by half a unit, exactly one device pixel at this scale, so
        // it survives the rounding in MouseAt and still takes the anchor.
        const QPointF at = c.group ? MoveHandle(selector, c.group)->DocPos
                                   : selector.Handle(0)->DocPos + QPointF(0.5, 0);
        // Building the shape also goes through the scene, so the list is emptied here, just before
        // the drag whose single pair of notices is compared.
        notices.clear();
        PressDragRelease(selector, at, { 0, -3 });
        const std::string pair = std::to_string(element->Id()) + " " + std::to_string(c.named) + " "
            + std::to_string(int(TpgChangeKind::PropUpdate));
        EXPECT_EQ(notices, (std::vector<std::string> { "before " + pair, "after " + pair }));
    }
}

// However small a text shows, its size handle keeps 20 device pixels above its anchor; a
// larger text has it on its top.
TEST_F(TpgSelectorMoveTest, TextSizeHandleKeepsAHandlesReachAboveTheAnchor)
{
    TpgText *text = Text(); // 20 units high
    // At scale 0.1 the text is 2 pixels high, so the handle is raised to 20 pixels, or 200 units.
    // At 0.5 it would be 10 pixels, and the handle goes 40 units up. At 2.0 the text is 40 pixels
    // high and the handle stays on its top, 20 units up. The scale comes from the constructor
    // alone; the host's view plays no part.
    for (const double scale : { 0.1, 0.5, 2.0 }) {
        SCOPED_TRACE(scale);
        TpgSelector selector(&host, scale, text->Id());
        const QPointF anchor = selector.Handle(0)->DocPos;
        const double lift = anchor.y() - MoveHandle(selector, 2)->DocPos.y();
        EXPECT_NEAR(lift * scale, std::max(20.0 * scale, 20.0), 1e-6);
    }
}

TEST_F(TpgSelectorTest, PressingInsideActivatesTheBodyAndPressingAHandleOnlyThatHandle)
{
    TpgRectangle *rect = MakeRectangle(10, 20, 40, 20, 5, 5);
    TpgSelector selector(&host, ViewScale, rect->Id());
    ASSERT_EQ(selector.HandleCount(), 3); // anchor, size, corner radii
    int cursor = 0;

    ASSERT_TRUE(selector.HitTest(host.view, MouseAt({ 30, 30 }), cursor));
    // The cursor value tells what was hit: in this test -21 for the body, -22 for a handle and 0
    // for a miss. A press on the body makes the anchor, handle 0, the active one, which is why
    // dragging the body moves the shape.
    EXPECT_EQ(cursor, -21);
    EXPECT_EQ(ActiveIndexes(selector), std::vector<int> { 0 });

    ASSERT_TRUE(selector.HitTest(host.view, MouseAt(selector.Handle(1)->DocPos), cursor));
    EXPECT_EQ(cursor, -22);
    EXPECT_EQ(ActiveIndexes(selector), std::vector<int> { 1 });

    // Just outside the outline but within eight device pixels still takes the body.
    ASSERT_TRUE(selector.HitTest(host.view, MouseAt({ 30, 17 }), cursor));
    // The top edge is at y = 20. The point at y = 17 is 3 units or 6 pixels away and counts as the
    // body; the one at y = 10 is 20 pixels away and misses.
    EXPECT_EQ(cursor, -21);
    EXPECT_FALSE(selector.HitTest(host.view, MouseAt({ 30, 10 }), cursor));
    EXPECT_EQ(cursor, 0);

    // A body drag moves the anchor: the rectangle moves, its size stays.
    notices.clear();
    PressDragRelease(selector, { 30, 30 }, { 7, -3 });
    EXPECT_NEAR(Length(rect, TpgPropId::RectangleX), 17.0, 1e-4);
    EXPECT_NEAR(Length(rect, TpgPropId::RectangleY), 17.0, 1e-4);
    EXPECT_NEAR(Length(rect, TpgPropId::RectangleWidth), 40.0, 1e-4);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(TpgSelectorTest, VertexHandlesMoveOneVertexOrTheWholeBody)
{
    // The points are a flat list of x and y in turn, so three vertices take six numbers. A polygon
    // gets one handle for each vertex and no separate anchor.
    auto *polygon = static_cast<TpgPolygon *>(scene.CreateElement(TpgPolygon::StaticClass));
    for (double v : { 10, 10, 50, 10, 30, 40 })
        polygon->Points()->Add(polygon, v);
    TpgSelector selector(&host, ViewScale, polygon->Id());
    ASSERT_EQ(selector.HandleCount(), 3);

    // The press lands on the second vertex and moves only that pair, from (50, 10) to (55, 15).
    PressDragRelease(selector, { 50, 10 }, { 5, 5 });
    EXPECT_EQ(polygon->Points()->Values(), (std::vector<double> { 10, 10, 55, 15, 30, 40 }));

    // This point lies inside the triangle and away from its vertices, so the press takes the body
    // and all three x values drop by 10. Using the same selector again also checks that its
    // handles followed the first drag.
    PressDragRelease(selector, { 30, 20 }, { -10, 0 });
    EXPECT_EQ(polygon->Points()->Values(), (std::vector<double> { 0, 10, 45, 15, 20, 40 }));
}

TEST_F(TpgSelectorTest, ASizeKeepsTheUnitItWasGivenIn)
{
    TpgRectangle *rect = MakeRectangle(10, 20, 1, 20);
    auto *width = static_cast<TpgLengthProp *>(rect->GetProp(TpgPropId::RectangleWidth));
    // The number 1 is kept and now means one inch, so the right edge moves to 10 + 90 = 100. A
    // drag of 45 units is half an inch, and the width must come back as 1.5 inches, not as 135
    // units.
    width->SetUnit(rect, luIn); // 90 document units at the default resolution
    TpgSelector selector(&host, ViewScale, rect->Id());
    TpgMoveHandle *size = MoveHandle(selector, 1);
    ASSERT_NE(size, nullptr);
    EXPECT_NEAR(size->DocPos.x(), 100.0, 1e-4);

    PressDragRelease(selector, size->DocPos, { 45, 0 });
    // The property is fetched again so that the checks read what the element holds after the
    // release.
    width = static_cast<TpgLengthProp *>(rect->GetProp(TpgPropId::RectangleWidth));
    EXPECT_EQ(width->GetUnit(), luIn);
    EXPECT_NEAR(width->GetValue(), 1.5, 1e-6);
}

TEST_F(TpgSelectorTest, NestedElementsDragThroughTheirAncestorsAndViewPortUnits)
{
    TpgViewPort *root = scene.RootViewPort();
    SetLength(root, TpgPropId::ViewPortWidth, 200);
    SetLength(root, TpgPropId::ViewPortHeight, 100);
    auto *group = TpgElement::CreateWithParent(TpgGroup::StaticClass, root);
    auto twice = std::make_unique<TpgAffineTransform>();
    twice->Scale(2, 2);
    SetTransform(static_cast<TpgGraphic *>(group), std::move(twice));
    auto *rect = static_cast<TpgRectangle *>(
        TpgElement::CreateWithParent(TpgRectangle::StaticClass, group));
    SetLength(rect, TpgPropId::RectangleX, 10); // 10% of the view port's 200
    // The 10 set above now reads as a percentage, so x resolves to 20 units, and only because the
    // view port's width was set to 200 beforehand.
    static_cast<TpgLengthProp *>(rect->GetProp(TpgPropId::RectangleX))->SetUnit(rect, luPercent);
    SetLength(rect, TpgPropId::RectangleY, 10);
    SetLength(rect, TpgPropId::RectangleWidth, 20);
    SetLength(rect, TpgPropId::RectangleHeight, 10);

    TpgSelector selector(&host, ViewScale, rect->Id());
    // The box is in the rectangle's own coordinates, so its left edge is 20 and not the 40 seen on
    // the page. The margin is 7 device pixels brought back through both the group's scale and the
    // view's: 7 / 4 = 1.75 units.
    EXPECT_NEAR(selector.Box().left(), 20.0, 1e-4);
    EXPECT_NEAR(selector.Box().width(), 20.0, 1e-4);
    EXPECT_NEAR(selector.Margin(), 7.0 / (2 * ViewScale), 1e-9);
    TpgMoveHandle *size = MoveHandle(selector, 1);
    ASSERT_NE(size, nullptr);
    // The lower right corner is (20 + 20, 10 + 10) = (40, 20) inside the group, which doubles it
    // to (80, 40) in the document.
    EXPECT_NEAR(size->DocPos.x(), 80.0, 1e-4);
    EXPECT_NEAR(size->DocPos.y(), 40.0, 1e-4);

    // Ten document units are five of the rectangle's own.
    PressDragRelease(selector, size->DocPos, { 10, 0 });
    EXPECT_NEAR(Length(rect, TpgPropId::RectangleWidth), 25.0, 1e-4);
    // The anchor writes back in percent of the view port.
    PressDragRelease(selector, { 20 * 2, 10 * 2 }, { 10, 0 });
    // Ten document units move the anchor 5 units within the group, from 20 to 25, and 25 of 200 is
    // 12.5 percent.
    auto *x = static_cast<TpgLengthProp *>(rect->GetProp(TpgPropId::RectangleX));
    EXPECT_EQ(x->GetUnit(), luPercent);
    EXPECT_NEAR(x->GetValue(), 12.5, 1e-4);
}

TEST_F(TpgSelectorTest, ProjectiveBodyDragMovesTheFourCornersTogether)
{
    TpgRectangle *rect = MakeRectangle(0, 0, 100, 50);
    auto quad = std::make_unique<TpgProjectiveTransform>();
    quad->SetWidth(100);
    quad->SetHeight(50);
    const TpgPoint corners[4] = { { 10, 10 }, { 120, 20 }, { 130, 90 }, { 0, 70 } };
    for (int i = 0; i < 4; ++i)
        quad->CornerForWrite(i) = corners[i];
    SetTransform(rect, std::move(quad));
    // Taken before the drag because the release changes the rectangle's transform, and the checks
    // below need the old mapping to work out where each point should land.
    std::unique_ptr<TpgTransform> before = TransformOf(rect)->Copy();

    TpgSelector selector(&host, ViewScale, rect->Id());
    // The anchor left group 0 for the four corner handles.
    EXPECT_EQ(selector.Handle(0)->Group, 10);
    // All four corner handles share group 0, so one press on the body can carry them together. If
    // one of them left the group, the drag would distort the shape instead of moving it.
    for (int kind = 7; kind <= 10; ++kind) {
        ASSERT_NE(TransformHandle(selector, kind), nullptr);
        EXPECT_EQ(TransformHandle(selector, kind)->Group, 0);
    }

    // Mouse positions are in document units, so the rectangle's middle (50, 25) has to pass
    // through the projection to give a point that is really inside the drawn shape.
    const QPointF inside = Map(before.get(), { 50, 25 });
    // Whole units, 20 and 12 device pixels, so press and release round by the same amount and the
    // distance between them stays exact even though the start point is off the grid.
    const QPointF delta(10, 6);
    PressDragRelease(selector, inside, delta);

    // The rectangle's own position stays at 0, as the corners of the transform take up the whole
    // movement. The point (40, 10) in the list below checks the mapping away from the corners too.
    EXPECT_NEAR(Length(rect, TpgPropId::RectangleX), 0.0, 1e-4);
    EXPECT_NEAR(Length(rect, TpgPropId::RectangleY), 0.0, 1e-4);
    const TpgTransform *after = TransformOf(rect);
    for (const QPointF &p : { QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50),
                              QPointF(40, 10) }) {
        const QPointF expected = Map(before.get(), p) + delta;
        EXPECT_NEAR(Map(after, p).x(), expected.x(), 0.05) << p.x() << "," << p.y();
        EXPECT_NEAR(Map(after, p).y(), expected.y(), 0.05) << p.x() << "," << p.y();
    }
}

// The drag is a function because rotation and uniform scale depend on where the selector put the
// handle and its pivot, which is known only once it has been built.
struct TransformCase
{
    const char *name;
    int kind;
    // The drag, from the handle's place, as a function of the handle and its pivot.
    std::function<QPointF(const QPointF &handle, const QPointF &pivot)> delta;
};

TEST_F(TpgSelectorTest, TransformHandlesCarryTheirPointToTheMouse)
{
    const std::vector<TransformCase> cases = {
        { "move", 0, [](const QPointF &, const QPointF &) { return QPointF(5, 8); } },
        { "rotate a quarter clockwise", 1,
          [](const QPointF &h, const QPointF &p) {
              // With y pointing down, a handle straight above the pivot at distance r ends up r to
              // its right after a quarter turn clockwise. The uniform case moves the handle by its
              // own distance from the pivot, which doubles the scale.
              const double r = p.y() - h.y();
              return QPointF(p.x() + r, p.y()) - h;
          } },
        { "horizontal scale", 2, [](const QPointF &, const QPointF &) { return QPointF(12, 0); } },
        { "vertical scale", 3, [](const QPointF &, const QPointF &) { return QPointF(0, 9); } },
        { "uniform scale along the diagonal", 4,
          [](const QPointF &h, const QPointF &p) { return h - p; } },
        { "horizontal skew", 5, [](const QPointF &, const QPointF &) { return QPointF(6, 0); } },
        { "vertical skew", 6, [](const QPointF &, const QPointF &) { return QPointF(0, 5); } },
    };
    for (const TransformCase &c : cases) {
        SCOPED_TRACE(c.name);
        scene.Clear();
        TpgRectangle *rect = MakeRectangle(20, 30, 40, 20);
        // An affine transform that changes nothing, so base and document positions coincide and
        // the expected landing point is simply the base plus the drag.
        SetTransform(rect, std::make_unique<TpgAffineTransform>());
        TpgSelector selector(&host, ViewScale, rect->Id());
        TpgTransformHandle *handle = TransformHandle(selector, c.kind);
        ASSERT_NE(handle, nullptr);
        // Base position and drag are copied out before the mouse moves, because the handles are
        // laid out again on release. Mapping the old base position through the new transform must
        // then give the point where the mouse stopped.
        const QPointF base = handle->BasePos;
        const QPointF delta = c.delta(base, handle->Pivot);
        PressDragRelease(selector, handle->DocPos, delta);
        const QPointF landed = Map(TransformOf(rect), base);
        EXPECT_NEAR(landed.x(), base.x() + delta.x(), 0.02);
        EXPECT_NEAR(landed.y(), base.y() + delta.y(), 0.02);
        // The pivot stays put for all but the move.
        if (c.kind != 0) {
            // The pivot is the rectangle's centre: (20 + 40 / 2, 30 + 20 / 2) = (40, 40).
            const QPointF pivot = Map(TransformOf(rect), QPointF(40, 40));
            EXPECT_NEAR(pivot.x(), 40.0, 0.02);
            EXPECT_NEAR(pivot.y(), 40.0, 0.02);
        }
    }
}

TEST_F(TpgSelectorTest, CurvedTransformBendsByTheDrag)
{
    TpgRectangle *rect = MakeRectangle(0, 0, 100, 50);
    auto curved = std::make_unique<TpgCurvedTransform>();
    curved->SetWidth(100);
    curved->SetHeight(50);
    const TpgPoint corners[4] = { { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } };
    for (int i = 0; i < 4; ++i)
        curved->CornerForWrite(i) = corners[i];
    // Starting from a bend of 3 shows that the drag adds to what is there: 3 + 6 = 9. From zero, a
    // handle that replaced the bend would pass as well.
    curved->SetBendX(3);
    SetTransform(rect, std::move(curved));

    TpgSelector selector(&host, ViewScale, rect->Id());
    TpgTransformHandle *horizontal = TransformHandle(selector, 11);
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(TransformHandle(selector, 12), nullptr);
    EXPECT_EQ(horizontal->Group, 1);
    EXPECT_EQ(TransformHandle(selector, 12)->Group, 1);

    PressDragRelease(selector, horizontal->DocPos, { 6, 0 });
    auto *after = dynamic_cast<const TpgCurvedTransform *>(TransformOf(rect));
    ASSERT_NE(after, nullptr);
    EXPECT_NEAR(after->BendX(), 9.0, 0.05);
    EXPECT_NEAR(after->BendY(), 0.0, 1e-6);
}

TEST_F(TpgSelectorTest, TheFrameIsARingAroundTheBox)
{
    TpgRectangle *rect = MakeRectangle(10, 20, 40, 20);
    TpgSelector selector(&host, ViewScale, rect->Id());
    // With a margin of 3.5 the probes to the left of the box lie at x = 6.5 on the ring, 8.25
    // between ring and box, and 4.75 outside it.
    const double m = selector.Margin();
    EXPECT_NEAR(m, 7.0 / ViewScale, 1e-9);
    struct Probe
    {
        const char *name;
        QPointF point;
        bool inside;
    };
    const Probe probes[] = {
        { "on the ring left", { 10 - m, 30 }, true },
        { "on the ring below", { 30, 40 + m }, true },
        { "inside the inner edge", { 10 - 0.5 * m, 30 }, false },
        { "the box itself", { 30, 30 }, false },
        { "beyond the outer edge", { 10 - 1.5 * m, 30 }, false },
    };
    for (const Probe &probe : probes) {
        SCOPED_TRACE(probe.name);
        // Under the winding rule the box counts as a hole only if the ring's inner edge runs
        // opposite to its outer one. With both in the same direction the inner area would be
        // filled, and a press on the shape would land on the frame.
        EXPECT_EQ(selector.Frame().PointInside(probe.point, Qt::WindingFill), probe.inside);
    }
    // An outer edge 1.2 margins from the box lies at x = 10 - 4.2 = 5.8. The first point is 0.1
    // beyond it and within the reach of 0.2; the second is 0.5 beyond and out of reach.
    EXPECT_TRUE(selector.Frame().PointNear({ 10 - 1.2 * m - 0.1, 30 }, 0.2));
    EXPECT_FALSE(selector.Frame().PointNear({ 10 - 1.2 * m - 0.5, 30 }, 0.2));
}

TEST_F(TpgSelectorTest, TheWorkCopyNeverReachesTheScene)
{
    TpgRectangle *rect = MakeRectangle(10, 20, 40, 20);
    // Count and last id are both kept, since a work copy made in the scene and removed again would
    // restore the count but could still use up an id.
    const int32_t count = scene.Elements().Count();
    const int32_t lastId = scene.LastId();
    notices.clear();

    TpgSelector selector(&host, ViewScale, rect->Id());
    ASSERT_NE(selector.WorkCopy(), nullptr);
    EXPECT_EQ(&selector.WorkCopy()->Class(), &TpgRectangle::StaticClass);
    EXPECT_NE(selector.WorkCopy()->Container(), static_cast<TpgContainer *>(&scene));
    selector.Rebuild();
    int cursor = 0;
    selector.HitTest(host.view, MouseAt({ 30, 30 }), cursor);
    selector.StartDrag(MouseAt({ 30, 30 }));
    // The drag is deliberately not released: everything up to this point, including a rebuild, has
    // to leave the scene's elements, ids and listeners untouched.
    selector.Drag(MouseAt({ 40, 30 }));
    EXPECT_EQ(scene.Elements().Count(), count);
    EXPECT_EQ(scene.LastId(), lastId);
    EXPECT_TRUE(notices.empty());
}

TEST_F(TpgSelectorTest, WithoutAGraphicTheSelectorBuildsAndHitsNothing)
{
    TpgRectangle *rect = MakeRectangle(10, 20, 40, 20);
    struct Case
    {
        const char *name;
        int32_t id;
    };
    const Case cases[] = { { "free id", 999 }, { "no id", 0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TpgSelector selector(&host, ViewScale, c.id);
        EXPECT_EQ(selector.Element(), nullptr);
        EXPECT_EQ(selector.HandleCount(), 0);
        // Starts at a value other than 0 to prove that a miss writes the cursor instead of leaving
        // it as it was.
        int cursor = 5;
        EXPECT_FALSE(selector.HitTest(host.view, MouseAt({ 30, 30 }), cursor));
        EXPECT_EQ(cursor, 0);
        selector.Draw(&host.view);
    }

    // The element freed while selected: nothing is hit, drawn or written.
    TpgSelector selector(&host, ViewScale, rect->Id());
    ASSERT_GT(selector.HandleCount(), 0);
    // The selector is still alive and has handles for this element. From here on every call must
    // find the element gone by itself, as nothing in the test tells the selector.
    delete rect;
    int cursor = 0;
    EXPECT_FALSE(selector.HitTest(host.view, MouseAt({ 30, 30 }), cursor));
    selector.StartDrag(MouseAt({ 30, 30 }));
    selector.Drag(MouseAt({ 40, 30 }));
    selector.EndDrag(MouseAt({ 40, 30 }));
    selector.Draw(&host.view);
    EXPECT_FALSE(selector.Dragging());
}

TEST_F(TpgSelectorTest, AnEmptyTextKeepsItsBoxAndHandles)
{
    auto *text = static_cast<TpgText *>(scene.CreateElement(TpgText::StaticClass));
    auto *string = static_cast<TpgStringProp *>(text->GetProp(TpgPropId::Text));
    string->SetValue(text, "Hi");
    SetLength(text, TpgPropId::FontSize, 20);
    TpgSelector selector(&host, ViewScale, text->Id());
    // Held by value, so it still describes the text "Hi" after the rebuild. An empty text has no
    // outline to measure, yet the same selector must go on showing this box and both handles.
    const QRectF box = selector.Box();
    ASSERT_FALSE(box.isEmpty());
    ASSERT_EQ(selector.HandleCount(), 2);

    string->SetValue(text, "");
    selector.Rebuild();
    EXPECT_EQ(selector.Box(), box);
    EXPECT_EQ(selector.HandleCount(), 2);
    EXPECT_TRUE(selector.Outline().IsEmpty());
}

TEST_F(TpgSelectorTest, DrawsTheHandlesInTheirColours)
{
    TpgRectangle *rect = MakeRectangle(20, 20, 60, 40, 10, 10);
    TpgSelector selector(&host, ViewScale, rect->Id());
    selector.Draw(nullptr);
    // Pixel (40, 40) is where the anchor at (20, 20) is painted below. It is still fully
    // transparent here, so drawing without a view left it alone.
    EXPECT_EQ(host.canvas.Picture().pixel(40, 40), 0u);

    selector.Draw(&host.view);
    const QImage &picture = host.canvas.Picture();
    struct Spot
    {
        const char *name;
        QPointF doc;
        QRgb colour;
    };
    // The size handle is on the corner (20 + 60, 20 + 40), and the radii handle is set in by both
    // radii, at (80 - 10, 20 + 10). Each colour is opaque, so the pixel must match in full.
    const Spot spots[] = {
        { "anchor", { 20, 20 }, 0xFFFFFFFF },
        { "size", { 80, 60 }, 0xFFFFFF00 },
        { "corner radii", { 70, 30 }, 0xFFFF00FF },
    };
    for (const Spot &spot : spots) {
        SCOPED_TRACE(spot.name);
        EXPECT_EQ(picture.pixel(QPoint(int(spot.doc.x() * ViewScale), int(spot.doc.y() * ViewScale))),
                  spot.colour);
    }
    // The dashed outline runs along the rectangle's top edge between the handles.
    int marked = 0;
    // The edge at y = 20 falls between pixel rows 39 and 40, so a mark in either counts. The range
    // covers x from 30 to 60 in the document, clear of the anchor. Being dashed, the line fills
    // only part of the 60 columns, hence the low limit.
    for (int x = 60; x < 120; ++x)
        marked += qAlpha(picture.pixel(x, 39)) > 0 || qAlpha(picture.pixel(x, 40)) > 0;
    EXPECT_GT(marked, 10);
}

TEST(TpgSelectorListTest, ListClearEmptiesTheList)
{
    TpgSelectorList list;
    // The list does not need working selectors for this, so they are built without a host. A
    // property update must leave both in place, while the clearing of the scene's list drops them
    // all, whatever their ids.
    list.Add(std::make_unique<TpgSelector>(nullptr, 1.0, 1));
    list.Add(std::make_unique<TpgSelector>(nullptr, 1.0, 2));
    list.SceneChanged(1, 0, TpgChangeKind::PropUpdate);
    EXPECT_EQ(list.Count(), 2);
    list.SceneChanged(0, 0, TpgChangeKind::ListClear);
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
