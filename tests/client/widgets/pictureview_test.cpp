// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/pictureview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Every pixel different: red is x, green is y, so a cut shows where it came from.
QImage coordinatePicture(int width, int height)
{
    // Both colours wrap at 256, so a colour names a single pixel only within 256 by 256; the
    // bigger pictures made here serve scrolling, zooming and fitting, where no colour is read.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, 77));
    return picture;
}

struct ZoomEntryCase
{
    const char *text;
    // Compared as a whole, so the number counts for the kinds without a percentage too: the parser
    // must leave it 0 there.
    ZoomEntry expected;
};

class ZoomEntryTable : public ::testing::TestWithParam<ZoomEntryCase>
{
};

// Called without a range, the parser clamps to 10 to 200: "300" gives 200 and "5%" gives 10. A
// number out of range is still a number, and only text of another form is invalid.
TEST_P(ZoomEntryTable, ParsesAsTheZoomBoxTakesIt)
{
    EXPECT_EQ(ParseZoomEntry(QString::fromUtf8(GetParam().text)), GetParam().expected)
        << GetParam().text;
}

// The long row of nines does not fit an int and must still end at 200 instead of failing or
// wrapping. "-5" is refused, not raised to 10, because a sign is no part of an entry.
INSTANTIATE_TEST_SUITE_P(
    Entries, ZoomEntryTable,
    ::testing::Values(ZoomEntryCase { "300", { ZoomEntry::Percent, 200 } },
                      ZoomEntryCase { "5%", { ZoomEntry::Percent, 10 } },
                      ZoomEntryCase { "150%", { ZoomEntry::Percent, 150 } },
                      ZoomEntryCase { "75", { ZoomEntry::Percent, 75 } },
                      ZoomEntryCase { "0", { ZoomEntry::Percent, 10 } },
                      ZoomEntryCase { "99999999999999", { ZoomEntry::Percent, 200 } },
                      ZoomEntryCase { "page width", { ZoomEntry::PageWidth, 0 } },
                      ZoomEntryCase { "WHOLE PAGE", { ZoomEntry::WholePage, 0 } },
                      ZoomEntryCase { "Whole Page", { ZoomEntry::WholePage, 0 } },
                      ZoomEntryCase { "abc", { ZoomEntry::Invalid, 0 } },
                      ZoomEntryCase { "12a", { ZoomEntry::Invalid, 0 } },
                      ZoomEntryCase { "-5", { ZoomEntry::Invalid, 0 } },
                      ZoomEntryCase { "1.5", { ZoomEntry::Invalid, 0 } },
                      ZoomEntryCase { "150%%", { ZoomEntry::Invalid, 0 } },
                      ZoomEntryCase { "%", { ZoomEntry::Invalid, 0 } },
                      ZoomEntryCase { "", { ZoomEntry::Empty, 0 } }));

// The default range would keep 20, as it starts at 10, so a result of 25 shows that the range
// passed in is the one used.
TEST(ZoomEntry, ClampsToTheRangeItIsGiven)
{
    EXPECT_EQ(ParseZoomEntry(QStringLiteral("20"), 25, 200),
              (ZoomEntry { ZoomEntry::Percent, 25 }));
}

// A view of a given size, shown offscreen so its viewport has its size.
class PictureViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With no frame the viewport loses room only to the scroll bars, so points such as (200,
        // 150) lie well inside it.
        view.setFrameShape(QFrame::NoFrame);
        view.resize(400, 300);
        view.show();
    }

    // Positions are in viewport coordinates and may lie outside the viewport: the event goes
    // straight to it, so no window system clips the position.
    void sendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // On a release the button has already gone up, so the held buttons are empty; a press or a
        // move still reports it as held.
        const Qt::MouseButtons buttons
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, buttons,
                          Qt::NoModifier);
        // sendEvent handles the event before it returns and does not take ownership, so an event
        // on the stack is fine and the caller can check the result at once.
        QApplication::sendEvent(view.viewport(), &event);
    }

    // One notch is 120 units of angle delta, positive away from the user. The pixel delta stays
    // null, so the view has only the angle to go by.
    void sendWheel(int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint at(200, 150);
        QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches * 120),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
    }

    PictureView view;
};

