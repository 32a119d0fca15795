// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/editor/tpgsceneeditor.h"

#include "studio/content/raster/tpgimagecopies.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpggraphic.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/render/tpgrenderer.h"
#include "studio/view/viewer/tpgcursors.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace studio {

namespace {

// A row of the table that drives the inserts. Its position is the state number: 1-2 text, 3-5
// logo, 6-8 rectangle, 9-11 ellipse, 12-14 polygon, 15-17 line, and 18 the start of the lasso,
// which goes on through 13 and 14. The methods below use these numbers as literals, so a row put
// in the middle shifts the meaning of the ones after it.
struct InsertStep
{
    // tmInsert while the state waits for the mouse, tmNone when idle or finished. The insert
    // branches of the mouse handlers test the tool mode before the state number, so a finished
    // state takes no further points.
    TpgToolMode mode;
    int cursor;
    const char *prompt;
};

// One row per insert state: its tool mode, tool cursor and prompt.
const InsertStep kSteps[] = {
    { tmNone, crDefault, "" },
    { tmInsert, crTextInsert,
      "Select a location on the image with your mouse to insert the text." },
    { tmNone, crDefault,
      "The text has been inserted.\r\n\r\nTo change the text properties, select the text "
      "object and then adjust the properties above.  You can also change the font size by "
      "dragging the purple handle up and down.  Add a transform to manipulate it further." },
    { tmInsert, crImageInsert,
      "Select the top-left corner of the place on the image where you wish to insert the "
      "logo.  Then drag the mouse to the bottom-right and let go when the box is "
      "approximately the right size for your logo.  You can resize the logo after adding it." },
    { tmInsert, crImageInsert,
      "Drag the mouse to the bottom-right location where you wish to insert the logo.  You "
      "can resize the logo after you add it." },
    { tmNone, crDefault,
      "The logo has been inserted.\r\n\r\nDrag the logo to move it.  Use the yellow handle to "
      "resize it.  Add a transform to manipulate it further." },
    { tmInsert, crRectInsert,
      "Select the top-left corner of the place on the image where you wish to insert the "
      "rectangle.  Then drag the mouse to the bottom-right and let go when the box is "
      "approximately the right size." },
    { tmInsert, crRectInsert,
      "Select the bottom-right location where you wish to insert the rectangle.  You can "
      "resize the rectangle after you add it." },
    { tmNone, crDefault,
      "The rectangle has been inserted.\r\n\r\nDrag the rectangle to move it.  Move the "
      "yellow handle to resize the rectangle.  The purple handle will round the corners.  Add "
      "a transform to manipulate it further." },
    { tmInsert, crCircleInsert,
      "Select the top-left corner of the place on the image where you wish to insert the "
      "ellipse.  Then drag the mouse to the bottom-right and let go when the box is "
      "approximately the right size." },
    { tmInsert, crCircleInsert,
      "Select the bottom-right location where you wish to insert the ellipse.  You can resize "
      "the ellipse after you add it." },
    { tmNone, crDefault,
      "The ellipse has been inserted.\r\n\r\nUse the handles on the logo to resize and rotate "
      "it.  Add a transform to manipulate it further." },
    { tmInsert, crCross,
      "Select the first point for your polygon by left-clicking the mouse on the image." },
    { tmInsert, crCross,
      "Select the next point for your polygon by left-clicking the mouse at the desired "
      "location.  Or, to close the polygon, double-click the mouse." },
    { tmNone, crDefault,
      "The polygon has been inserted.\r\n\r\nUse the handles on the logo to resize and move "
      "it.  Add a transform to manipulate it further." },
    { tmInsert, crCross, "Select the point on the image to begin the line with the mouse." },
    { tmInsert, crCross, "Select the end point of the line on the image with the mouse." },
    { tmNone, crDefault,
      "The line has been inserted.\r\n\r\nUse the handles on the logo to resize and move it." },
    // The main window shows its own prompt for the lasso's first point.
    { tmInsert, crCross, "" },
};
// Taken from the table, so the range check in SetInsertState() follows when a row is added.
constexpr int kStateCount = int(std::size(kSteps));

// Sent after row 13's own prompt, because the lasso shares state 13 with the polygon and that row
// speaks of a polygon.
const char kLassoPrompt[]
    = "Continue to draw a polygon around the logo or other area to be erased.  To select the "
      "next point, left-click at the desired location.\r\n\r\nIf you are done, double-click "
      "the mouse to close the polygon and erase the area inside the polygon.";

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// A coordinate as a pixel index: truncated, and kept within reach of the picture so that a
// point far outside (or not a number) still reads the nearest border pixel.
int PixelIndex(double value, int size)
{
    // NaN and the infinities must not reach the cast to int, which is undefined for them. With
    // size 100, +infinity gives 100, while -infinity and NaN give 0.
    if (!std::isfinite(value))
        return value > 0 ? size : 0;
    // Clamped while still a double, since casting a value beyond int's range is undefined. The
    // result runs from -1 to size: with size 640, -5.7 gives -1, -0.4 gives 0 and 900.2 gives 640.
    // It can lie one step outside the picture, and IsLightAt() passes it to GetPixel() like that.
    return int(std::clamp(std::trunc(value), -1.0, double(size)));
}

} // namespace

