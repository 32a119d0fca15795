// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/editor/tpgsceneeditor.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/render/tpgrenderer.h"
#include "studio/view/viewer/tpgcursors.h"

#include <QPointF>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace studio;

namespace {

// Finds elements by device rectangles given to it, and records what the editor draws.
class FakeRenderer : public TpgRenderer
{
public:
    // The areas are already in device units, so the view transform is not needed. The map is
    // ordered by id, so where areas overlap the lowest id wins; 0 means nothing was hit.
    int32_t HitTest(const QPointF &device, const TpgAffineTransform *) override
    {
        for (const auto &[id, rect] : areas) {
            if (rect.contains(device))
                return id;
        }
        return 0;
    }
    void RenderElement(TpgElement *element, const TpgAffineTransform *view) override
    {
        rendered.push_back(element);
        // Overwritten on each call, so it tells about the latest rendering only.
        renderedWithView = view != nullptr;
        // Something of the scene: a green square at the top-left of the picture.
        if (TpgCanvas *canvas = Canvas()) {
            // The state is saved and restored so that the green fill does not leak into what the
            // editor draws afterwards.
            canvas->SaveState();
            canvas->SetFill(0xFF00FF00);
            canvas->SetNoStroke();
            // Two by two units: pixel (0,0) turns green, while a pixel such as (10,4) keeps the
            // background.
            canvas->DrawRectangle(0, 0, 2, 2);
            canvas->RestoreState();
        }
    }
    // Returns false and leaves bounds untouched for an element without an entry, which is how a
    // test makes the bounds unknown.
    bool DocumentBounds(int32_t id, QRectF &bounds) override
    {
        const auto it = documentBounds.find(id);
        if (it == documentBounds.end())
            return false;
        bounds = it->second;
        return true;
    }
    std::map<int32_t, QRectF> areas;
    std::map<int32_t, QRectF> documentBounds;
    std::vector<TpgElement *> rendered;
    // Starts as true so that a check for false passes only if something was rendered without a
    // view transform.
    bool renderedWithView = true;
};

// Turns the command's points into QPointF so that whole lists compare with ==, which for QPointF
// allows for tiny rounding differences.
std::vector<QPointF> PointsOf(const TpgCommandInfo &info)
{
    std::vector<QPointF> points;
    for (const TpgPoint &p : info.Points())
        points.emplace_back(p.x, p.y);
    return points;
}

// Runs an editor without a real window. Mouse and key helpers feed it raw events, FakeRenderer
// decides what lies under the mouse, and the callbacks collect prompts, finished inserts,
// selections, hovers and repaint areas for the tests to compare. A test that works with elements
// has to call SetScene itself.
class SceneEditor : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }

    void SetUp() override
    {
        auto owned = std::make_unique<FakeRenderer>();
        // The editor takes over the renderer, so a plain pointer is kept for the tests. It is
        // valid as long as the editor lives.
        renderer = owned.get();
        editor = std::make_unique<TpgSceneEditor>(std::move(owned));
        TpgViewLink link;
        // The link takes the place of the window: it supplies a client size and catches the
        // repaint areas and cursors the editor asks for.
        link.OnClientSize = [] { return QSize(400, 300); };
        link.OnInvalidateRect = [this](const QRect &rect) { invalidated.push_back(rect); };
        link.OnSetCursor = [this](int cursor) { cursor_ = cursor; };
        editor->SetView(link);
        editor->OnMessage = [this](TpgViewer *, const QString &text) { messages << text; };
        editor->OnInsert = [this](TpgSceneEditor *, int code, const TpgCommandInfo &info) {
            inserts.push_back({ code, PointsOf(info) });
        };
        // An id of 0 reports that the selection was cleared.
        editor->OnSelectionChange
            = [this](TpgSceneEditor *, int32_t id) { selections.push_back(id); };
        editor->OnHoverChange = [this](TpgSceneEditor *, int32_t id) { hovers.push_back(id); };
        // Device = 2 x document + (10, 20), so points are checked in document units.
        editor->SetOrigin(10, 20);
        // With a scale of 2, whole document points fall on whole device pixels.
        editor->SetScale(2);
    }

    // Mouse events carry whole pixels. (5,5) becomes (20,30) and returns as exactly (5,5), while a
    // document point off the half-unit grid would come back rounded.
    QPoint Device(QPointF doc) const { return editor->DocToDevice(doc).toPoint(); }

    void Click(QPointF doc, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint d = Device(doc);
        const TpgRawMouse down { button, Qt::NoModifier, d };
        // The release carries NoButton, as no button is held any more, and it comes at the same
        // pixel as the press, which makes it a click and not a drag.
        const TpgRawMouse up { Qt::NoButton, Qt::NoModifier, d };
        if (button == Qt::RightButton) {
            editor->RButtonDown(down);
            editor->RButtonUp(up);
        } else {
            editor->LButtonDown(down);
            editor->LButtonUp(up);
        }
    }

    // Sends press, release, double-click press, release. The editor therefore first sees an
    // ordinary click at the point and only then the double click.
    void DoubleClick(QPointF doc)
    {
        Click(doc);
        const QPoint d = Device(doc);
        editor->LButtonDblClk(TpgRawMouse { Qt::LeftButton, Qt::NoModifier, d });
        editor->LButtonUp(TpgRawMouse { Qt::NoButton, Qt::NoModifier, d });
    }

    void Drag(QPointF from, QPointF to)
    {
        const QPoint a = Device(from), b = Device(to);
        editor->LButtonDown(TpgRawMouse { Qt::LeftButton, Qt::NoModifier, a });
        editor->MouseMove(TpgRawMouse { Qt::LeftButton, Qt::NoModifier, a });
        editor->MouseMove(TpgRawMouse { Qt::LeftButton, Qt::NoModifier, b });
        // Read before the release, because the release ends the band and sets its state back to 0.
        bandDuringDrag = editor->BandState();
        editor->LButtonUp(TpgRawMouse { Qt::NoButton, Qt::NoModifier, b });
    }

    void Key(int key)
    {
        bool handled = false;
        editor->KeyDown(key, Qt::NoModifier, handled);
        // A key the editor does not take would otherwise go unnoticed, so the helper checks this
        // for every key sent.
        EXPECT_TRUE(handled) << key;
    }

    // An element of the scene that the fake renderer finds inside the document rectangle.
    int32_t PlaceElement(const QRectF &doc)
    {
        // Creates a real element under the root viewport, so that selecting and deleting work on
        // the scene, and enters its area in device units. (10,10) to (30,30) becomes (30,40) to
        // (70,80). The area is fixed at this moment: changing origin or scale later would leave it
        // in the wrong place.
        TpgElement *element
            = TpgElement::CreateWithParent(TpgRectangle::StaticClass, scene.RootViewPort());
        renderer->areas[element->Id()]
            = QRectF(editor->DocToDevice(doc.topLeft()), editor->DocToDevice(doc.bottomRight()));
        return element->Id();
    }

    struct Insert
    {
        int code;
        std::vector<QPointF> points;
    };

    // Declared before editor, so the scene is destroyed after the editor that refers to it.
    TpgScene scene;
    FakeRenderer *renderer = nullptr;
    std::unique_ptr<TpgSceneEditor> editor;
    QStringList messages;
    std::vector<Insert> inserts;
    std::vector<int32_t> selections;
    std::vector<int32_t> hovers;
    std::vector<QRect> invalidated;
    int cursor_ = 0;
    // -1 marks that no drag has taken place yet.
    int bandDuringDrag = -1;
};