TEST_F(PictureViewTest, ZoomStaysWithinItsLimits)
{
    ASSERT_TRUE(view.setPicture(coordinatePicture(100, 100)));
    // Attached after the picture is set, so that whatever the loading signals is not counted.
    QSignalSpy zoomed(&view, &PictureView::zoomChanged);
    view.setZoom(195);
    view.setZoom(195 + 10);
    EXPECT_EQ(view.zoom(), 200);
    view.setZoom(5);
    EXPECT_EQ(view.zoom(), 10);
    view.setZoom(10);
    // The three signals are for 195, for 205 held to 200, and for 5 raised to 10; the second
    // setZoom(10) adds none. Entry 1 carries the 200 reached, not the 205 asked for.
    ASSERT_EQ(zoomed.size(), 3) << "no signal when the zoom stays";
    EXPECT_EQ(zoomed.at(1).at(0).toDouble(), 200);

    // The zoom is 10 here, below the new range. The check comes after the next setZoom, where 20
    // becomes 25 though the old range would have kept it.
    view.setZoomRange(25, 200);
    view.setZoom(20);
    EXPECT_EQ(view.zoom(), 25);
}

TEST_F(PictureViewTest, CtrlWheelZoomsWithinTheLimitsAndTheWheelScrollsAShareOfTheView)
{
    view.setPicture(coordinatePicture(2000, 2000));
    view.setZoom(195);
    sendWheel(1, Qt::ControlModifier);
    EXPECT_EQ(view.zoom(), 200);

    // At 100 % the 2000 pixel picture is far taller than the viewport, so the scroll below does
    // not stop at the end of the bar.
    view.setZoom(100);
    const int before = view.verticalScrollBar()->value();
    sendWheel(-2); // two notches towards the user: down the page
    // The step is a share of the viewport's height, not of the picture's. The product is rounded
    // once for both notches; rounding each notch by itself could differ by a pixel.
    EXPECT_EQ(view.verticalScrollBar()->value() - before,
              qRound(2 * PictureView::WheelStep * view.viewport()->height()));
    EXPECT_EQ(view.zoom(), 100) << "the plain wheel does not zoom";
}

TEST_F(PictureViewTest, HandDragPansAndZoomsWithinTheLimits)
{
    view.setPicture(coordinatePicture(2000, 2000));
    ASSERT_EQ(view.tool(), PictureView::Tool::Hand);
    // Both bars start away from their ends, so that the pan has room in either direction.
    view.horizontalScrollBar()->setValue(500);
    view.verticalScrollBar()->setValue(500);
    sendMouse(QEvent::MouseButtonPress, QPoint(200, 150));
    // The pointer goes 30 left and 40 down and the picture follows it, so the bars move the other
    // way: 500 + 30 = 530 across and 500 - 40 = 460 down.
    sendMouse(QEvent::MouseMove, QPoint(170, 190));
    sendMouse(QEvent::MouseButtonRelease, QPoint(170, 190));
    EXPECT_EQ(view.horizontalScrollBar()->value(), 530);
    EXPECT_EQ(view.verticalScrollBar()->value(), 460);

    // A long right drag up would pass the maximum, a long one down the minimum.
    const QPointF underPointer = view.mapToPicture(QPoint(200, 150));
    sendMouse(QEvent::MouseButtonPress, QPoint(200, 150), Qt::RightButton);
    sendMouse(QEvent::MouseMove, QPoint(200, -400), Qt::RightButton);
    EXPECT_EQ(view.zoom(), PictureView::MaxZoom);
    const QPointF stillUnder = view.mapToPicture(QPoint(200, 150));
    // Scroll bars hold whole numbers, so the point can come back slightly off; one picture pixel
    // is allowed for that.
    EXPECT_NEAR(stillUnder.x(), underPointer.x(), 1) << "zooms about the point pressed";
    EXPECT_NEAR(stillUnder.y(), underPointer.y(), 1);
    // Still the same drag, with no release in between: after being held at the maximum it must be
    // able to come all the way back, here to 750 pixels below the press.
    sendMouse(QEvent::MouseMove, QPoint(200, 900), Qt::RightButton);
    sendMouse(QEvent::MouseButtonRelease, QPoint(200, 900), Qt::RightButton);
    EXPECT_EQ(view.zoom(), PictureView::MinZoom);
}

