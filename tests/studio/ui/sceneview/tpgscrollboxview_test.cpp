// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The scroll box and the viewer driving each other: fitting, zooming and scrolling, and the
// rulers that follow them.
#include "studio/ui/sceneview/tpgrulerwindow.h"
#include "studio/ui/sceneview/tpgscrollboxview.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpglengthprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/viewer/tpgviewer.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace studio;

namespace {

using Matrix = TpgAffineTransform::Matrix6;

// Exercises a scroll box and its viewer as a pair, and then inside the ruler window, checking
// scale and position after each step. SetProvider joins the two: zooming the viewer moves and
// resizes the box, and keys pressed on the box shift the viewer's transform. Events are pumped
// between steps so that queued work is done before anything is measured. Each test detaches the
// provider before either side is destroyed. The last parts can save a picture of the editor and
// check that exceptions thrown by a provider arrive as error texts.
void ExpectSameMatrix(const Matrix &a, const Matrix &b, double tolerance, const char *what)
{
    // One absolute tolerance covers all the entries, whether they hold scale or offset.
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << what << " entry " << i;
}

class SceneView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This leaves 400 by 300 inside a border of one pixel on each side, so content of 1600 by
        // 1200 fits at exactly a quarter.
        view.resize(402, 302);
        view.show();
        viewer.SetContentSize(1600, 1200);
        view.SetProvider(&viewer);
        QCoreApplication::processEvents();
    }
    // Members are destroyed in reverse order, the view before the viewer. Detaching here means the
    // view is never destroyed with a provider still set.
    void TearDown() override { view.SetProvider(nullptr); }

    // The document point under a device point.
    QPointF DocAt(const QPointF &device) { return viewer.DeviceToDoc(device); }

    TpgViewer viewer;
    TpgScrollBoxView view;
};

TEST_F(SceneView, FittingAPictureLeavesRoomForTheBorder)
{
    viewer.ZoomExtent();
    QCoreApplication::processEvents();
    // Both directions agree: 400 / 1600 and 300 / 1200 are each 0.25, so the box fills the inside
    // of the border exactly.
    EXPECT_DOUBLE_EQ(viewer.Scale(), 0.25);
    EXPECT_EQ(view.GetBoxRect(), QRect(1, 1, 400, 300));
    EXPECT_EQ(viewer.DocToDevice({ 0, 0 }), QPointF(1, 1));
}

TEST_F(SceneView, FittingTheWidthMakesRoomForTheVerticalBar)
{
    viewer.SetContentSize(400, 2000);
    // At the resulting 0.96 the content is still 1920 high, far more than the 300 available, so
    // the bar that cost the width is really needed.
    view.FitContent(0);
    // 400 across at 400/400 would be 2000 high, more than the view: the bar takes 16 more.
    EXPECT_DOUBLE_EQ(viewer.Scale(), 384.0 / 400.0);
}

TEST_F(SceneView, RepeatedZoomsDoNotDrift)
{
    viewer.ZoomExtent();
    QCoreApplication::processEvents();
    const Matrix start = viewer.Transform().Matrix();
    // A fractional position makes rounding to whole pixels show up as drift.
    const QPointF cursor(137.3, 91.7);
    // Taken before the first zoom, this document point is the fixed reference for both position
    // checks below.
    const QPointF under = DocAt(cursor);
    // Three steps multiply the scale by about 2.83, from 0.25 to about 0.71, which makes the
    // picture some 1131 pixels wide in a view of 400.
    for (int i = 0; i < 3; ++i) {
        viewer.ZoomAt(cursor.x(), cursor.y(), std::sqrt(2.0));
        QCoreApplication::processEvents();
    }
    // Zoomed in, the picture is larger than the view and scrolls; the point stays put.
    const QPointF after = viewer.DocToDevice(under);
    EXPECT_NEAR(after.x(), cursor.x(), 1.0);
    EXPECT_NEAR(after.y(), cursor.y(), 1.0);
    // Each call undoes one zoom, so three are needed. Comparing the whole matrix also catches an
    // offset that was not restored.
    for (int i = 0; i < 3; ++i) {
        viewer.ZoomPrevious();
        QCoreApplication::processEvents();
    }
    ExpectSameMatrix(viewer.Transform().Matrix(), start, 1e-9, "after three zooms back");
    // In and out again many times comes back to the same place.
    for (int i = 0; i < 20; ++i) {
        // The two factors multiply to 1, so each pair should cancel; twenty rounds let a small
        // error add up until the tight tolerance catches it.
        viewer.ZoomAt(cursor.x(), cursor.y(), std::sqrt(2.0));
        viewer.ZoomAt(cursor.x(), cursor.y(), std::sqrt(0.5));
        QCoreApplication::processEvents();
    }
    const QPointF back = viewer.DocToDevice(under);
    EXPECT_NEAR(back.x(), cursor.x(), 1e-6);
    EXPECT_NEAR(back.y(), cursor.y(), 1e-6);
}