TEST_F(SceneEditor, EachInsertStateHasItsPromptToolModeAndCursor)
{
    struct Row
    {
        int state;
        TpgToolMode mode;
        int cursor;
        const char *prompt;
    };
    // The states run in groups: 1 and 2 for text, 3 to 5 for the logo, 6 to 8 for the rectangle, 9
    // to 11 for the ellipse, 12 to 14 for the polygon, 15 to 17 for the line, 18 for the lasso.
    // The last state of a group up to 17 is the finished one, with no tool and cursor 0. State 0
    // is idle.
    const Row rows[] = {
        { 1, tmInsert, -35, "Select a location on the image with your mouse to insert the text." },
        { 2, tmNone, 0,
          "The text has been inserted.\r\n\r\nTo change the text properties, select the text "
          "object and then adjust the properties above.  You can also change the font size by "
          "dragging the purple handle up and down.  Add a transform to manipulate it "
          "further." },
        { 3, tmInsert, -36,
          "Select the top-left corner of the place on the image where you wish to insert the "
          "logo.  Then drag the mouse to the bottom-right and let go when the box is "
          "approximately the right size for your logo.  You can resize the logo after adding "
          "it." },
        { 4, tmInsert, -36,
          "Drag the mouse to the bottom-right location where you wish to insert the logo.  You "
          "can resize the logo after you add it." },
        { 5, tmNone, 0,
          "The logo has been inserted.\r\n\r\nDrag the logo to move it.  Use the yellow handle "
          "to resize it.  Add a transform to manipulate it further." },
        { 6, tmInsert, -37,
          "Select the top-left corner of the place on the image where you wish to insert the "
          "rectangle.  Then drag the mouse to the bottom-right and let go when the box is "
          "approximately the right size." },
        { 7, tmInsert, -37,
          "Select the bottom-right location where you wish to insert the rectangle.  You can "
          "resize the rectangle after you add it." },
        { 8, tmNone, 0,
          "The rectangle has been inserted.\r\n\r\nDrag the rectangle to move it.  Move the "
          "yellow handle to resize the rectangle.  The purple handle will round the corners.  "
          "Add a transform to manipulate it further." },
        { 9, tmInsert, -38,
          "Select the top-left corner of the place on the image where you wish to insert the "
          "ellipse.  Then drag the mouse to the bottom-right and let go when the box is "
          "approximately the right size." },
        { 10, tmInsert, -38,
          "Select the bottom-right location where you wish to insert the ellipse.  You can "
          "resize the ellipse after you add it." },
        { 11, tmNone, 0,
          "The ellipse has been inserted.\r\n\r\nUse the handles on the logo to resize and "
          "rotate it.  Add a transform to manipulate it further." },
        { 12, tmInsert, -3,
          "Select the first point for your polygon by left-clicking the mouse on the image." },
        { 13, tmInsert, -3,
          "Select the next point for your polygon by left-clicking the mouse at the desired "
          "location.  Or, to close the polygon, double-click the mouse." },
        { 14, tmNone, 0,
          "The polygon has been inserted.\r\n\r\nUse the handles on the logo to resize and "
          "move it.  Add a transform to manipulate it further." },
        { 15, tmInsert, -3, "Select the point on the image to begin the line with the mouse." },
        { 16, tmInsert, -3, "Select the end point of the line on the image with the mouse." },
        { 17, tmNone, 0,
          "The line has been inserted.\r\n\r\nUse the handles on the logo to resize and move "
          "it." },
        { 18, tmInsert, -3, "" },
        { 0, tmNone, 0, "" },
    };
    for (const Row &row : rows) {
        messages.clear();
        editor->SetInsertState(row.state);
        EXPECT_EQ(editor->InsertState(), row.state);
        // Exactly one message per state, also where the prompt is empty, as an empty text is what
        // clears the previous prompt. It must stop here on failure, since messages[0] is read
        // next.
        ASSERT_EQ(messages.size(), 1) << row.state;
        EXPECT_EQ(messages[0].toStdString(), row.prompt) << row.state;
        EXPECT_EQ(editor->ToolMode(), row.mode) << row.state;
        EXPECT_EQ(editor->ToolCursor(), row.cursor) << row.state;
        EXPECT_EQ(cursor_, row.cursor) << row.state;
    }
}

