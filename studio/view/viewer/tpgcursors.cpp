// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgcursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>

namespace studio {

namespace {

// Turns cursor numbers into Qt cursors. CursorFromNumber looks first in the table that
// RegisterCursor fills, then maps numbers outside the range of own pictures to a Qt shape, and
// draws the rest. Drawn builds a path, partly from the shape helpers, chooses a hot spot and
// strokes the path through Outlined onto a transparent pixmap. Path coordinates and hot spots are
// pixels of this 32 by 32 square, so they must change along with the size.
constexpr int kSize = 32;

// Black strokes with a white halo, so the picture shows on dark and light photos.
void Outlined(QPainter &painter, const QPainterPath &path, double width = 2.0)
{
    // White goes first and 2 pixels wider: at the default width a 4 pixel line leaves a 1 pixel
    // rim on each side of the black one. The reverse order would hide the black.
    painter.strokePath(path,
                       QPen(Qt::white, width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A sign of 0 leaves the lens empty, a negative one draws a bar, and a positive one adds an
// upright to the same bar to make a plus.
QPainterPath Magnifier(int sign)
{
    QPainterPath path;
    path.addEllipse(QPointF(12, 12), 8, 8);
    path.moveTo(18, 18);
    path.lineTo(28, 28);
    if (sign != 0) {
        path.moveTo(8, 12);
        path.lineTo(16, 12);
    }
    if (sign > 0) {
        path.moveTo(12, 8);
        path.lineTo(12, 16);
    }
    return path;
}

QPainterPath Hand(bool closed)
{
    QPainterPath path;
    // Palm, with the fingers up (open) or curled (closed).
    path.addRoundedRect(QRectF(8, 14, 16, 12), 4, 4);
    const int top = closed ? 11 : 5;
    for (int i = 0; i < 4; ++i) {
        const double x = 10 + i * 4;
        path.moveTo(x, 14);
        // The two outer fingers end 2 pixels lower: open tips lie at y 7, 5, 5, 7, closed ones at
        // 13, 11, 11, 13, just above the palm's top at 14.
        path.lineTo(x, top + (i == 0 || i == 3 ? 2 : 0));
    }
    return path;
}

// The cross in the top-left corner marks the hot spot; the sign beside it names the insert.
QPainterPath InsertCross()
{
    QPainterPath path;
    path.moveTo(0, 6);
    path.lineTo(12, 6);
    path.moveTo(6, 0);
    path.lineTo(6, 12);
    return path;
}

QCursor Drawn(int number)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The centre of the magnifier's lens; the cases that draw something else set their own hot
    // spot.
    QPoint hot(12, 12);
    QPainterPath path;
    switch (number) {
    case crZoom:
        path = Magnifier(0);
        break;
    case crZoomMinus:
        path = Magnifier(-1);
        break;
    case crZoomPlus:
        path = Magnifier(1);
        break;
    case crHand:
    case crHandDown:
        path = Hand(number == crHandDown);
        hot = QPoint(16, 16);
        break;
    case crTextInsert:
        path = InsertCross();
        path.moveTo(16, 16);
        path.lineTo(28, 16);
        path.moveTo(22, 16);
        path.lineTo(22, 30);
        hot = QPoint(6, 6);
        break;
    case crImageInsert:
        path = InsertCross();
        path.addRect(15, 15, 14, 12);
        path.moveTo(16, 26);
        path.lineTo(21, 20);
        path.lineTo(25, 24);
        hot = QPoint(6, 6);
        break;
    case crRectInsert:
        path = InsertCross();
        path.addRect(15, 15, 14, 12);
        hot = QPoint(6, 6);
        break;
    case crCircleInsert:
        path = InsertCross();
        path.addEllipse(QPointF(22, 22), 7, 7);
        hot = QPoint(6, 6);
        break;
    case crSizeCopy:
        path.moveTo(2, 2);
        path.lineTo(2, 20);
        path.lineTo(7, 15);
        path.lineTo(14, 15);
        // Closes back to (2, 2), the arrow's tip, which is also the hot spot.
        path.closeSubpath();
        path.moveTo(18, 24);
        path.lineTo(28, 24);
        path.moveTo(23, 19);
        path.lineTo(23, 29);
        hot = QPoint(2, 2);
        break;
    case crRotate:
    default:
        // Angles run counter-clockwise from three o'clock: the arc starts at 120 degrees and
        // sweeps 270, leaving a gap at the top. Without arcMoveTo, arcTo would draw a line to the
        // arc's start.
        path.arcMoveTo(QRectF(6, 6, 20, 20), 120);
        path.arcTo(QRectF(6, 6, 20, 20), 120, 270);
        path.moveTo(24, 24);
        path.lineTo(26, 19);
        path.moveTo(24, 24);
        path.lineTo(19, 25);
        hot = QPoint(16, 16);
        break;
    }
    Outlined(painter, path);
    // The painter lives until the function returns, so it has to let go of the pixmap before the
    // cursor is made from it.
    painter.end();
    return QCursor(pixmap, hot.x(), hot.y());
}

Qt::CursorShape ShapeOf(int number)
{
    switch (number) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    case crNo:
        return Qt::ForbiddenCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

namespace {

// Built on first use, so a cursor can be registered even during the start-up of other static
// objects.
std::map<int, QCursor> &registeredCursors()
{
    static std::map<int, QCursor> cursors;
    return cursors;
}

} // namespace

void RegisterCursor(int number, const QCursor &cursor)
{
    registeredCursors()[number] = cursor;
}

QCursor CursorFromNumber(int number)
{
    if (const auto found = registeredCursors().find(number); found != registeredCursors().end())
        return found->second;
    // The numbers run downwards: -30 to -40 go on to Drawn, while -29 or an unregistered -41 goes
    // to ShapeOf and comes back as the arrow.
    if (number > crZoom || number < crRotate)
        return QCursor(ShapeOf(number));
    // Drawn on each request (a cursor changes with a mode, not with every move): a cache
    // would hold pixmaps past the application's end.
    return Drawn(number);
}

} // namespace studio