TEST_F(PictureViewTest, FitsShowTheWholePageOrItsWholeWidth)
{
    // Wider than tall: the whole page needs less than the typed minimum.
    view.setPicture(coordinatePicture(8000, 1000));
    // 8000 pixels in a viewport 400 wide need 400 / 8000 = 5 %, which setZoom would raise to 10. A
    // fit may go below that limit, or the page would not show whole.
    view.fitWholePage();
    EXPECT_LE(view.zoom() * 8000 / 100, view.viewport()->width() + 0.5);
    EXPECT_LT(view.zoom(), PictureView::MinZoom);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);

    // Tall: the width fills the view beside the vertical scroll bar, with nothing to scroll across.
    view.setPicture(coordinatePicture(300, 3000));
    // The fit has to reckon with the vertical bar it brings up. Fitted to the full 400 pixels, the
    // picture would be wider than what the bar leaves, and a horizontal bar would appear as well.
    view.fitPageWidth();
    QCoreApplication::processEvents(); // the scroll bars show or hide when events are handled
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_NEAR(view.zoom() * 300 / 100, view.viewport()->width(), 1);

    // A small picture is enlarged no further than the maximum.
    view.setPicture(coordinatePicture(20, 10));
    // Filling the view would take 400 / 20, or 2000 %, so unlike the lower limit the upper one
    // does hold for fits.
    view.fitWholePage();
    EXPECT_EQ(view.zoom(), PictureView::MaxZoom);
}