TEST_F(SceneEditor, CommandsEnterTheirFirstStep)
{
    struct Case
    {
        void (TpgSceneEditor::*command)();
        int state;
        bool polyline;
    };
    // Polygon, line and lasso gather their points as a polyline; text, rectangle and ellipse do
    // not. The commands run one after another without going back to 0, so each also replaces an
    // unfinished one.
    const Case cases[] = {
        { &TpgSceneEditor::InsertText, 1, false },
        { &TpgSceneEditor::InsertRectangle, 6, false },
        { &TpgSceneEditor::InsertEllipse, 9, false },
        { &TpgSceneEditor::InsertPolygon, 12, true },
        { &TpgSceneEditor::InsertLine, 15, true },
        { &TpgSceneEditor::InsertLasso, 18, true },
    };
    for (const Case &c : cases) {
        (editor.get()->*c.command)();
        EXPECT_EQ(editor->InsertState(), c.state);
        EXPECT_EQ(editor->CommandInfo().Polyline(), c.polyline) << c.state;
        EXPECT_EQ(editor->ToolMode(), tmInsert) << c.state;
    }
}

TEST_F(SceneEditor, TheSameCommandTwiceChangesNothing)
{
    editor->InsertPolygon();
    Click(QPointF(1, 1));
    ASSERT_EQ(editor->InsertState(), 13);
    editor->InsertPolygon(); // clears the point, enters 12
    // State 12 is already entered at this point. The next call has nothing to change and so must
    // not repeat the prompt.
    const int said = messages.size();
    editor->InsertPolygon();
    EXPECT_EQ(messages.size(), said);
    EXPECT_EQ(editor->InsertState(), 12);
    EXPECT_TRUE(editor->CommandInfo().Points().empty());
    EXPECT_TRUE(editor->CommandInfo().Polyline());
}