TEST_F(SceneView, ArrowKeysScrollTheBoxAndTheContentWithIt)
{
    // At full size the content exceeds the view in both directions, so both arrow keys have room
    // to scroll.
    viewer.Zoom100();
    QCoreApplication::processEvents();
    const QPointF before = viewer.DocToDevice({ 0, 0 });
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Down);
    // One key press scrolls ten pixels, and the content moves the opposite way. The transform and
    // the box rectangle are checked separately because they have to stay in step.
    EXPECT_EQ(viewer.DocToDevice({ 0, 0 }), before - QPointF(10, 10));
    EXPECT_EQ(view.GetBoxRect().topLeft(), before.toPoint() - QPoint(10, 10));
}

TEST(RulerWindow, RulersFollowTheViewAndTheMouse)
{
    TfrRulerWindow window;
    // This is 24 pixels more each way than the bare view in the fixture, and the same content
    // again fits at a quarter.
    window.resize(426, 326);
    window.show();
    TpgViewer viewer;
    viewer.SetContentSize(1600, 1200);
    window.SceneView()->SetProvider(&viewer);
    QCoreApplication::processEvents();
    viewer.ZoomExtent();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(window.TopRuler()->Scale(), 0.25);
    // The ruler takes the box's left edge with its sign reversed as its offset; with a different
    // scale or origin its marks would not match the picture.
    EXPECT_DOUBLE_EQ(window.TopRuler()->Offset(), -window.SceneView()->BoxLeft());

    // These starting values differ from the expected ones, so a callback that never ran would be
    // noticed.
    double x = -1, y = -1, zoom = 0;
    bool inside = false;
    window.OnPosition = [&](TRulerUnit, double px, double py, double z, bool in) {
        x = px;
        y = py;
        zoom = z;
        inside = in;
    };
    const QRect box = window.SceneView()->GetBoxRect();
    window.ViewMouseMove(box.topLeft() + QPoint(100, 40));
    EXPECT_TRUE(inside);
    EXPECT_NEAR(x, 400, 1e-9); // 100 device pixels at a quarter are 400 picture pixels
    EXPECT_NEAR(y, 160, 1e-9);
    EXPECT_DOUBLE_EQ(zoom, 0.25);
    EXPECT_TRUE(window.TopRuler()->HairLine());
    // Five pixels past the right edge is outside the box. The flag was true before, so finding it
    // false shows that leaving the picture is reported too.
    window.ViewMouseMove(QPoint(box.right() + 5, box.top() + 5));
    EXPECT_FALSE(inside);
    EXPECT_FALSE(window.TopRuler()->HairLine());
    // The viewer was declared after the window and is destroyed first, so the window must let go
    // of it here.
    window.SceneView()->SetProvider(nullptr);
}

TEST(RulerWindow, CornerCyclesTheUnits)
{
    TfrRulerWindow window;
    EXPECT_EQ(window.GetUnits(), ruPixel);
    // The fourth click returns to the starting unit, which shows that the cycle closes.
    const TRulerUnit expected[] = { ruMilli, ruCenti, ruInch, ruPixel };
    for (TRulerUnit unit : expected) {
        window.rsCornerClick();
        EXPECT_EQ(window.GetUnits(), unit);
        EXPECT_EQ(window.TopRuler()->Units(), unit);
        EXPECT_EQ(window.LeftRuler()->Units(), unit);
    }
    // ruNone is not part of the cycle; a click from there enters it at millimetres, just as one
    // from pixels does.
    window.SetUnits(ruNone);
    window.rsCornerClick();
    EXPECT_EQ(window.GetUnits(), ruMilli);
}

} // namespace

