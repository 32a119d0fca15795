// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgviewer.h"

#include "studio/model/core/tpgerror.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/viewer/tpgcursors.h"
#include "viewerfixtures.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace studio;
using namespace studio::test;

namespace {

// Ties a viewer to a 400 x 300 fake view, drives it with raw mouse and key input, and leaves the
// tests to read what it asked of the view. The view is declared first so that it is destroyed
// last, because the callbacks in its link point back into it.
class Viewer : public ::testing::Test
{
protected:
    void SetUp() override { viewer.SetView(view.Link()); }

    // Press, a first move on the spot (the drag starts there), a move to the end, release.
    void LeftDrag(QPoint from, QPoint to)
    {
        viewer.LButtonDown(Raw(Qt::LeftButton, from.x(), from.y()));
        viewer.MouseMove(Raw(Qt::LeftButton, from.x(), from.y()));
        viewer.MouseMove(Raw(Qt::LeftButton, to.x(), to.y()));
        viewer.LButtonUp(Raw(Qt::NoButton, to.x(), to.y()));
    }

    FakeView view { QSize(400, 300) };
    TpgViewer viewer;
};

TEST_F(Viewer, ZoomingInAtAPointKeepsItAndZoomPreviousRestoresEachState)
{
    viewer.SetOrigin(13, -7);
    const QPointF cursor(310, 45);
    // The document point under the cursor is fixed once, before the first zoom. Checking the same
    // point after each step also shows drift that adds up over the steps.
    const QPointF doc = viewer.DeviceToDoc(cursor);
    std::vector<TpgAffineTransform::Matrix6> before;
    for (int i = 0; i < 3; ++i) {
        // Saved before each zoom, so before[i] is the state that undoing step i must bring back;
        // the second loop therefore runs from 2 down to 0.
        before.push_back(viewer.Transform().Matrix());
        ASSERT_TRUE(viewer.ZoomAt(cursor.x(), cursor.y(), std::sqrt(2.0)));
        const QPointF back = viewer.DocToDevice(doc);
        EXPECT_LE(std::abs(back.x() - cursor.x()), 1.0);
        EXPECT_LE(std::abs(back.y() - cursor.y()), 1.0);
    }
    EXPECT_NEAR(viewer.Scale(), 2.0 * std::sqrt(2.0), 1e-9);
    for (int i = 2; i >= 0; --i) {
        viewer.ZoomPrevious();
        // Exact equality is intended: the stored matrix has to come back, since dividing by the
        // square root of 2 again could miss it by a rounding error.
        EXPECT_EQ(viewer.Transform().Matrix(), before[size_t(i)]);
    }
}

TEST_F(Viewer, FitThroughTheViewGivesTheScaleThatShowsTheWholeContent)
{
    // The view keeps one pixel of border on each side.
    view.client = QSize(402, 302);
    // ZoomExtent leaves the scale to the view, so this callback plays the view's part and sets it.
    // With the border taken off, 400 / 1600 and 300 / 1200 both give 0.25.
    view.onFit = [this](int) {
        const QSize c = view.client;
        viewer.SetScale(std::min((c.width() - 2) / viewer.ContentWidth(),
                                 (c.height() - 2) / viewer.ContentHeight()));
    };
    viewer.SetContentSize(1600, 1200);
    viewer.ZoomExtent();
    EXPECT_DOUBLE_EQ(viewer.Scale(), 0.25);
    EXPECT_EQ(view.fits, std::vector<int>({ 2 }));
    // Getting 1.0 back shows that the old state was saved before the view's callback changed the
    // scale.
    viewer.ZoomPrevious();
    EXPECT_DOUBLE_EQ(viewer.Scale(), 1.0);
}

TEST_F(Viewer, ZoomStopsAtTheScaleBoundsWithoutPushingUnusedStates)
{
    // A step that would pass the bound lands on it.
    viewer.SetScale(400);
    // 400 times 2 would be 800, beyond the bound. The step still counts as done because the scale
    // did change.
    ASSERT_TRUE(viewer.ZoomAt(10, 10, 2));
    EXPECT_DOUBLE_EQ(viewer.Scale(), TpgContentProvider::kMaxScale);
    const int depth = viewer.ZoomDepth();
    const auto atBound = viewer.Transform().Matrix();
    // At the bound a further step changes nothing, not even the zoom stack.
    EXPECT_FALSE(viewer.ZoomAt(10, 10, 2));
    // A state pushed for a step without effect would later cost the user a ZoomPrevious that seems
    // to do nothing.
    EXPECT_EQ(viewer.ZoomDepth(), depth);
    EXPECT_EQ(viewer.Transform().Matrix(), atBound);
    // Zero, negative, NaN and infinite factors are refused through the return value and must not
    // leave a state behind either.
    for (double bad : { 0.0, -1.0, std::nan(""), HUGE_VAL })
        EXPECT_FALSE(viewer.ZoomAt(10, 10, bad)) << bad;
    EXPECT_EQ(viewer.ZoomDepth(), depth);

    viewer.Zoom100();
    // The lower bound mirrors the upper one: a factor of about 0.71 from the smallest scale has
    // nowhere to go and is refused.
    viewer.SetScale(TpgContentProvider::kMinScale);
    EXPECT_FALSE(viewer.ZoomAt(0, 0, std::sqrt(0.5)));

    // A zoom window around a speck of the document stops at the upper bound too.
    ASSERT_TRUE(viewer.ZoomToRect(QRectF(5, 5, 1e-6, 1e-6)));
    // Filling 400 x 300 with a window of 1e-6 would need a scale of 3e8, so the bound decides.
    EXPECT_DOUBLE_EQ(viewer.Scale(), TpgContentProvider::kMaxScale);
}

TEST_F(Viewer, ZoomToRectCentresTheRectangleAndAFlatOneChangesNothing)
{
    // The corners are given in reverse, which makes width and height negative (-200 and -100). The
    // rectangle has to be normalized first, or it would pass for one without area.
    ASSERT_TRUE(viewer.ZoomToRect(QRectF(QPointF(300, 100), QPointF(100, 0))));
    // 200 x 100 into 400 x 300: scale 2, centred vertically.
    EXPECT_DOUBLE_EQ(viewer.Scale(), 2.0);
    // The width allows 400 / 200 = 2 and the height 300 / 100 = 3; the smaller wins. The content
    // is then 200 pixels high, and the 100 left over are split into 50 above and 50 below.
    EXPECT_EQ(viewer.DocToDevice(QPointF(100, 0)), QPointF(0, 50));
    EXPECT_EQ(viewer.DocToDevice(QPointF(300, 100)), QPointF(400, 250));

    const auto before = viewer.Transform().Matrix();
    const int depth = viewer.ZoomDepth();
    // No width, no height, and neither: each must be refused before a state is pushed.
    for (const QRectF &flat : { QRectF(10, 10, 0, 50), QRectF(10, 10, 50, 0), QRectF() }) {
        EXPECT_FALSE(viewer.ZoomToRect(flat));
        EXPECT_EQ(viewer.Transform().Matrix(), before);
        EXPECT_EQ(viewer.ZoomDepth(), depth);
    }
}

TEST_F(Viewer, ZoomWindowZoomsOnceAndReturnsToNoZoomMode)
{
    int modeChanges = 0;
    viewer.OnModeChange = [&](TpgViewer *) { ++modeChanges; };
    viewer.SetZoomMode(zmZoomWindow);
    EXPECT_EQ(view.LastCursor(), crZoom);
    // The dragged window is 200 x 100 pixels at scale 1, so it fits the 400 x 300 view at scale 2.
    LeftDrag(QPoint(100, 0), QPoint(300, 100));
    EXPECT_DOUBLE_EQ(viewer.Scale(), 2.0);
    EXPECT_EQ(viewer.ZoomMode(), zmNone);
    EXPECT_FALSE(viewer.IsBanding());
    // One change for entering the zoom window mode and one for the return to zmNone that the
    // viewer makes by itself on release.
    EXPECT_EQ(modeChanges, 2);

    // The same gesture without the zoom window draws no band and zooms nothing.
    LeftDrag(QPoint(0, 0), QPoint(50, 50));
    EXPECT_DOUBLE_EQ(viewer.Scale(), 2.0);
}

TEST_F(Viewer, AZoomWindowClickWithoutAreaKeepsTheView)
{
    viewer.SetOrigin(7, 9);
    const auto before = viewer.Transform().Matrix();
    viewer.SetZoomMode(zmZoomWindow);
    // Straight down: no width.
    LeftDrag(QPoint(40, 40), QPoint(40, 90));
    // The drag is 50 high but 0 wide, so it is refused like a flat rectangle. The mode still ends,
    // even though nothing was zoomed.
    EXPECT_EQ(viewer.Transform().Matrix(), before);
    EXPECT_EQ(viewer.ZoomDepth(), 0);
    EXPECT_EQ(viewer.ZoomMode(), zmNone);
}

TEST_F(Viewer, UserModeHandsTheMouseToTheUserEventsAndFallsBackWhereOneIsMissing)
{
    QStringList calls;
    // Builds a handler that logs its event name and the mouse position, so one string shows both
    // the order and the places of the calls.
    const auto record = [&](const char *name) {
        return [&calls, name](TpgViewer *, const TpgMouseInfo &m) {
            calls << QStringLiteral("%1@%2,%3").arg(QLatin1String(name)).arg(m.X).arg(m.Y);
        };
    };
    viewer.OnUserClick = record("click");
    viewer.OnUserStartDrag = record("start");
    viewer.OnUserDrag = record("drag");
    viewer.OnUserCloseDrag = record("close");
    // Both modes are set on purpose: with the user events present, the tool mode must win over the
    // zoom window.
    viewer.SetZoomMode(zmZoomWindow);
    viewer.SetToolMode(tmUser);

    viewer.LButtonDown(Raw(Qt::LeftButton, 1, 1));
    viewer.LButtonUp(Raw(Qt::NoButton, 1, 1));
    viewer.RButtonDown(Raw(Qt::RightButton, 2, 2));
    viewer.RButtonUp(Raw(Qt::NoButton, 2, 2));
    LeftDrag(QPoint(10, 10), QPoint(20, 20));
    // A press and release without a move is a click, with either button. In the drag, the first
    // move on the spot yields only the start, the second yields the drag, and the release closes
    // it without a click.
    EXPECT_EQ(calls.join(' ').toStdString(),
              "click@1,1 click@2,2 start@10,10 drag@20,20 close@20,20");
    EXPECT_FALSE(viewer.IsBanding());
    EXPECT_DOUBLE_EQ(viewer.Scale(), 1.0);

    // Without a start-drag event the zoom window takes the drag.
    viewer.OnUserStartDrag = nullptr;
    viewer.OnUserDrag = nullptr;
    viewer.OnUserCloseDrag = nullptr;
    // The tool mode is still tmUser and the click event is still set; the missing start event
    // alone passes the drag on to the zoom window.
    LeftDrag(QPoint(100, 0), QPoint(300, 100));
    EXPECT_DOUBLE_EQ(viewer.Scale(), 2.0);
}

TEST_F(Viewer, CursorFollowsZoomAndToolModes)
{
    struct Case
    {
        TpgZoomMode zoom;
        TpgToolMode tool;
        int cursor;
    };
    viewer.SetToolCursor(-37);
    // A zoom mode decides the cursor whatever the tool is. With zmNone the tool cursor shows if
    // there is a tool, and crDefault if there is none.
    const Case cases[] = {
        { zmZoomIn, tmNone, crZoomPlus }, { zmZoomOut, tmInsert, crZoomMinus },
        { zmZoomWindow, tmUser, crZoom }, { zmZoomDrag, tmNone, crHand },
        { zmNone, tmInsert, -37 },        { zmNone, tmNone, crDefault },
        { zmNone, tmUser, -37 },
    };
    for (const Case &c : cases) {
        viewer.SetZoomMode(c.zoom);
        viewer.SetToolMode(c.tool);
        view.cursors.clear();
        // Leaves the mode and comes back, so that the viewer has a real change to report after the
        // record was cleared. For zmNone the detour has to be another mode, here zmZoomIn.
        viewer.SetZoomMode(c.zoom == zmNone ? zmZoomIn : zmNone);
        viewer.SetZoomMode(c.zoom);
        EXPECT_EQ(view.LastCursor(), c.cursor) << int(c.zoom) << " " << int(c.tool);
    }
    // The tool cursor shows only with a tool.
    viewer.SetToolMode(tmNone);
    // The last case left zmNone, so only the tool matters here. The new number is remembered
    // without showing and appears once a tool is set.
    viewer.SetToolCursor(-3);
    EXPECT_EQ(view.LastCursor(), crDefault);
    viewer.SetToolMode(tmUser);
    EXPECT_EQ(view.LastCursor(), -3);
}

TEST_F(Viewer, ArrowKeysScrollByTenPixels)
{
    struct Case
    {
        int key;
        QPoint scroll;
    };
    for (const Case &c :
         { Case { Qt::Key_Left, QPoint(-10, 0) }, Case { Qt::Key_Up, QPoint(0, -10) },
           Case { Qt::Key_Right, QPoint(10, 0) }, Case { Qt::Key_Down, QPoint(0, 10) } }) {
        // Starts as false for each key, so a true afterwards was set by the viewer.
        bool handled = false;
        viewer.KeyDown(c.key, Qt::NoModifier, handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(view.scrolls.back(), c.scroll);
    }
    bool handled = false;
    viewer.KeyDown(Qt::Key_A, Qt::NoModifier, handled);
    EXPECT_FALSE(handled);
    // Still the four scrolls of the arrow keys: a key that is not handled must not move the view.
    EXPECT_EQ(view.scrolls.size(), 4u);
}

// Paints rect of a 100 x 80 view whose every pixel starts as opaque black.
QImage PaintView(TpgViewer &viewer, const QRect &rect)
{
    QImage target(100, 80, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QPainter painter(&target);
    viewer.Paint(painter, rect);
    // Ended by hand because the painter would otherwise still be active on the image when it is
    // returned.
    painter.end();
    return target;
}

// The parameter chooses the canvas: false keeps the viewer's default, true sets a TpgBitmapCanvas.
// Both must meet the same expectations.
class ViewerPaint : public ::testing::TestWithParam<bool>
{
};

TEST_P(ViewerPaint, PaintsOnlyTheClipRectangleInLayers)
{
    TpgViewer viewer;
    if (GetParam())
        viewer.SetCanvas(std::make_unique<TpgBitmapCanvas>());
    // Red is the lowest byte of this colour, as the pixel check at (16, 16) confirms.
    viewer.Background().Fill().SetColor(0x0000FF); // red
    viewer.SetOrigin(10, 10);
    viewer.SetScale(2);
    QRect renderedDevice;
    viewer.OnRender = [&](TpgViewer *, TpgCanvas &canvas, const TpgAffineTransform &t) {
        EXPECT_EQ(&t, &viewer.Transform());
        renderedDevice = canvas.DeviceRect();
        canvas.SaveState();
        // With scale 2 and origin 10, document 5 lands on 5 * 2 + 10 = 20 and document 15 on 15 *
        // 2 + 10 = 40.
        canvas.MultiplyTransform(t);
        canvas.SetFill(0xFF00FF00);
        canvas.SetNoStroke();
        canvas.DrawRectangle(5, 5, 10, 10); // device (20, 20) .. (40, 40)
        canvas.RestoreState();
    };
    // Covers x 15 to 44 and y 15 to 34. The green rectangle reaches down to 40, so it sticks out
    // at the bottom and pixel (30, 38) shows whether the content was really clipped.
    const QRect clip(15, 15, 30, 20);
    const QImage picture = PaintView(viewer, clip);
    EXPECT_EQ(renderedDevice, clip);
    EXPECT_EQ(picture.pixel(16, 16), qRgb(255, 0, 0)); // background inside the clip
    EXPECT_EQ(picture.pixel(30, 30), qRgb(0, 255, 0)); // content over it
    EXPECT_EQ(picture.pixel(50, 30), qRgb(0, 0, 0)); // outside the clip: untouched
    EXPECT_EQ(picture.pixel(30, 38), qRgb(0, 0, 0));
    EXPECT_EQ(viewer.Canvas()->StateDepth(), 0);
}

TEST_P(ViewerPaint, AContentThatFailsToDrawLeavesThePaintInOnePiece)
{
    TpgViewer viewer;
    if (GetParam())
        viewer.SetCanvas(std::make_unique<TpgBitmapCanvas>());
    // Throws with two states still saved, so the viewer itself has to bring the canvas back to
    // depth 0; otherwise the leftovers would carry over into the next paint.
    viewer.OnRender = [](TpgViewer *, TpgCanvas &canvas, const TpgAffineTransform &) {
        canvas.SaveState();
        canvas.SaveState();
        throw TpgError("Cannot resolve viewport units");
    };
    QImage picture;
    EXPECT_NO_THROW(picture = PaintView(viewer, QRect(0, 0, 10, 10)));
    // White here instead of the black the target started with: the background is painted before
    // the content, and the failure does not take it away.
    EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 255, 255)); // the background was drawn
    EXPECT_EQ(viewer.Canvas()->StateDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Canvases, ViewerPaint, ::testing::Values(false, true),
                         [](const auto &info) {
                             return std::string(info.param ? "Bitmap" : "Painter");
                         });

TEST(ViewerBand, TheZoomWindowBandIsDrawnWhileDragging)
{
    TpgViewer viewer;
    FakeView view(QSize(100, 80));
    viewer.SetView(view.Link());
    viewer.SetZoomMode(zmZoomWindow);
    viewer.LButtonDown(Raw(Qt::LeftButton, 20, 20));
    // This move on the press point starts the drag; the next one stretches the band. No release
    // follows, so the band is still up when the view is painted.
    viewer.MouseMove(Raw(Qt::LeftButton, 20, 20));
    viewer.MouseMove(Raw(Qt::LeftButton, 60, 50));
    EXPECT_EQ(viewer.BandState(), 1);
    // The band's moves repaint its area, not the whole view.
    EXPECT_EQ(view.invalidated.back(), QRect(QPoint(19, 19), QPoint(60, 50)));
    const QImage picture = PaintView(viewer, QRect(0, 0, 100, 80));
    // The thin band blends a little blue into the white on its edge, nothing inside.
    const QRgb edge
        = qRed(picture.pixel(40, 20)) < 255 ? picture.pixel(40, 20) : picture.pixel(40, 19);
    // The band's top edge lies at y = 20 and may colour row 20 or row 19, so the check uses
    // whichever of the two was tinted.
    EXPECT_LT(qRed(edge), 255);
    EXPECT_GT(qBlue(edge), qRed(edge));
    EXPECT_EQ(picture.pixel(40, 35), qRgb(255, 255, 255));
}

} // namespace
