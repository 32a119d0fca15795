// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgcontentprovider.h"

#include "viewerfixtures.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace studio;
using namespace studio::test;

namespace {

// Records every decoded operation as "name@x,y", with the buttons the info reports.
class RecordingProvider : public TpgContentProvider
{
public:
    // These tests look at input and the view transform only, so painting is left empty.
    void Paint(QPainter &, const QRect &) override { }
    QStringList calls;
    std::vector<TpgMouseInfo> infos;

protected:
    // Adds one entry to calls and one to infos, so the same index in both belongs to the same
    // operation.
    void Record(const char *name, const TpgMouseInfo &m)
    {
        calls << QStringLiteral("%1@%2,%3").arg(QLatin1String(name)).arg(m.X).arg(m.Y);
        infos.push_back(m);
    }
    void DoClick(const TpgMouseInfo &m, bool &) override { Record("click", m); }
    void DoRightClick(const TpgMouseInfo &m, bool &) override { Record("right", m); }
    void DoDblClick(const TpgMouseInfo &m, bool &) override { Record("dbl", m); }
    void DoMiddleClick(const TpgMouseInfo &m, bool &) override { Record("middle", m); }
    void DoStartDrag(const TpgMouseInfo &m, bool &) override { Record("start", m); }
    void DoDrag(const TpgMouseInfo &m, bool &) override { Record("drag", m); }
    void DoEndDrag(const TpgMouseInfo &m, bool &) override { Record("end", m); }
    void DoMouseMove(const TpgMouseInfo &m, bool &) override { Record("move", m); }
};

// A script of raw events, each "<event>@x,y": L+ L- L2 (double-click press) M+ M- R+ R- and
// "mv" (a move with the buttons still held by the script).
void Play(TpgContentProvider &provider, const QString &script)
{
    // The buttons held so far are updated before the event is built. A press therefore already
    // reports its own button and a release no longer does, as in Qt's mouse events.
    Qt::MouseButtons held;
    for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
        // The part before the @ is the event and the part after it the position: "L+@5,6" gives L+
        // with x 5 and y 6.
        const QString event = step.section('@', 0, 0);
        const QStringList xy = step.section('@', 1).split(',');
        const int x = xy.value(0).toInt(), y = xy.value(1).toInt();
        if (event == "L+" || event == "L2")
            held |= Qt::LeftButton;
        else if (event == "M+")
            held |= Qt::MiddleButton;
        else if (event == "R+")
            held |= Qt::RightButton;
        else if (event == "L-")
            held &= ~Qt::MouseButtons(Qt::LeftButton);
        else if (event == "M-")
            held &= ~Qt::MouseButtons(Qt::MiddleButton);
        else if (event == "R-")
            held &= ~Qt::MouseButtons(Qt::RightButton);
        const TpgRawMouse raw = Raw(held, x, y);
        // Hands the event to the matching raw handler. A step that is not known fails the test, so
        // a typing error in a script cannot pass as an event without effect.
        if (event == "L+")
            provider.LButtonDown(raw);
        else if (event == "L2")
            provider.LButtonDblClk(raw);
        else if (event == "L-")
            provider.LButtonUp(raw);
        else if (event == "M+")
            provider.MButtonDown(raw);
        else if (event == "M-")
            provider.MButtonUp(raw);
        else if (event == "R+")
            provider.RButtonDown(raw);
        else if (event == "R-")
            provider.RButtonUp(raw);
        else if (event == "mv")
            provider.MouseMove(raw);
        else
            ADD_FAILURE() << "unknown step " << step.toStdString();
    }
}

// A script in the notation of Play and the operations it must lead to, joined by single spaces. An
// empty calls string means that nothing may be reported.
struct Gesture
{
    const char *name;
    const char *script;
    const char *calls;
};

class MouseGestures : public ::testing::TestWithParam<Gesture>
{
};

TEST_P(MouseGestures, DecodeIntoTheOperations)
{
    // Each gesture gets a new provider, so no pressed button or running drag carries over from
    // another one.
    RecordingProvider provider;
    Play(provider, QString::fromLatin1(GetParam().script));
    EXPECT_EQ(provider.calls.join(' ').toStdString(), GetParam().calls);
}