TEST_F(SceneEditor, APolygonClosesWithThePointsClickedBeforeTheClose)
{
    const QPointF a(5, 5), b(40, 6), c(30, 50), d(4, 45);
    struct Case
    {
        const char *close;
        std::function<void()> apply;
    };
    const Case cases[] = {
        { "double click at D", [&] { DoubleClick(d); } },
        { "Enter", [&] { Key(Qt::Key_Return); } },
        { "keypad Enter", [&] { Key(Qt::Key_Enter); } },
        { "right click", [&] { Click(d, Qt::RightButton); } },
    };
    for (const Case &cs : cases) {
        inserts.clear();
        // Back to idle, so that a case does not start from the finished state 14 of the one
        // before.
        editor->SetInsertState(0);
        editor->InsertPolygon();
        Click(a);
        Click(b);
        Click(c);
        cs.apply();
        ASSERT_EQ(inserts.size(), 1u) << cs.close;
        EXPECT_EQ(inserts[0].code, 14) << cs.close;
        // d is not part of the polygon, however it is closed. This matters for the double click,
        // which begins with an ordinary click at d.
        EXPECT_EQ(inserts[0].points, std::vector<QPointF>({ a, b, c })) << cs.close;
        EXPECT_EQ(editor->InsertState(), 14) << cs.close;
        // Closing reports the points first and leaves an empty list behind, with no tool active.
        EXPECT_EQ(editor->ToolMode(), tmNone) << cs.close;
        EXPECT_TRUE(editor->CommandInfo().Points().empty()) << cs.close;
    }
}

TEST_F(SceneEditor, ALassoPromptsItsOwnWayAndReportsLikeAPolygon)
{
    editor->InsertLasso();
    messages.clear();
    Click(QPointF(3, 4));
    // One click sends two messages, and the lasso's own wording is the second, so it is the one
    // left standing.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith("Continue to draw a polygon around the logo or other "
                                       "area to be erased."));
    EXPECT_TRUE(messages[1].endsWith("double-click the mouse to close the polygon and erase "
                                     "the area inside the polygon."));
    // No photo: the outline is black from the first point on.
    EXPECT_EQ(renderer->OutlineColor(), 0xFF000000u);
    Click(QPointF(30, 4));
    DoubleClick(QPointF(30, 40));
    ASSERT_EQ(inserts.size(), 1u);
    // The lasso ends with the same code as a polygon, so a handler cannot tell the two apart by
    // the code. The point of the double click, (30,40), is left out here too.
    EXPECT_EQ(inserts[0].code, 14);
    EXPECT_EQ(inserts[0].points, std::vector<QPointF>({ QPointF(3, 4), QPointF(30, 4) }));
}

