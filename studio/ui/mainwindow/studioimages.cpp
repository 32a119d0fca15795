// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioimages.h"

#include "studio/ui/tools/eyedropperimage.h"
#include "studio/view/viewer/tpgcursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace studio {

namespace {

// Paints the studio's icons and tool cursors in code instead of loading picture files.
// MakeStudioImages asks image() for each index in turn, and image() hands a paint function to
// draw(), which runs it on a transparent 16 x 16 pixmap. The small helpers are motifs that several
// icons build on, and the bucket and pencil serve as cursors too. A helper that changes the pen
// sets the standard ink pen again before it returns, but the brush may stay changed, so the order
// of calls within an icon matters.
constexpr int kImageCount = 42;
// QColor constants can be built before the application object exists; pixmaps cannot, so those are
// made only inside functions.
const QColor kInk(40, 40, 48);
const QColor kRed(179, 26, 52);
const QColor kBlue(38, 98, 190);
const QColor kPaper(250, 250, 246);

// Each paint function starts from the same state: antialiasing on, ink pen 1.2 wide, no brush.
// Coordinates are pixels of the size given, and many shapes sit on half pixels so that their
// outlines centre on a pixel row or column.
QPixmap draw(int size, const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1.2));
    paint(painter);
    return pixmap;
}

// The step from (10.5, 1.5) to (13.5, 4.5) cuts off the sheet's top right corner.
void page(QPainter &p)
{
    QPolygonF sheet({ { 3.5, 1.5 }, { 10.5, 1.5 }, { 13.5, 4.5 }, { 13.5, 14.5 }, { 3.5, 14.5 } });
    p.setBrush(kPaper);
    p.drawPolygon(sheet);
}

// The lens is centred on (6, 6) with radius 4.5, so the signs the zoom icons add are laid out
// around that point. Its outline uses the caller's pen; afterwards the pen is plain ink and the
// brush still the lens colour.
void magnifier(QPainter &p)
{
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    p.setPen(QPen(kInk, 1.2));
}

void picture(QPainter &p)
{
    p.setBrush(QColor(200, 228, 250));
    p.drawRect(QRectF(1.5, 3.5, 13, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 150, 70));
    p.drawPolygon(QPolygonF({ { 2, 13 }, { 6, 8 }, { 9, 11 }, { 11, 9 }, { 14, 13 } }));
    p.setBrush(QColor(240, 190, 40));
    p.drawEllipse(QRectF(10, 5, 3, 3));
    p.setPen(QPen(kInk, 1.2));
}

// The arrow stays in the right part of the icon, around x = 12. The upward form is the downward
// one mirrored about y = 6: the tip at 11 moves to 1. The brush keeps the arrow's colour, which
// fills whatever the caller draws next.
void arrow(QPainter &p, bool down, const QColor &color)
{
    p.setPen(QPen(color, 1.6));
    p.setBrush(color);
    if (down) {
        p.drawLine(QPointF(12, 1), QPointF(12, 8));
        p.drawPolygon(QPolygonF({ { 9, 7 }, { 15, 7 }, { 12, 11 } }));
    } else {
        p.drawLine(QPointF(12, 11), QPointF(12, 4));
        p.drawPolygon(QPolygonF({ { 9, 5 }, { 15, 5 }, { 12, 1 } }));
    }
    p.setPen(QPen(kInk, 1.2));
}

// Draws the shape with a 3 x 3 handle centred on each corner. Corners must therefore stay at least
// 1.5 from the icon's edge or their handles are cut off; a corner at 14.5 reaches exactly 16.
void transformFrame(QPainter &p, const QPolygonF &shape)
{
    p.setBrush(QColor(230, 200, 120));
    p.drawPolygon(shape);
    p.setBrush(kBlue);
    p.setPen(Qt::NoPen);
    for (const QPointF &corner : shape)
        p.drawRect(QRectF(corner.x() - 1.5, corner.y() - 1.5, 3, 3));
    p.setPen(QPen(kInk, 1.2));
}