void TpgCommandInfo::AddPoint(const QPointF &point)
{
    // Narrowed to float: beyond 16,777,216 units neighbouring whole coordinates can no longer be
    // told apart.
    m_points.push_back(TpgPoint { float(point.x()), float(point.y()) });
}

void TpgCommandInfo::DeleteLastPoint()
{
    // pop_back() on an empty vector is undefined, so an empty list is left as it is.
    if (!m_points.empty())
        m_points.pop_back();
}

void TpgCommandInfo::Clear()
{
    m_points.clear();
    m_polyline = false;
}

TpgSceneEditor::TpgSceneEditor(std::unique_ptr<TpgRenderer> renderer)
    : TpgSceneViewer(std::move(renderer))
{ }

// Empties the selector list directly and not through ClearSelection(), so no OnSelectionChange
// reaches the owner from a half-destroyed editor.
TpgSceneEditor::~TpgSceneEditor()
{
    // Selectors may reach back into the editor; they go before the scene is unbound.
    m_selection.Clear();
    // Unbound in the destructor's body, while the editor's own members still exist; they are
    // destroyed after it.
    SetView(TpgViewLink());
    BindScene(nullptr);
}

void TpgSceneEditor::SetInsertState(int state)
{
    // Setting the current state again sends no prompt and keeps the selection. The range check
    // also guards the table access below.
    if (state == m_insertState || state < 0 || state >= kStateCount)
        return;
    // Stored before the calls below: ClearSelection() may run OnSelectionChange, and its handler
    // then reads the new state.
    m_insertState = state;
    const InsertStep &step = kSteps[state];
    DoMessage(QString::fromLatin1(step.prompt));
    SetToolMode(step.mode);
    SetToolCursor(step.cursor);
    ClearSelection();
}

void TpgSceneEditor::StartCommand(bool polyline, int state)
{
    // Drops the points of an insert that was left unfinished. It has to come before SetPolyline(),
    // because Clear() also switches the flag off.
    m_commandInfo.Clear();
    m_commandInfo.SetPolyline(polyline);
    SetInsertState(state);
}

// One click completes it: InsertClick() goes from state 1 to 2 and hands over a single point.
void TpgSceneEditor::InsertText()
{
    StartCommand(false, 1);
}

// One drag completes it: DoStartDrag() goes from 6 to 7 and stores the press point, DoEndDrag()
// goes to 8 and adds the release point. The two points arrive in drag order, not sorted into
// top-left and bottom-right.
void TpgSceneEditor::InsertRectangle()
{
    StartCommand(false, 6);
}

void TpgSceneEditor::InsertEllipse()
{
    StartCommand(false, 9);
}

// The first click leads from 12 to 13, which then stays while further clicks add vertices, until
// ClosePolygon() moves on to 14.
void TpgSceneEditor::InsertPolygon()
{
    StartCommand(true, 12);
}

// Two clicks complete it, by way of 16 to 17. The polyline flag makes the overlay draw from the
// first point on.
void TpgSceneEditor::InsertLine()
{
    StartCommand(true, 15);
}