TEST_F(SceneEditor, ClickInsertsReportTheirPoints)
{
    editor->InsertText();
    Click(QPointF(7, 8));
    // Started straight from the finished text state 2, without a return to idle.
    editor->InsertLine();
    Click(QPointF(1, 2));
    EXPECT_EQ(editor->InsertState(), 16);
    Click(QPointF(50, 60));
    ASSERT_EQ(inserts.size(), 2u);
    // The code reported is the number of the finished state: 2 after one point for text, 17 after
    // two points for a line.
    EXPECT_EQ(inserts[0].code, 2);
    EXPECT_EQ(inserts[0].points, std::vector<QPointF>({ QPointF(7, 8) }));
    EXPECT_EQ(inserts[1].code, 17);
    EXPECT_EQ(inserts[1].points, std::vector<QPointF>({ QPointF(1, 2), QPointF(50, 60) }));
    // The finished state and its prompt stay until the next command.
    EXPECT_EQ(editor->InsertState(), 17);
    EXPECT_TRUE(messages.back().startsWith("The line has been inserted."));
}

TEST_F(SceneEditor, DragInsertsHandOverPressThenReleaseCorner)
{
    struct Case
    {
        std::function<void()> start;
        int code;
    };
    const Case cases[] = {
        { [&] { editor->InsertRectangle(); }, 8 },
        { [&] { editor->InsertEllipse(); }, 11 },
        { [&] { editor->SetInsertState(3); }, 5 },
    };
    for (const Case &c : cases) {
        inserts.clear();
        c.start();
        // From the bottom-right up to the top-left.
        Drag(QPointF(80, 60), QPointF(10, 5));
        // 2 while the mouse is dragged and 0 once it is released. The value was noted by Drag just
        // before the release.
        EXPECT_EQ(bandDuringDrag, 2) << c.code;
        EXPECT_EQ(editor->BandState(), 0) << c.code;
        ASSERT_EQ(inserts.size(), 1u) << c.code;
        EXPECT_EQ(inserts[0].code, c.code);
        // The corners are not sorted: the press comes first, even when it is the bottom-right one.
        // Whoever handles the insert must allow for a negative width and height.
        EXPECT_EQ(inserts[0].points, std::vector<QPointF>({ QPointF(80, 60), QPointF(10, 5) }));
        EXPECT_EQ(editor->InsertState(), c.code);
    }
}

TEST_F(SceneEditor, AClickWhileADragIsAwaitedIsSwallowed)
{
    editor->SetScene(&scene);
    // An element lies under the click, so the test would notice if the click fell through to
    // selecting.
    PlaceElement(QRectF(0, 0, 50, 50));
    editor->InsertRectangle();
    Click(QPointF(10, 10));
    // Still 6 and not 7: a press and release on one spot neither sets the first corner nor ends
    // the command.
    EXPECT_EQ(editor->InsertState(), 6);
    EXPECT_TRUE(editor->CommandInfo().Points().empty());
    EXPECT_TRUE(inserts.empty());
    EXPECT_TRUE(selections.empty());
}