// Drawn upright around the origin, then turned 45 degrees clockwise about the icon's middle. The
// tip at (0, 7) lands near (3, 13), at the lower left, which the erase cursor's hot spot relies
// on.
void pencil(QPainter &p)
{
    p.save();
    p.translate(8, 8);
    p.rotate(45);
    p.setBrush(QColor(240, 200, 60));
    p.drawRect(QRectF(-2, -7, 4, 10));
    p.setBrush(QColor(230, 130, 140));
    p.drawRect(QRectF(-2, -8, 4, 2));
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({ { -2, 3 }, { 2, 3 }, { 0, 7 } }));
    p.restore();
}

// Only the body is tilted; the drop is painted after restore(), in plain icon coordinates, so its
// place can be read off directly for the fill cursor's hot spot.
void bucket(QPainter &p)
{
    p.save();
    p.translate(7, 8);
    p.rotate(-30);
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(-4, -3, 8, 8));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(11, 9, 4, 5));
    p.setPen(QPen(kInk, 1.2));
}

// The index is the image's fixed number, so existing cases must keep theirs. A number without a
// case gives a null pixmap.
QPixmap image(int index)
{
    switch (index) {
    case 0: // open project
        return draw(16, [](QPainter &p) {
            p.setBrush(QColor(240, 205, 110));
            p.drawPolygon(QPolygonF({ { 1.5, 4.5 }, { 6, 4.5 }, { 7.5, 6 }, { 14.5, 6 }, { 14.5, 13.5 }, { 1.5, 13.5 } }));
            p.setBrush(QColor(250, 225, 140));
            p.drawPolygon(QPolygonF({ { 1.5, 13.5 }, { 4, 8.5 }, { 15.5, 8.5 }, { 14.5, 13.5 } }));
        });
    case 1: // save project
        return draw(16, [](QPainter &p) {
            p.setBrush(kBlue);
            p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
            p.setBrush(kPaper);
            p.drawRect(QRectF(4, 1.5, 8, 5));
            p.setBrush(QColor(200, 200, 210));
            p.drawRect(QRectF(4.5, 9.5, 7, 5));
        });
    case 3: // replace colour
        return draw(16, [](QPainter &p) {
            p.setBrush(kRed);
            p.drawRect(QRectF(1.5, 1.5, 7, 7));
            p.setBrush(kBlue);
            // Painted second, so the blue square covers the red one where they overlap between 7.5
            // and 8.5.
            p.drawRect(QRectF(7.5, 7.5, 7, 7));
            p.setPen(QPen(kInk, 1.4));
            p.drawLine(QPointF(11, 2), QPointF(14, 5));
            p.drawLine(QPointF(14, 5), QPointF(11, 5));
        });
    case 4:
        return draw(16, bucket);
    case 5: // logo
        return draw(16, [](QPainter &p) {
            picture(p);
            p.setBrush(kRed);
            // Has to follow picture(), which sets the ink pen again; otherwise the red disc would
            // get an outline.
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(0, 0, 7, 7));
        });
    case 6:
        return draw(16, [](QPainter &p) {
            p.setBrush(QColor(120, 180, 235));
            p.drawEllipse(QRectF(1.5, 3.5, 13, 9));
        });
    case 7:
        return draw(16, [](QPainter &p) {
            p.setBrush(QColor(120, 180, 235));
            p.drawRect(QRectF(1.5, 3.5, 13, 9));
        });
    case 8:
        return draw(16, [](QPainter &p) {
            p.setBrush(QColor(120, 180, 235));
            p.drawPolygon(QPolygonF({ { 8, 1.5 }, { 14.5, 6 }, { 12, 14.5 }, { 4, 14.5 }, { 1.5, 6 } }));
        });
    case 9: // text
        return draw(16, [](QPainter &p) {
            QFont font(QStringLiteral("Times New Roman"));
            // A size in pixels keeps the letter inside the icon whatever the screen's resolution;
            // a point size would vary with it.
            font.setPixelSize(15);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("T"));
        });
    case 10: // zoom extent
        return draw(16, [](QPainter &p) {
            magnifier(p);
            p.drawRect(QRectF(3.5, 3.5, 5, 5));
        });
    case 11: // zoom out
        return draw(16, [](QPainter &p) {
            magnifier(p);
            p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
        });
    case 12: // zoom in
        return draw(16, [](QPainter &p) {
            magnifier(p);
            p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
            p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
        });
    case 13: // zoom 100 %
        return draw(16, [](QPainter &p) {
            magnifier(p);
            QFont font;
            font.setPixelSize(7);
            p.setFont(font);
            p.drawText(QRectF(1.5, 1.5, 9, 9), Qt::AlignCenter, QStringLiteral("1"));
        });
    case 14: // zoom window
        return draw(16, [](QPainter &p) {
            p.setPen(QPen(kInk, 1, Qt::DotLine));
            p.drawRect(QRectF(0.5, 0.5, 10, 10));
            // magnifier() strokes its lens with the current pen, so without this the lens would be
            // dotted as well. Drawing it after the frame lets it cover the frame's lines.
            p.setPen(QPen(kInk, 1.2));
            magnifier(p);
        });
    case 15: // zoom previous
        return draw(16, [](QPainter &p) {
            magnifier(p);
            // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting
            // at 90 and sweeping 270 degrees leaves the top right quarter open.
            p.drawArc(QRectF(3.5, 3.5, 5, 5), 90 * 16, 270 * 16);
        });
    case 17: // new project
        return draw(16, page);
    case 19: // rulers
        return draw(16, [](QPainter &p) {
            p.setBrush(QColor(245, 225, 150));
            p.drawRect(QRectF(1.5, 1.5, 13, 4));
            p.drawRect(QRectF(1.5, 5.5, 4, 9));
            // Ticks fall at x = 4, 7, 10 and 13; the vertical ruler's start at y = 8, below the
            // horizontal bar, and go on to 11 and 14.
            for (int x = 4; x < 15; x += 3)
                p.drawLine(QPointF(x, 1.5), QPointF(x, 3.5));
            for (int y = 8; y < 15; y += 3)
                p.drawLine(QPointF(1.5, y), QPointF(3.5, y));
        });
    case 20: // line
        return draw(16, [](QPainter &p) {
            p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(2, 14), QPointF(14, 2));
        });
    case 22:
        return draw(16, pencil);
    case 26: // lasso
        return draw(16, [](QPainter &p) {
            p.setPen(QPen(kRed, 1.3, Qt::DashLine));
            p.drawPolygon(QPolygonF({ { 2, 6 }, { 7, 1.5 }, { 14, 4 }, { 13, 11 }, { 6, 12 } }));
            p.setPen(QPen(kInk, 1.3));
            p.drawLine(QPointF(6, 12), QPointF(4, 15));
        });
    case 30: // flatten all
        return draw(16, [](QPainter &p) {
            p.setBrush(QColor(190, 210, 235));
            p.drawRect(QRectF(1.5, 10.5, 13, 4));
            arrow(p, true, kInk);
            // The brush is still the ink that arrow() left, so this square comes out solid.
            p.drawRect(QRectF(1.5, 1.5, 6, 6));
        });
    case 31: // flatten selected
        return draw(16, [](QPainter &p) {
            p.setBrush(QColor(190, 210, 235));
            p.drawRect(QRectF(1.5, 10.5, 13, 4));
            arrow(p, true, kRed);
            // Set after arrow(), which ends with the ink pen. The red brush it leaves fills the
            // square inside the dotted edge.
            p.setPen(QPen(kRed, 1, Qt::DotLine));
            p.drawRect(QRectF(1.5, 1.5, 6, 6));
        });
    case 32: // save image
        return draw(16, [](QPainter &p) {
            picture(p);
            arrow(p, true, kBlue);
        });
    case 33: // load image
        return draw(16, [](QPainter &p) {
            picture(p);
            arrow(p, false, kRed);
        });
    case 34: // standard transform
        return draw(16, [](QPainter &p) {
            transformFrame(p, QPolygonF({ { 3, 2 }, { 14, 4 }, { 12, 14 }, { 2, 12 } }));
        });
    case 35: // remove transform
        return draw(16, [](QPainter &p) {
            transformFrame(p, QPolygonF({ { 3, 3 }, { 13, 3 }, { 13, 13 }, { 3, 13 } }));
            p.setPen(QPen(kRed, 2));
            p.drawLine(QPointF(2, 2), QPointF(14, 14));
        });
    case 36: // projective transform
        return draw(16, [](QPainter &p) {
            transformFrame(p, QPolygonF({ { 4, 3 }, { 12, 1.5 }, { 14.5, 14.5 }, { 1.5, 12 } }));
        });
    case 37: // curved transform
        return draw(16, [](QPainter &p) {
            QPainterPath path(QPointF(2, 4));
            // A quadratic curve passes only halfway to its control point: with ends at y = 4 and
            // control at 0 the top peaks at 2. The lower edge rises from 13 to 11 in the same way,
            // so both edges bend alike.
            path.quadTo(QPointF(8, 0), QPointF(14, 4));
            path.lineTo(14, 13);
            path.quadTo(QPointF(8, 9), QPointF(2, 13));
            path.closeSubpath();
            p.setBrush(QColor(230, 200, 120));
            p.drawPath(path);
        });
    case 38: // undo
    case 39: // redo
        return draw(16, [index](QPainter &p) {
            // Redo is undo mirrored: x becomes 16 - x, so the arrow tip moves from 3 to 13. The
            // translation has to come before the scale; the other way round the drawing would land
            // left of the pixmap.
            if (index == 39) {
                p.translate(16, 0);
                p.scale(-1, 1);
            }
            p.setPen(QPen(kBlue, 2));
            // The upper half of the ellipse, ending at its left side near (3, 8.5), where the
            // arrow head takes over.
            p.drawArc(QRectF(3, 4, 10, 9), 0, 180 * 16);
            p.setBrush(kBlue);
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({ { 0.5, 8 }, { 5.5, 8 }, { 3, 12 } }));
        });
    case 40: // e-mail
        return draw(16, [](QPainter &p) {
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 3.5, 13, 9));
            // A polyline stays open and unfilled, so only the flap's two edges appear on the
            // envelope.
            p.drawPolyline(QPolygonF({ { 1.5, 3.5 }, { 8, 9 }, { 14.5, 3.5 } }));
        });
    case 41: // print
        return draw(16, [](QPainter &p) {
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(190, 190, 200));
            p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
            // The lower sheet is painted last so that it lies over the printer's body; the upper
            // one, painted first, ends where the body begins.
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
        });
    default:
        return {};
    }
}

// The drawing is made at 16 pixels and doubled, and the hot spot counts in the doubled picture: a
// point at (3, 13) in the drawing is about (6, 26) here.
QCursor toolCursor(const std::function<void(QPainter &)> &paint, int hotX, int hotY)
{
    QPixmap pixmap = draw(16, paint).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QCursor(pixmap, hotX, hotY);
}

} // namespace

std::vector<QPixmap> MakeStudioImages()
{
    std::vector<QPixmap> images;
    images.reserve(kImageCount);
    for (int index = 0; index < kImageCount; ++index)
        images.push_back(image(index));
    return images;
}

// Needs the GUI application object, since it creates pixmaps and cursors. The hot spots follow the
// drawings, so moving a motif means adjusting them: (27, 25) lies inside the bucket's drop, and
// (5, 26) at the pencil's tip.
void RegisterStudioCursors()
{
    RegisterCursor(crColorPick, toolCursor(PaintEyeDropper, 4, 27));
    RegisterCursor(crFloodFill, toolCursor(bucket, 27, 25));
    RegisterCursor(crBlockErase, toolCursor(pencil, 5, 26));
}

} // namespace studio