// State 18 differs from 12 in its prompt and in how InsertClick() leaves it. Both end in code 14
// with the polyline flag set, so a receiver of OnInsert cannot tell a lasso from a polygon by the
// code or the points.
void TpgSceneEditor::InsertLasso()
{
    StartCommand(true, 18);
}

// The code is the number of the finished state, such as 2 for text or 17 for a line. The handler
// gets a reference to the live point list, so it has to copy what it wants to keep.
void TpgSceneEditor::DoInsert(int code)
{
    if (OnInsert)
        OnInsert(this, code, m_commandInfo);
    // Runs after the handler, as does the switch to tmNone. An insert started from inside OnInsert
    // would lose its polyline flag and tool mode here, so start the next one after this method
    // returns.
    m_commandInfo.Clear();
    SetToolMode(tmNone);
}

// Shared by Enter, right click and double click. No minimum is checked: a handler can receive
// fewer than three points, for example after an early Enter.
void TpgSceneEditor::ClosePolygon()
{
    SetInsertState(14);
    DoInsert(14);
    Invalidate();
}

// Adds to the selection without clearing it; SelectAt() calls it when nothing is selected. The new
// selector belongs to m_selection.
void TpgSceneEditor::Select(int32_t elementId)
{
    InvalidateElement(elementId);
    // Built with the present zoom; later zooms reach the selector through FollowViewScale().
    m_selection.Add(std::make_unique<TpgSelector>(this, Scale(), elementId));
    Invalidate();
    if (OnSelectionChange)
        OnSelectionChange(this, elementId);
}

void TpgSceneEditor::ClearSelection()
{
    // SetInsertState() comes here at each change of state, so without this test handlers would be
    // told of a cleared selection when there was none.
    if (m_selection.IsEmpty())
        return;
    // Emptied before the event, so a handler that asks HasSelection() gets false.
    m_selection.Clear();
    if (OnSelectionChange)
        OnSelectionChange(this, 0);
    Invalidate();
}

void TpgSceneEditor::DeleteSelection()
{
    // Looked up by id at the moment of freeing: an element that went since it was selected
    // is skipped rather than freed twice.
    std::vector<int32_t> ids;
    // The ids are copied out first, so the freeing loop does not depend on m_selection, which
    // SceneChanging() informs of scene changes.
    for (int i = 0; i < m_selection.Count(); ++i)
        ids.push_back(m_selection.Item(i)->ElementId());
    if (TpgScene *scene = Scene()) {
        for (auto it = ids.rbegin(); it != ids.rend(); ++it)
            delete scene->FindElement(*it);
    }
    // Done without a scene as well, and after the freeing, so OnSelectionChange handlers find the
    // elements already gone.
    ClearSelection();
}

void TpgSceneEditor::SetHover(int32_t elementId)
{
    if (elementId == m_hoverElement)
        return;
    // Both the old and the new element are repainted, one to lose the highlight and one to gain
    // it. The field changes in between, before UpdateCursor(), because ApplyIdleCursor() chooses
    // the cursor by it.
    InvalidateElement(m_hoverElement);
    m_hoverElement = elementId;
    UpdateCursor();
    InvalidateElement(m_hoverElement);
    if (OnHoverChange)
        OnHoverChange(this, elementId);
}

void TpgSceneEditor::SetHoverHighlights(bool on)
{
    if (on == m_hoverHighlights)
        return;
    // Switching highlights off stops the drawing in RenderOverlay(); the hovered element is still
    // tracked and reported.
    m_hoverHighlights = on;
    Invalidate();
}

void TpgSceneEditor::InvalidateElement(int32_t elementId)
{
    // The renderer keeps the bounds in its item list, computes them on demand and maps them
    // through the element's chain; it answers false for an element it has no item for.
    if (elementId == 0)
        return;
    QRectF bounds;
    if (Renderer()->DocumentBounds(elementId, bounds))
        InvalidateDocRect(bounds);
}

TpgBitmap *TpgSceneEditor::PhotoBitmap()
{
    TpgScene *scene = Scene();
    if (!scene)
        return nullptr;
    TpgViewPort *root = scene->RootViewPort();
    // Looks at direct children and does not descend. The first image view decides, even if its
    // bitmap is null.
    for (int32_t i = 0; i < root->ChildCount(); ++i) {
        if (auto *view = dynamic_cast<TpgImageView *>(root->GetChild(i)))
            return view->GetBitmap();
    }
    return nullptr;
}