TEST_F(SceneEditor, APressAndDragWhileAClickIsAwaitedActsAsAClickUnlessOnAnElement)
{
    editor->SetScene(&scene);
    const int32_t id = PlaceElement(QRectF(0, 0, 20, 20));
    editor->InsertText();
    // Off the element: a click at the release point.
    Drag(QPointF(60, 60), QPointF(70, 65));
    // Only the release point (70,65) counts; the press at (60,60) leaves no point.
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].code, 2);
    EXPECT_EQ(inserts[0].points, std::vector<QPointF>({ QPointF(70, 65) }));

    // On the element: it is selected (and moved by its selector), no point is placed.
    inserts.clear();
    editor->InsertPolygon();
    // (5,5) lies inside the element, so the press goes to the element even though the polygon
    // awaits its first point. The state stays at 12.
    Drag(QPointF(5, 5), QPointF(30, 30));
    EXPECT_TRUE(inserts.empty());
    EXPECT_EQ(selections, std::vector<int32_t>({ id }));
    EXPECT_TRUE(editor->CommandInfo().Points().empty());
    EXPECT_EQ(editor->InsertState(), 12);
}

TEST_F(SceneEditor, ClickSelectsAndEscClearsWhileAnInsertContinues)
{
    editor->SetScene(&scene);
    const int32_t id = PlaceElement(QRectF(10, 10, 20, 20));
    Click(QPointF(15, 15));
    EXPECT_TRUE(editor->HasSelection());
    EXPECT_EQ(selections, std::vector<int32_t>({ id }));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(editor->HasSelection());
    // Clearing is reported as id 0, after the id of the element that was selected.
    EXPECT_EQ(selections, std::vector<int32_t>({ id, 0 }));
    // Esc again: nothing selected, nothing told.
    Key(Qt::Key_Escape);
    EXPECT_EQ(selections.size(), 2u);

    editor->InsertPolygon();
    Click(QPointF(1, 1));
    // Escape acts on the selection only. The open polygon keeps its state 13 and its first point,
    // so the next click adds the second.
    Key(Qt::Key_Escape);
    EXPECT_EQ(editor->InsertState(), 13);
    Click(QPointF(2, 2));
    EXPECT_EQ(editor->CommandInfo().Points().size(), 2u);
}

TEST_F(SceneEditor, DeleteFreesTheSelectedElementsOrOnlyClearsThePrompt)
{
    editor->SetScene(&scene);
    messages.clear();
    // With nothing selected, Delete still counts as handled and sends an empty text, but reports
    // no change of selection.
    Key(Qt::Key_Delete);
    EXPECT_EQ(messages, QStringList({ QString() }));
    EXPECT_TRUE(selections.empty());

    const int32_t id = PlaceElement(QRectF(10, 10, 20, 20));
    // A second element away from the click shows that only the selected one is freed.
    const int32_t other = PlaceElement(QRectF(100, 100, 20, 20));
    Click(QPointF(15, 15));
    ASSERT_TRUE(editor->HasSelection());
    Key(Qt::Key_Delete);
    // Looked up by id, because the element itself no longer exists.
    EXPECT_EQ(scene.FindElement(id), nullptr);
    EXPECT_NE(scene.FindElement(other), nullptr);
    EXPECT_FALSE(editor->HasSelection());
    EXPECT_EQ(selections.back(), 0);
    EXPECT_TRUE(messages.back().isEmpty());
}

TEST_F(SceneEditor, ClearingTheSceneEmptiesTheSelectionSilently)
{
    editor->SetScene(&scene);
    PlaceElement(QRectF(10, 10, 20, 20));
    Click(QPointF(15, 15));
    ASSERT_TRUE(editor->HasSelection());
    // Counted before the scene is cleared. The selection is empty afterwards without a report, so
    // a handler of OnSelectionChange does not hear of it.
    const size_t told = selections.size();
    scene.Clear();
    EXPECT_FALSE(editor->HasSelection());
    EXPECT_EQ(selections.size(), told);
}