TEST_F(PictureViewTest, ShownSmallThePictureIsFilteredNotSampled)
{
    // Single-pixel stripes: sampling every fourth pixel shows one colour, filtering their mean.
    QImage stripes(800, 600, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    view.setPicture(stripes);
    // The first zoom is scaled from the picture, later ones from its halved copies.
    for (const double zoom : { 25.0, 12.0, 40.0, 25.0 }) {
        view.setZoom(zoom);
        const QImage shown = view.viewport()->grab().toImage();
        const QPoint centre = view.viewport()->rect().center();
        // The probes keep near the centre because at 12 % the picture shows only 96 by 72 pixels.
        // Black and white average 127.5; the 24 of slack covers zooms such as 40 %, where 2.5
        // columns share one pixel and the mix is uneven.
        for (const QPoint offset : { QPoint(0, 0), QPoint(7, 3), QPoint(-20, 11) })
            EXPECT_NEAR(qGray(shown.pixel(centre + offset)), 128, 24) << zoom << " " << offset.x();
    }
}

TEST_F(PictureViewTest, RectangleCutsExactlyWithinThePicture)
{
    view.setPicture(coordinatePicture(100, 80));
    view.selectRectangle(QRect(10, 20, 30, 15));
    QImage cut = view.selectedPicture();
    ASSERT_EQ(cut.size(), QSize(30, 15));
    EXPECT_EQ(cut.pixel(0, 0), qRgb(10, 20, 77));
    // The last pixel of the cut comes from (10 + 29, 20 + 14) = (39, 34), which rules out a cut
    // that is one pixel off or scaled.
    EXPECT_EQ(cut.pixel(29, 14), qRgb(39, 34, 77));

    // Columns 90 to 119 and rows 70 to 99 are asked for, but the picture ends at 99 and 79, which
    // leaves 10 by 10.
    view.selectRectangle(QRect(90, 70, 30, 30));
    EXPECT_EQ(view.selectedPicture().size(), QSize(10, 10));
    // Wholly outside, nothing is left to select, and the selection made before must go too instead
    // of staying.
    view.selectRectangle(QRect(200, 200, 5, 5));
    EXPECT_FALSE(view.hasSelection());
}

TEST_F(PictureViewTest, EllipseCutIsOpaqueInsideAndTransparentOutside)
{
    view.setPicture(coordinatePicture(100, 80));
    view.selectEllipse(QRect(10, 10, 40, 20));
    const QImage cut = view.selectedPicture();
    ASSERT_EQ(cut.size(), QSize(40, 20));
    // Without an alpha channel every pixel would read as opaque, and the probes below would say
    // nothing about the shape.
    ASSERT_TRUE(cut.hasAlphaChannel());
    struct Probe
    {
        QPoint at;
        int alpha;
    };
    // The centre, a corner, just inside the ends of the long axis, just outside near a corner.
    for (const Probe probe :
         { Probe { { 20, 10 }, 255 }, Probe { { 0, 0 }, 0 }, Probe { { 1, 10 }, 255 },
           Probe { { 38, 10 }, 255 }, Probe { { 4, 1 }, 0 }, Probe { { 39, 19 }, 0 } })
        EXPECT_EQ(qAlpha(cut.pixel(probe.at)), probe.alpha) << probe.at.x() << "," << probe.at.y();
    EXPECT_EQ(cut.pixel(20, 10), qRgba(30, 20, 77, 255)) << "the colour inside is the picture's";
}

TEST_F(PictureViewTest, EllipseOverTheEdgeKeepsItsShape)
{
    // Centred on the picture's corner: only its quarter inside is cut, still round.
    view.setPicture(coordinatePicture(100, 80));
    view.selectEllipse(QRect(80, 60, 40, 40));
    const QImage cut = view.selectedPicture();
    ASSERT_EQ(cut.size(), QSize(20, 20));
    // Pixel (19, 19) lies next to the ellipse's centre at (100, 80). An ellipse squeezed into the
    // 20 by 20 that remain would have its centre at (10, 10) and leave this corner transparent.
    EXPECT_EQ(qAlpha(cut.pixel(19, 19)), 255);
    EXPECT_EQ(qAlpha(cut.pixel(0, 0)), 0);
}

TEST_F(PictureViewTest, PolygonCutFollowsItsCorners)
{
    view.setPicture(coordinatePicture(100, 80));
    view.selectPolygon(QPolygon({ QPoint(0, 0), QPoint(40, 0), QPoint(0, 40) }));
    const QImage cut = view.selectedPicture();
    // Corners 0 and 40 both belong to the polygon, so it is 41 pixels wide. The slanted side runs
    // along x + y = 40: (5, 5) lies within it, (35, 35) beyond it.
    ASSERT_EQ(cut.size(), QSize(41, 41));
    EXPECT_EQ(qAlpha(cut.pixel(5, 5)), 255);
    EXPECT_EQ(qAlpha(cut.pixel(35, 35)), 0);

    // The last point repeats the first, so counting points alone would take this for a triangle.
    // The triangle selected before must not remain either.
    view.selectPolygon(QPolygon({ QPoint(3, 3), QPoint(9, 9), QPoint(3, 3) }));
    EXPECT_FALSE(view.hasSelection()) << "two distinct corners enclose nothing";
}

// Grey 100 rising by 5 a column to 130 (all within 30 of the seed), a column of 135 (within 5 of
// its neighbour but 35 from the seed) and beyond it the seed's own grey again; one dark pixel
// inside the first area.
QImage wandPicture()
{
    QImage picture(10, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 10; ++x) {
            const int grey = x <= 6 ? 100 + 5 * x : x == 7 ? 135 : 100;
            picture.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    // This pixel is dark enough to be refused, and its neighbours on all sides are accepted, so
    // the fill has to go round it.
    picture.setPixel(3, 2, qRgb(0, 0, 0));
    return picture;
}

// Two mistakes would show here. Comparing each pixel with its neighbour would let 135 in after 130
// and run on to the end; ignoring connection would take columns 8 and 9, which match the seed but
// lie behind column 7.
TEST(MagicWand, TakesConnectedPixelsWithinToleranceOfTheSeed)
{
    const QImage mask
        = PictureView::MagicWandMask(wandPicture(), QPoint(0, 0), PictureView::WandTolerance);
    ASSERT_EQ(mask.size(), QSize(10, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x <= 6 && QPoint(x, y) != QPoint(3, 2);
            EXPECT_EQ(qGray(mask.pixel(x, y)), inside ? 255 : 0) << x << "," << y;
        }
    }
}

TEST(MagicWand, NeighboursAreFourConnected)
{
    // A checkerboard: the seed's colour touches it only at corners.
    QImage board(3, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            board.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    // The seed is the white centre, with black on its four sides and white at the corners. Were
    // diagonal neighbours followed, five pixels would be selected instead of one.
    const QImage mask = PictureView::MagicWandMask(board, QPoint(1, 1), 30);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(qGray(mask.pixel(x, y)), x == 1 && y == 1 ? 255 : 0) << x << "," << y;
}

TEST_F(PictureViewTest, WandSelectionCutsItsRegion)
{
    view.setPicture(wandPicture());
    view.selectByColour(QPoint(0, 0));
    // The hole does not change the bounds, which run over columns 0 to 6 and rows 0 to 3.
    EXPECT_EQ(view.selectionBounds(), QRect(0, 0, 7, 4));
    const QImage cut = view.selectedPicture();
    ASSERT_EQ(cut.size(), QSize(7, 4));
    EXPECT_EQ(cut.pixel(6, 3), qRgba(130, 130, 130, 255));
    EXPECT_EQ(qAlpha(cut.pixel(3, 2)), 0) << "the dark pixel is a hole";

    // The point is outside the 10 by 4 picture, so there is no seed; the old selection is removed,
    // not kept.
    view.selectByColour(QPoint(50, 50));
    EXPECT_FALSE(view.hasSelection());
}

TEST_F(PictureViewTest, MouseSelectsRectangleAndPolygon)
{
    view.setPicture(coordinatePicture(200, 200));
    view.setTool(PictureView::Tool::Rectangle);
    const QPoint from(150, 100), to(180, 140);
    sendMouse(QEvent::MouseButtonPress, from);
    sendMouse(QEvent::MouseMove, to);
    sendMouse(QEvent::MouseButtonRelease, to);
    const QPointF start = view.mapToPicture(from), end = view.mapToPicture(to);
    // The selection takes in each pixel the drag touches, so it rounds outwards. QRect's second
    // point is itself inside, hence the 1 taken off: an end at 80.0 gives 79 as the last column,
    // one at 80.2 gives 80.
    EXPECT_EQ(view.selectionBounds(),
              QRect(QPoint(qFloor(start.x()), qFloor(start.y())),
                    QPoint(qCeil(end.x()) - 1, qCeil(end.y()) - 1)));

    // Made after the rectangle drag, so that the one signal counted is for the selection the tool
    // change removes.
    QSignalSpy changed(&view, &PictureView::selectionChanged);
    view.setTool(PictureView::Tool::Polygon);
    EXPECT_FALSE(view.hasSelection()) << "a new tool removes the selection";
    EXPECT_EQ(changed.size(), 1);
    for (const QPoint corner : { QPoint(120, 80), QPoint(220, 80), QPoint(120, 180) }) {
        sendMouse(QEvent::MouseButtonPress, corner);
        sendMouse(QEvent::MouseButtonRelease, corner);
    }
    EXPECT_FALSE(view.hasSelection()) << "open until the double-click";
    // A double-click follows an ordinary click at the same place, so the third corner is already
    // set there. Closing the polygon must not move its bounds.
    sendMouse(QEvent::MouseButtonDblClick, QPoint(120, 180));
    sendMouse(QEvent::MouseButtonRelease, QPoint(120, 180));
    ASSERT_TRUE(view.hasSelection());
    const QPointF corner = view.mapToPicture(QPoint(120, 80));
    EXPECT_EQ(view.selectionBounds().topLeft(), QPoint(int(corner.x()), int(corner.y())));
    // The corners are 100 pixels apart and both ends count, as in the polygon cut above.
    EXPECT_EQ(view.selectionBounds().size(), QSize(101, 101));
}

TEST_F(PictureViewTest, RotationTurnsClockwiseAndDropsTheSelection)
{
    QImage picture = coordinatePicture(30, 20);
    // Red without blue cannot come from coordinatePicture, whose blue is 77 throughout, so the
    // marked corner is unmistakable after the turn.
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    view.setPicture(picture);
    view.selectRectangle(QRect(1, 1, 5, 5));
    QSignalSpy changed(&view, &PictureView::selectionChanged);
    view.rotateClockwise();
    // Width and height change places, and pixel (x, y) goes to (19 - y, x): (0, 0) lands on (19,
    // 0) and (29, 19) on (0, 29).
    ASSERT_EQ(view.picture().size(), QSize(20, 30));
    EXPECT_EQ(view.picture().pixel(19, 0), qRgb(255, 0, 0)) << "the top-left goes top-right";
    EXPECT_EQ(view.picture().pixel(0, 29), qRgb(29, 19, 77)) << "the bottom-right goes bottom-left";
    EXPECT_FALSE(view.hasSelection());
    EXPECT_EQ(changed.size(), 1);
    // With nothing selected the call returns the whole picture, so its result alone does not tell
    // whether there is a selection; hasSelection does.
    EXPECT_EQ(view.selectedPicture().size(), QSize(20, 30)) << "the whole turned picture";
}

TEST_F(PictureViewTest, NullPictureChangesNothing)
{
    view.setPicture(coordinatePicture(30, 20));
    view.selectRectangle(QRect(1, 1, 5, 5));
    // A refused picture must be noticed before anything is replaced, so both the old picture and
    // its selection survive. Bytes that cannot be decoded are held to the same rule and also fill
    // in the error text.
    EXPECT_FALSE(view.setPicture(QImage()));
    EXPECT_EQ(view.picture().size(), QSize(30, 20));
    EXPECT_TRUE(view.hasSelection());

    QString error;
    EXPECT_FALSE(view.loadFromData(QByteArray("not a picture"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(view.picture().size(), QSize(30, 20));
}

} // namespace