bool TpgSceneEditor::IsLightColor(uint32_t color)
{
    const int red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    // An unweighted sum out of 765, with 383 about half. Grey 128 gives 384 and is light, grey 127
    // gives 381 and is dark; pure green gives 255 and counts as dark.
    return red + green + blue > 383;
}

bool TpgSceneEditor::IsLightAt(double x, double y)
{
    const TpgBitmap *photo = PhotoBitmap();
    if (!photo)
        return true;
    const uint32_t argb
        = photo->GetPixel(PixelIndex(x, photo->Width()), PixelIndex(y, photo->Height()));
    // Swaps red and blue into the order IsLightColor() expects: 0xFF102030 becomes 0x302010. Alpha
    // is dropped, so a transparent pixel is judged by its colour bits.
    const uint32_t bgr = ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
    return IsLightColor(bgr);
}

uint32_t TpgSceneEditor::ContrastColorAt(double x, double y)
{
    return IsLightAt(x, y) ? kOpaqueBlack : kOpaqueWhite;
}

// Draws on the editor's own canvas, whose size, resolution and transform it changes. The scene's
// root is rendered without RenderOverlay(), so selection handles, hover highlight and open
// outlines stay out of the picture.
void TpgSceneEditor::RenderToBitmap(TpgBitmap &bitmap, uint32_t colour)
{
    auto *canvas = dynamic_cast<TpgBitmapCanvas *>(Canvas());
    if (!canvas)
        throw TpgError("Canvas must be TpgBitmapCanvas for this function");
    // An empty content still gives a pixel; one too large to hold is refused before any
    // memory is taken.
    double w = std::ceil(ContentWidth());
    double h = std::ceil(ContentHeight());
    // Written as a comparison so that NaN, for which it is false, also becomes 1.
    w = w >= 1.0 ? w : 1.0;
    h = h >= 1.0 ? h : 1.0;
    // Multiplied as doubles, where 100000 x 100000 cannot wrap as it would in 32-bit int, and
    // tested before the casts below.
    if (w * h > double(kMaxRasterPixels))
        throw TpgError("Out of memory");
    canvas->SetResolution(Resolution());
    canvas->SetSize(int(w), int(h));
    canvas->SetTransform(QTransform());
    // Laid down before the scene is drawn over it. Without a scene the result is this plain
    // colour.
    canvas->FillDeviceRect(QRect(0, 0, int(w), int(h)), colour);
    Renderer()->SetCanvas(canvas);
    if (TpgScene *scene = Scene())
        Renderer()->RenderElement(scene->RootViewPort(), nullptr);
    // Format_ARGB32 holds straight, not premultiplied, alpha.
    const QImage picture = canvas->Picture().convertToFormat(QImage::Format_ARGB32);
    BitmapToColorMapAs(picture, cfRGBA8, &bitmap, bitmap.ColorFormat());
    bitmap.Changed();
}

void TpgSceneEditor::SetScene(TpgScene *scene)
{
    // Selectors hold element ids of the scene that is still bound, and the same ids could name
    // other elements in the next one.
    ClearSelection();
    // The renderer binds its item list along with the scene.
    BindScene(scene);
}

void TpgSceneEditor::SceneChanging(int32_t elementId, int32_t argumentId, TpgChangeKind kind)
{
    TpgSceneViewer::SceneChanging(elementId, argumentId, kind);
    m_selection.SceneChanged(elementId, argumentId, kind);
}

void TpgSceneEditor::KeyDown(int key, Qt::KeyboardModifiers modifiers, bool &handled)
{
    TpgSceneViewer::KeyDown(key, modifiers, handled);
    if (handled)
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter adds no vertex, so unlike DoDblClick() it removes none: three clicks and Enter
        // close a triangle.
        if (ToolMode() == tmInsert && m_insertState == 13) {
            ClosePolygon();
            handled = true;
        }
        break;
    case Qt::Key_Escape:
        ClearSelection();
        handled = true;
        break;
    case Qt::Key_Delete:
        DeleteSelection();
        // Without this, the prompt on how to edit an inserted object would outlast the object.
        DoMessage(QString());
        handled = true;
        break;
    default:
        break;
    }
}