TEST_F(SceneEditor, HoverFollowsTheMouseOnlyWhileNoToolIsActive)
{
    editor->SetScene(&scene);
    const int32_t id = PlaceElement(QRectF(10, 10, 20, 20));
    const auto move = [&](QPointF doc) {
        editor->MouseMove(TpgRawMouse { Qt::NoButton, Qt::NoModifier, Device(doc) });
    };
    move(QPointF(15, 15));
    // Hovering needs no button and no click; it also changes the cursor to the hand.
    EXPECT_EQ(editor->HoverElement(), id);
    EXPECT_EQ(cursor_, crHandPoint);
    move(QPointF(16, 16)); // same element: told once
    move(QPointF(60, 60));
    // Three moves but two reports: entering the element, then leaving it as 0.
    EXPECT_EQ(hovers, std::vector<int32_t>({ id, 0 }));
    EXPECT_EQ(cursor_, crDefault);

    // With a tool active the element under the mouse is not hovered, and the tool's cursor stays
    // instead of the hand.
    editor->InsertText();
    move(QPointF(15, 15));
    EXPECT_EQ(editor->HoverElement(), 0);
    EXPECT_EQ(cursor_, crTextInsert);
}

TEST_F(SceneEditor, HoverRepaintsTheAreasOfTheElementsItLeavesAndEnters)
{
    editor->SetScene(&scene);
    const int32_t first = PlaceElement(QRectF(10, 10, 20, 20));
    const int32_t second = PlaceElement(QRectF(50, 10, 20, 20));
    renderer->documentBounds[first] = QRectF(10, 10, 20, 20);
    // 50.25 becomes 2 x 50.25 + 10 = 110.5 in device units, and the right edge 150.5. Rounded
    // outward they are 110 and 151, so the area is 41 wide where the first element's is 40.
    renderer->documentBounds[second] = QRectF(50.25, 10, 20, 20);
    const auto move = [&](QPointF doc) {
        editor->MouseMove(TpgRawMouse { Qt::NoButton, Qt::NoModifier, Device(doc) });
    };
    move(QPointF(15, 15));
    // Drops the repaint from entering the first element, so that only the change from the first to
    // the second is compared: the one left comes first, then the one entered.
    invalidated.clear();
    move(QPointF(55, 15));
    // Device = 2 x document + (10, 20); a fraction rounds outward.
    EXPECT_EQ(invalidated, std::vector<QRect>({ QRect(30, 40, 40, 40), QRect(110, 40, 41, 40) }));

    // An element whose bounds are not known repaints nothing of its own.
    renderer->documentBounds.erase(first);
    invalidated.clear();
    // Back to the first element. Its bounds are now unknown, but the second one still has to be
    // repainted, or its highlight would stay.
    move(QPointF(15, 15));
    EXPECT_EQ(invalidated, std::vector<QRect>({ QRect(110, 40, 41, 40) }));
}

TEST_F(SceneEditor, RenderToBitmapNeedsTheBitmapCanvas)
{
    editor->SetScene(&scene);
    TpgBitmap bitmap;
    bitmap.SetColorFormat(cfRGB8);
    try {
        // The fixture's editor still has the canvas it was created with, which is not a
        // TpgBitmapCanvas. The call must throw before it touches the bitmap, which is then still
        // empty.
        editor->RenderToBitmap(bitmap, 0xFF000000);
        FAIL() << "no error";
    } catch (const TpgError &error) {
        EXPECT_STREQ(error.what(), "Canvas must be TpgBitmapCanvas for this function");
    }
    EXPECT_TRUE(bitmap.IsEmpty());
}