// The first move after a press is reported as the start of the drag and only later moves as drags,
// so OneMoveIsADrag has a start and an end with nothing between. Once a drag has started, the
// release ends it and gives no click. In DoubleClick the second press and release give a single
// dbl and no further click.
INSTANTIATE_TEST_SUITE_P(
    Scripts, MouseGestures,
    ::testing::Values(
        Gesture { "Click", "L+@5,6 L-@5,6", "click@5,6" },
        Gesture { "MoveWithoutButton", "mv@1,1 mv@2,2", "move@1,1 move@2,2" },
        Gesture { "OneMoveIsADrag", "L+@5,5 mv@6,5 L-@6,5", "start@6,5 end@6,5" },
        Gesture { "Drag", "L+@0,0 mv@1,0 mv@2,0 mv@3,0 L-@3,0",
                  "start@1,0 drag@2,0 drag@3,0 end@3,0" },
        Gesture { "DoubleClick", "L+@4,4 L-@4,4 L2@4,4 L-@4,4", "click@4,4 dbl@4,4" },
        Gesture { "RightClick", "R+@7,8 R-@7,8", "right@7,8" },
        Gesture { "MiddleClick", "M+@7,8 M-@7,8", "middle@7,8" },
        Gesture { "RightDrag", "R+@0,0 mv@9,9 R-@9,9", "start@9,9 end@9,9" },
        Gesture { "MiddleDrag", "M+@0,0 mv@9,9 M-@9,9", "start@9,9 end@9,9" },
        // A release with nothing pressed (the press went to another window) is nothing.
        Gesture { "StrayRelease", "L-@1,1 R-@1,1 M-@1,1", "" },
        // After the drag ends, a move is a hover again.
        Gesture { "HoverAfterDrag", "L+@0,0 mv@1,1 L-@1,1 mv@2,2", "start@1,1 end@1,1 move@2,2" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MouseInfo, AClickReportsItsButtonThoughTheReleaseHoldsNone)
{
    RecordingProvider provider;
    provider.LButtonDown(Raw(Qt::LeftButton, 1, 1));
    // The modifiers are passed with the release only, and the click must report them. The button,
    // which the release no longer holds, has to be remembered from the press.
    provider.LButtonUp(Raw(Qt::NoButton, 1, 1, Qt::ShiftModifier | Qt::AltModifier));
    provider.RButtonDown(Raw(Qt::RightButton, 1, 1));
    provider.RButtonUp(Raw(Qt::NoButton, 1, 1, Qt::ControlModifier));
    // Two entries for four events: the presses alone report no operation.
    ASSERT_EQ(provider.infos.size(), 2u);
    EXPECT_TRUE(provider.infos[0].Left);
    EXPECT_TRUE(provider.infos[0].Shift);
    EXPECT_TRUE(provider.infos[0].Alt);
    EXPECT_FALSE(provider.infos[0].Ctrl);
    EXPECT_TRUE(provider.infos[1].Right);
    EXPECT_FALSE(provider.infos[1].Left);
    EXPECT_TRUE(provider.infos[1].Ctrl);
}

TEST(ZoomStack, KeepsTheTwentyNewestStates)
{
    RecordingProvider provider;
    // States 1..21 pushed in turn: the scale tells them apart.
    for (int i = 1; i <= 21; ++i) {
        // The scale is set before the push, so entry i on the stack holds scale i.
        provider.SetScale(i);
        provider.PushZoom();
    }
    EXPECT_EQ(provider.ZoomDepth(), 20);
    // This scale is never pushed. It makes the first pop visible, as that has to bring back 21.
    provider.SetScale(100);
    // Twenty pops return the states newest first, from 21 down to 2.
    for (int i = 21; i >= 2; --i) {
        provider.PopZoom();
        EXPECT_DOUBLE_EQ(provider.Scale(), i);
    }
    // The oldest state went with the 21st push; an empty stack leaves the transform.
    provider.PopZoom();
    EXPECT_DOUBLE_EQ(provider.Scale(), 2);
}

TEST(ViewTransform, SetScaleKeepsTheOriginAndSetOriginKeepsTheScale)
{
    RecordingProvider provider;
    FakeView view;
    provider.SetView(view.Link());
    provider.SetOrigin(30, -20);
    provider.SetScale(2);
    // Device position is origin plus scale times document position: 30 + 2 * 10 = 50 and -20 + 2 *
    // 10 = 0.
    EXPECT_EQ(provider.DocToDevice(QPointF(10, 10)), QPointF(50, 0));
    provider.SetOrigin(5, 6);
    // The scale of 2 is still in force: 5 + 20 = 25 and 6 + 20 = 26. DeviceToDoc must lead back to
    // the starting point.
    EXPECT_EQ(provider.DocToDevice(QPointF(10, 10)), QPointF(25, 26));
    EXPECT_EQ(provider.DeviceToDoc(QPointF(25, 26)), QPointF(10, 10));
    // A scroll repaints the whole client area.
    ASSERT_FALSE(view.invalidated.empty());
    EXPECT_EQ(view.invalidated.back(), QRect(0, 0, 400, 300));
}

TEST(ViewTransform, ScaleStaysWithinItsBounds)
{
    RecordingProvider provider;
    struct Case
    {
        double asked;
        double kept;
    };
    // The rows share one provider, so their order matters. Positive values out of range are moved
    // to the nearest bound. Zero, negative numbers and NaN are ignored, and the minimum expected
    // for them is what the 1e-9 row left behind. The last row shows that a valid scale is still
    // taken afterwards.
    const Case cases[] = {
        { 1e6, TpgContentProvider::kMaxScale },
        { 1e-9, TpgContentProvider::kMinScale },
        { 0.0, TpgContentProvider::kMinScale }, // refused: the previous scale stays
        { -3.0, TpgContentProvider::kMinScale },
        { std::nan(""), TpgContentProvider::kMinScale },
        { 0.5, 0.5 },
    };
    for (const Case &c : cases) {
        provider.SetScale(c.asked);
        EXPECT_DOUBLE_EQ(provider.Scale(), c.kept) << c.asked;
    }
}

TEST(ViewTransform, ContentAreaAndDocumentRectanglesRoundOutward)
{
    RecordingProvider provider;
    FakeView view;
    // Origin and scale are set while no view is attached. SetView must then report the content
    // area by itself, as nothing else asks for it before the first check.
    provider.SetOrigin(10.5, 20.25);
    provider.SetScale(0.5);
    provider.SetView(view.Link());
    // 30 x 40 until a scene says otherwise: (10.5, 20.25) to (25.5, 40.25).
    EXPECT_EQ(view.contentArea, QRect(10, 20, 16, 21));
    // At scale 0.5 the content measures 50 x 5 on the device, from (10.5, 20.25) to (60.5, 25.25).
    // Rounded outward this is 10 to 61 and 20 to 26, so 51 x 6 pixels.
    provider.SetContentSize(100, 10);
    EXPECT_EQ(view.contentArea, QRect(10, 20, 51, 6));

    view.invalidated.clear();
    // Corners given the wrong way round: (11, 21) .. (13, 22.25) on the device.
    provider.InvalidateDocRect(QRectF(QPointF(5, 4), QPointF(1, 1.5)));
    ASSERT_EQ(view.invalidated.size(), 1u);
    // QRect takes its second point as the last pixel inside. The area ends at x 13 and at y 22.25,
    // rounded up to 23, so the last pixel is (12, 22).
    EXPECT_EQ(view.invalidated[0], QRect(QPoint(11, 21), QPoint(12, 22)));
}

TEST(ViewTransform, HooksThatAreNotSetDoNothing)
{
    // No view is attached, so each call below has to cope with hooks that were never set.
    RecordingProvider provider;
    provider.Invalidate();
    provider.ScrollBy(1, 1);
    provider.Fit(2);
    provider.UpdateContentArea();
    // No view answers the fit, so there is nothing to come back to.
    EXPECT_EQ(provider.ZoomDepth(), 0);
}

} // namespace