void TpgSceneEditor::InsertClick(const TpgMouseInfo &mouse, bool &handled)
{
    if (ToolMode() != tmInsert)
        return;
    // Set for any click in insert mode, so DoClick() does not go on to select the element
    // underneath.
    handled = true;
    const QPointF p = DocPointOf(mouse);
    switch (m_insertState) {
    case 1:
        SetInsertState(2);
        m_commandInfo.AddPoint(p);
        DoInsert(2);
        break;
    case 12:
        SetInsertState(13);
        // Chosen once, from the photo under the first point; later vertices keep the colour even
        // where the photo's brightness changes.
        Renderer()->SetOutlineColor(ContrastColorAt(p.x(), p.y()));
        m_commandInfo.AddPoint(p);
        break;
    case 18:
        SetInsertState(13);
        Renderer()->SetOutlineColor(ContrastColorAt(p.x(), p.y()));
        // Has to follow SetInsertState(13), which sends the polygon's prompt; the other way round
        // that text would be the last one sent.
        DoMessage(QString::fromLatin1(kLassoPrompt));
        m_commandInfo.AddPoint(p);
        break;
    case 13:
        m_commandInfo.AddPoint(p);
        // The state stays 13 here, so the longer outline needs its own repaint request.
        Invalidate();
        break;
    case 15:
        SetInsertState(16);
        m_commandInfo.AddPoint(p);
        break;
    case 16:
        SetInsertState(17);
        m_commandInfo.AddPoint(p);
        DoInsert(17);
        break;
    default:
        // A click while a drag is awaited (3, 6, 9) is swallowed.
        break;
    }
}

int32_t TpgSceneEditor::ElementAt(const TpgMouseInfo &mouse)
{
    if (!Scene())
        return 0;
    // Takes the device position together with the view transform, whereas InsertClick() stores
    // points already converted to document units.
    return Renderer()->HitTest(QPointF(mouse.X, mouse.Y), &Transform());
}

void TpgSceneEditor::FollowViewScale()
{
    // Called before selectors are hit-tested on a press or move and before they are drawn, so a
    // zoom needs no notice of its own.
    for (int i = 0; i < m_selection.Count(); ++i)
        m_selection.Item(i)->SetViewScale(Scale());
}

void TpgSceneEditor::SelectAt(const TpgMouseInfo &mouse)
{
    FollowViewScale();
    // A hit on a present selector keeps the selection, even if another element lies on top there.
    if (HasSelection()) {
        bool hit = false;
        for (int i = 0; i < m_selection.Count() && !hit; ++i) {
            int cursor = 0;
            hit = m_selection.Item(i)->HitTest(Transform(), mouse, cursor);
        }
        if (!hit)
            ClearSelection();
    }
    // Tested again rather than joined by else: after a miss has cleared the selection, the same
    // press can select the element under it.
    if (!HasSelection()) {
        if (const int32_t id = ElementAt(mouse))
            Select(id);
    }
}

void TpgSceneEditor::DoClick(const TpgMouseInfo &mouse, bool &handled)
{
    TpgSceneViewer::DoClick(mouse, handled);
    if (!handled)
        InsertClick(mouse, handled);
    if (!handled) {
        SelectAt(mouse);
        handled = true;
    }
}

// Closes a polygon or lasso without adding the clicked place as a vertex. In other insert states
// the click is swallowed.
void TpgSceneEditor::DoRightClick(const TpgMouseInfo &mouse, bool &handled)
{
    TpgSceneViewer::DoRightClick(mouse, handled);
    if (handled || ToolMode() != tmInsert)
        return;
    if (m_insertState == 13)
        ClosePolygon();
    handled = true;
}

void TpgSceneEditor::DoDblClick(const TpgMouseInfo &mouse, bool &handled)
{
    TpgSceneViewer::DoDblClick(mouse, handled);
    if (handled || ToolMode() != tmInsert)
        return;
    if (m_insertState == 13) {
        // The first click of the double click placed a point: the closing place is no vertex.
        m_commandInfo.DeleteLastPoint();
        ClosePolygon();
    }
    handled = true;
}