TEST_F(SceneEditor, RenderToBitmapDrawsTheSceneAtOnePixelPerUnitInTheBitmapsFormat)
{
    editor->SetScene(&scene);
    editor->SetCanvas(std::make_unique<TpgBitmapCanvas>());
    // Fractions round up, so the bitmap becomes 11 by 5 and the last part of the content is not
    // cut off.
    editor->SetContentSize(10.5, 4.2);
    struct Case
    {
        TpgColorFormat format;
        uint32_t background;
        uint32_t expected; // the background as GetPixel reads it back
    };
    // The bitmap keeps the format it came with. cfRGB8 is given an opaque background; cfRGBA8 is
    // tried with a fully transparent one too, which must stay transparent outside the green
    // square.
    const Case cases[] = {
        { cfRGB8, 0xFF336699, 0xFF336699 },
        { cfRGBA8, 0x00000000, 0x00000000 },
        { cfRGBA8, 0xFF102030, 0xFF102030 },
    };
    for (const Case &c : cases) {
        TpgBitmap bitmap;
        bitmap.SetColorFormat(c.format);
        editor->RenderToBitmap(bitmap, c.background);
        EXPECT_EQ(bitmap.Width(), 11);
        EXPECT_EQ(bitmap.Height(), 5);
        EXPECT_TRUE(SameColorFormat(bitmap.ColorFormat(), c.format));
        EXPECT_EQ(bitmap.GetPixel(0, 0), 0xFF00FF00u); // the scene over the background
        EXPECT_EQ(bitmap.GetPixel(10, 4), c.expected);
        // Rendering without the view transform gives one pixel per document unit, although the
        // editor's scale is 2.
        EXPECT_FALSE(renderer->renderedWithView);
        EXPECT_EQ(renderer->rendered.back(), scene.RootViewPort());
    }
    // The view's transform is untouched.
    EXPECT_DOUBLE_EQ(editor->Scale(), 2.0);

    // A bitmap of this size cannot be made, so the call must end in a TpgError.
    editor->SetContentSize(1e9, 1e9);
    TpgBitmap bitmap;
    bitmap.SetColorFormat(cfRGBA8);
    EXPECT_THROW(editor->RenderToBitmap(bitmap, 0), TpgError);
}

TEST_F(SceneEditor, ContrastColourJudgesThePhotoClampedIntoIt)
{
    // Black is the answer whenever there is no photo to judge, be it for want of a scene or of an
    // image in it.
    EXPECT_EQ(editor->ContrastColorAt(5, 5), 0xFF000000u); // no scene
    editor->SetScene(&scene);
    EXPECT_EQ(editor->ContrastColorAt(5, 5), 0xFF000000u); // no photo

    // The editor finds its photo through the image view placed under the root viewport, and
    // PhotoBitmap returns that view's own bitmap.
    auto *photo = static_cast<TpgImageView *>(
        TpgElement::CreateWithParent(TpgImageView::StaticClass, scene.RootViewPort()));
    TpgBitmap *bitmap = photo->GetBitmap();
    ASSERT_NE(bitmap, nullptr);
    bitmap->SetColorFormat(cfRGBA8);
    bitmap->SetSize(2, 1);
    // Two pixels side by side: over the dark one the contrast colour is white, over the light one
    // black.
    bitmap->SetPixel(0, 0, 0xFF202020); // dark
    bitmap->SetPixel(1, 0, 0x00F0F0F0); // light, its alpha ignored
    ASSERT_EQ(editor->PhotoBitmap(), bitmap);

    struct Case
    {
        double x, y;
        uint32_t colour;
    };
    // x is cut down to a pixel and held within 0 and 1: 0.9 gives pixel 0 and 1.2 gives pixel 1,
    // -100 ends at 0 and 1e300 at 1. NaN counts as pixel 0. Such values must be bounded while
    // still a double, as converting an out-of-range double to int is undefined in C++.
    const Case cases[] = {
        { 0.9, 0.5, 0xFFFFFFFF },    { 1.2, 0.0, 0xFF000000 },      { -100, 0, 0xFFFFFFFF },
        { 1e300, 0, 0xFF000000 },    { -1e300, 1e300, 0xFFFFFFFF }, { std::nan(""), 0, 0xFFFFFFFF },
        { HUGE_VAL, 0, 0xFF000000 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(editor->ContrastColorAt(c.x, c.y), c.colour) << c.x << ", " << c.y;

    // 128 + 128 + 128 is light, 127 + 128 + 128 is not.
    EXPECT_TRUE(TpgSceneEditor::IsLightColor(0x808080));
    EXPECT_FALSE(TpgSceneEditor::IsLightColor(0x80807F));
}

} // namespace