namespace {

// A look at the editor in its ruler window with a photo, shapes and a selection: set
// TAVO_STUDIO_VIEW_SHOT to a PNG path.
TEST(RulerWindow, Screenshot)
{
    const QByteArray path = qgetenv("TAVO_STUDIO_VIEW_SHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "TAVO_STUDIO_VIEW_SHOT not set";
    RegisterModelClasses();
    TpgScene scene;
    TpgViewPort *root = scene.RootViewPort();
    root->GetWidth()->SetValue(root, 800);
    root->GetHeight()->SetValue(root, 600);
    // The cast holds because the class passed to CreateWithParent is the one cast to.
    auto *photo = static_cast<TpgImageView *>(
        TpgElement::CreateWithParent(TpgImageView::StaticClass, root));
    photo->GetWidth()->SetValue(photo, 800);
    photo->GetHeight()->SetValue(photo, 600);
    TpgBitmap *bitmap = photo->GetBitmap();
    bitmap->SetColorFormat(cfRGBA8);
    bitmap->SetSize(800, 600);
    // The gradient stays within its bytes: at the far corner the channels are 101, 136 and 151. A
    // negative value would spill into the neighbouring channels.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            bitmap->SetPixel(x, y, 0xFF000000u | uint32_t(200 - y / 6) << 16
                                   | uint32_t(210 - y / 8) << 8 | uint32_t(230 - x / 10));
    photo->GetEditorOptions()->SetOptions(photo, eoBackground);
    auto *rect = static_cast<TpgRectangle *>(
        TpgElement::CreateWithParent(TpgRectangle::StaticClass, root));
    rect->X()->SetValue(rect, 250);
    rect->Y()->SetValue(rect, 180);
    rect->Width()->SetValue(rect, 300);
    rect->Height()->SetValue(rect, 160);
    rect->Rx()->SetValue(rect, 20);
    rect->GetFill()->SetColor(rect, 0xFFD04040);
    auto rotate = std::make_unique<TpgAffineTransform>();
    // The pivot is the rectangle's own centre, 250 + 300 / 2 and 180 + 160 / 2, so it turns in
    // place.
    rotate->Rotate(-8, 400, 260);
    rect->GetTransform()->SetTransform(rect, std::move(rotate));

    TfrRulerWindow window;
    window.resize(700, 520);
    TpgSceneEditor editor;
    editor.SetScene(&scene);
    window.SceneView()->SetProvider(&editor);
    window.show();
    QTest::qWait(20);
    editor.ZoomExtent();
    editor.Select(rect->Id());
    QTest::qWait(50);
    // Moving the mouse to the middle of the picture puts the rulers' hairlines into the shot.
    window.ViewMouseMove(window.SceneView()->GetBoxRect().center());
    QTest::qWait(20);
    window.grab().save(QString::fromLocal8Bit(path));
    // The editor is destroyed before the window and the scene, so it is taken out of both while
    // all three exist.
    window.SceneView()->SetProvider(nullptr);
    editor.SetScene(nullptr);
}

} // namespace

namespace {

// A provider whose mouse and key handling fails, as a scene that cannot be resolved does.
class FailingViewer : public TpgViewer
{
public:
    void LButtonDown(const TpgRawMouse &) override { throw std::runtime_error("Could not read file"); }
    void KeyDown(int, Qt::KeyboardModifiers, bool &) override
    {
        throw std::runtime_error("Out of memory");
    }
};

TEST(ScrollBoxViewErrors, ProviderFailuresReachTheErrorDisplay)
{
    TpgScrollBoxView view;
    view.resize(200, 150);
    FailingViewer viewer;
    view.SetProvider(&viewer);
    QStringList shown;
    view.OnError = [&](const QString &text) { shown << text; };
    view.show();
    QCoreApplication::processEvents();
    // The mouse event goes to the viewport and the key to the view itself. The release that
    // follows the press does not throw here, so one text per action is expected, and the second
    // one shows that the view still works after the first failure.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(shown, (QStringList { QStringLiteral("Could not read file"),
                                    QStringLiteral("Out of memory") }));
    view.SetProvider(nullptr);
}

} // namespace