void TpgSceneEditor::DoStartDrag(const TpgMouseInfo &mouse, bool &handled)
{
    TpgSceneViewer::DoStartDrag(mouse, handled);
    if (handled)
        return;
    if (ToolMode() == tmInsert
        && (m_insertState == 3 || m_insertState == 6 || m_insertState == 9)) {
        // 3, 6 and 9 wait for a box, and the next number is the same insert with the drag under
        // way. The change of state also clears the selection, so DoDrag() and DoEndDrag() do not
        // take this drag for a move of selected elements.
        SetInsertState(m_insertState + 1);
        m_commandInfo.AddPoint(DocPointOf(mouse));
        SetBandState(2);
        handled = true;
        return;
    }
    // Selecting first lets one gesture pick up an unselected element and move it.
    SelectAt(mouse);
    for (int i = 0; i < m_selection.Count(); ++i)
        m_selection.Item(i)->StartDrag(mouse);
    handled = true;
}

void TpgSceneEditor::DoDrag(const TpgMouseInfo &mouse, bool &handled)
{
    TpgSceneViewer::DoDrag(mouse, handled);
    if (handled || !HasSelection())
        return;
    for (int i = 0; i < m_selection.Count(); ++i)
        m_selection.Item(i)->Drag(mouse);
    handled = true;
}

void TpgSceneEditor::DoEndDrag(const TpgMouseInfo &mouse, bool &handled)
{
    TpgSceneViewer::DoEndDrag(mouse, handled);
    if (handled)
        return;
    // With a selection the drag belongs to the selectors, and the insert steps below are not
    // reached.
    if (HasSelection()) {
        for (int i = 0; i < m_selection.Count(); ++i)
            m_selection.Item(i)->EndDrag(mouse);
        handled = true;
        return;
    }
    if (ToolMode() != tmInsert)
        return;
    if (m_insertState == 4 || m_insertState == 7 || m_insertState == 10) {
        const int done = m_insertState + 1;
        SetInsertState(done);
        m_commandInfo.AddPoint(DocPointOf(mouse));
        // Leaves the tool mode at tmNone, so the InsertClick() below returns at once and adds no
        // third point to the box.
        DoInsert(done);
    }
    // A press and drag while a click is awaited counts as a click at the release.
    InsertClick(mouse, handled);
    EndBand();
    handled = true;
}

void TpgSceneEditor::DoMouseMove(const TpgMouseInfo &mouse, bool &handled)
{
    TpgSceneViewer::DoMouseMove(mouse, handled);
    if (handled || !Scene())
        return;
    // While something is selected, hover is not updated; the first selector that is hit supplies
    // the cursor, and a miss gives the default one.
    if (HasSelection()) {
        FollowViewScale();
        int cursor = crDefault;
        for (int i = 0; i < m_selection.Count(); ++i) {
            int hitCursor = 0;
            if (m_selection.Item(i)->HitTest(Transform(), mouse, hitCursor)) {
                cursor = hitCursor;
                break;
            }
        }
        SetViewCursor(cursor);
    } else {
        SetHover(ElementAt(mouse));
    }
}

void TpgSceneEditor::ApplyIdleCursor()
{
    SetViewCursor(m_hoverElement != 0 ? crHandPoint : crDefault);
}

void TpgSceneEditor::RenderOverlay()
{
    FollowViewScale();
    if (HasSelection()) {
        for (int i = 0; i < m_selection.Count(); ++i)
            m_selection.Item(i)->Draw(&Transform());
    } else if (m_hoverHighlights && m_hoverElement != 0 && Scene()
               && dynamic_cast<TpgGraphic *>(Scene()->FindElement(m_hoverElement))) {
        // Reached when nothing is selected. An id the scene no longer finds fails the cast above
        // and draws nothing.
        Renderer()->DrawHoverHighlight(m_hoverElement, &Transform());
    }
    if (m_commandInfo.Polyline() && !m_commandInfo.Points().empty())
        Renderer()->DrawOpenOutline(m_commandInfo.Points(), &Transform());
    // The viewer's own overlay comes last and so lies over handles and outlines.
    TpgSceneViewer::RenderOverlay();
}

} // namespace studio
