// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/toolimages.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

using Glyph = ToolImages::Glyph;

// Draws small pictures with QPainter calls and wraps them as icons. An index is turned into a
// Glyph by glyphOf(), and a Glyph into an icon whose engine keeps just that value. When the icon
// is shown, the engine renders an image of the size asked for and scales the painter, so draw()
// works in the same grid coordinates at any size. The drawing helpers share this palette and leave
// their pen and brush set on the painter, so code after a helper must set what it needs.
const QColor kInk(0x2c, 0x3e, 0x50);
const QColor kPaper(Qt::white);
const QColor kBlue(0x2f, 0x80, 0xed);
const QColor kGreen(0x27, 0xae, 0x60);
const QColor kRed(0xc0, 0x39, 0x2b);
const QColor kOrange(0xf2, 0x99, 0x4a);
const QColor kYellow(0xf2, 0xc9, 0x4c);
const QColor kGrey(0x95, 0xa5, 0xa6);
const QColor kBrown(0xc8, 0xa1, 0x65);

// Everything is drawn on a 24 x 24 grid and scaled to the size asked for.
void outlined(QPainter &p, const QColor &fill, qreal width = 1.2)
{
    // The pen width is in grid units and grows with the icon: 1.2 becomes 2.4 pixels at 48 x 48.
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
}

void line(QPainter &p, QPointF a, QPointF b, const QColor &color, qreal width)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

void page(QPainter &p, QRectF r)
{
    outlined(p, kPaper);
    p.drawRect(r);
    for (qreal y = r.top() + 3; y < r.bottom() - 1.5; y += 3)
        line(p, { r.left() + 2, y }, { r.right() - 2, y }, kGrey, 1);
}

void box(QPainter &p, QRectF r)
{
    // The depth is a quarter of the width. For the 18 x 18 box at (3, 3) it is 4.5: the front is a
    // 13.5 square from (3, 7.5), and the top and side faces lean back to x = 21 and y = 3.
    const qreal d = r.width() / 4;
    outlined(p, kOrange);
    p.drawRect(QRectF(r.left(), r.top() + d, r.width() - d, r.height() - d));
    QPolygonF top { QPointF(r.left(), r.top() + d), QPointF(r.left() + d, r.top()),
                    QPointF(r.right(), r.top()), QPointF(r.right() - d, r.top() + d) };
    // A lighter top and a darker side make the box look solid, lit from above.
    outlined(p, kOrange.lighter(125));
    p.drawPolygon(top);
    QPolygonF side { QPointF(r.right() - d, r.top() + d), QPointF(r.right(), r.top()),
                     QPointF(r.right(), r.bottom() - d), QPointF(r.right() - d, r.bottom()) };
    outlined(p, kOrange.darker(120));
    p.drawPolygon(side);
}

void building(QPainter &p, QRectF r)
{
    outlined(p, QColor(0x5d, 0x6d, 0x7e));
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    // The space left at the bottom makes room for a door. In the SupplierInfo building, which
    // starts at 3.5 and is 18 high, the rows start at 5.5, 9.5 and 13.5; the last ends at 15.5,
    // above the door's top at 16.5.
    for (qreal y = r.top() + 2; y < r.bottom() - 4; y += 4)
        for (qreal x = r.left() + 2; x < r.right() - 2; x += 4)
            p.drawRect(QRectF(x, y, 2, 2));
}

void magnifier(QPainter &p, QPointF centre, qreal radius)
{
    // 0.7 of the radius both across and down is a point on the rim at 45 degrees. The handle is
    // drawn first, so the lens covers its inner end.
    line(p, centre + QPointF(radius * 0.7, radius * 0.7),
         centre + QPointF(radius * 1.7, radius * 1.7), kInk, 3);
    outlined(p, QColor(0xd6, 0xea, 0xf8), 1.6);
    p.drawEllipse(centre, radius, radius);
}

// A head and shoulders, centred on x.
void person(QPainter &p, qreal x, qreal top, const QColor &fill)
{
    outlined(p, fill);
    // Angles are in sixteenths of a degree. The half turn from 0 gives the upper half of the
    // ellipse closed by a flat line, so the shoulders end at top + 13.5, not at the rectangle's
    // lower edge.
    p.drawChord(QRectF(x - 6, top + 8, 12, 11), 0, 180 * 16);
    p.drawEllipse(QPointF(x, top + 4.5), 3.6, 3.6);
}

// A round badge with a plus or a minus at the bottom right.
void badge(QPainter &p, bool plus)
{
    outlined(p, plus ? kGreen : kRed);
    p.drawEllipse(QPointF(18, 17.5), 5, 5);
    line(p, { 15.5, 17.5 }, { 20.5, 17.5 }, kPaper, 1.8);
    if (plus)
        line(p, { 18, 15 }, { 18, 20 }, kPaper, 1.8);
}

void plug(QPainter &p, bool joined)
{
    const QColor fill = joined ? kGreen : kGrey;
    // Each half moves out by half the gap. Apart, the left body spans 2.5 to 8.5 and its prongs
    // reach 12.5, 3 short of the right body at 15.5; joined, the prongs run from 10 to 14 and
    // touch both.
    const qreal gap = joined ? 0 : 3;
    line(p, { 0.5, 12 }, { 4, 12 }, kInk, 2);
    line(p, { 20, 12 }, { 23.5, 12 }, kInk, 2);
    outlined(p, fill);
    p.drawRoundedRect(QRectF(4 - gap / 2, 7.5, 6, 9), 1.5, 1.5);
    p.drawRoundedRect(QRectF(14 + gap / 2, 6.5, 6, 11), 1.5, 1.5);
    line(p, { 10 - gap / 2, 10 }, { 14 - gap / 2, 10 }, kInk, 1.6);
    line(p, { 10 - gap / 2, 14 }, { 14 - gap / 2, 14 }, kInk, 1.6);
    if (!joined) {
        line(p, { 9, 3 }, { 15, 9 }, kRed, 2);
        line(p, { 15, 3 }, { 9, 9 }, kRed, 2);
    }
}

void bubble(QPainter &p, const QColor &fill)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(2.5, 3.5, 19, 13), 4, 4);
    QPolygonF tail { QPointF(6, 15), QPointF(5, 21), QPointF(11, 16) };
    path.addPolygon(tail);
    outlined(p, fill);
    // Simplifying merges the overlapping body and tail into one shape; otherwise their outlines
    // would cross inside the bubble.
    p.drawPath(path.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    for (const qreal x : { 8.0, 12.0, 16.0 })
        p.drawEllipse(QPointF(x, 10), 1.4, 1.4);
}

void lamp(QPainter &p, const QColor &fill)
{
    // The gradient's centre lies up and left of the disc's centre at (12, 12), which puts the
    // highlight off centre like a reflection.
    QRadialGradient gradient(QPointF(10, 9), 10);
    gradient.setColorAt(0, fill.lighter(160));
    gradient.setColorAt(1, fill);
    p.setPen(QPen(fill.darker(140), 1.2));
    p.setBrush(gradient);
    p.drawEllipse(QPointF(12, 12), 8, 8);
}

// Later shapes cover earlier ones, so the order of the calls within a case is part of the picture.
void draw(QPainter &p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::None:
        break;
    case Glyph::Back: {
        outlined(p, kBlue);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.setPen(QPen(kPaper, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF { QPointF(12, 6.5), QPointF(6.5, 12), QPointF(12, 17.5) });
        p.drawLine(QPointF(7, 12), QPointF(17.5, 12));
        break;
    }
    case Glyph::Home: {
        outlined(p, QColor(0xfd, 0xf6, 0xe3));
        p.drawRect(QRectF(5, 11, 14, 10));
        outlined(p, kRed);
        // The roof goes over the wall: its base at y = 12 hides the wall's upper edge at 11.
        p.drawPolygon(QPolygonF { QPointF(2, 12), QPointF(12, 3), QPointF(22, 12) });
        outlined(p, kBrown);
        p.drawRect(QRectF(10, 15, 4, 6));
        break;
    }
    case Glyph::Connect:
        plug(p, true);
        break;
    case Glyph::Disconnect:
        plug(p, false);
        break;
    case Glyph::Print: {
        page(p, QRectF(7, 2.5, 10, 7));
        outlined(p, QColor(0xbd, 0xc3, 0xc7));
        p.drawRoundedRect(QRectF(2.5, 9, 19, 9), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(18.5, 11.5), 1, 1);
        // Drawn after the body, so this sheet lies in front of it, while the body hides the lower
        // edge of the sheet above.
        page(p, QRectF(7, 14, 10, 7.5));
        break;
    }
    case Glyph::SaveDocument: {
        outlined(p, kPaper);
        p.drawPolygon(QPolygonF { QPointF(4, 2.5), QPointF(14, 2.5), QPointF(19, 7.5),
                                  QPointF(19, 21.5), QPointF(4, 21.5) });
        p.drawPolyline(QPolygonF { QPointF(14, 2.5), QPointF(14, 7.5), QPointF(19, 7.5) });
        line(p, { 11.5, 9 }, { 11.5, 17 }, kBlue, 2.4);
        p.setPen(QPen(kBlue, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF { QPointF(8, 14), QPointF(11.5, 17.5), QPointF(15, 14) });
        break;
    }
    case Glyph::Send: {
        outlined(p, QColor(0xff, 0xf3, 0xc4));
        p.drawRect(QRectF(2.5, 5.5, 19, 13));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF { QPointF(2.5, 5.5), QPointF(12, 13), QPointF(21.5, 5.5) });
        break;
    }
    case Glyph::Cut: {
        line(p, { 9, 15 }, { 16, 3 }, kGrey.darker(130), 2.2);
        line(p, { 15, 15 }, { 8, 3 }, kGrey.darker(110), 2.2);
        outlined(p, Qt::NoBrush, 2);
        p.setPen(QPen(kRed, 2.2));
        p.drawEllipse(QPointF(7.5, 18), 3, 3);
        p.drawEllipse(QPointF(16.5, 18), 3, 3);
        break;
    }
    case Glyph::Copy:
        page(p, QRectF(3.5, 2.5, 11, 14));
        page(p, QRectF(9.5, 7.5, 11, 14));
        break;
    case Glyph::Paste: {
        outlined(p, kBrown);
        p.drawRoundedRect(QRectF(3.5, 4, 14, 17.5), 1.5, 1.5);
        outlined(p, kGrey);
        p.drawRoundedRect(QRectF(7, 2, 7, 4), 1, 1);
        page(p, QRectF(10.5, 9.5, 10, 12.5));
        break;
    }
    case Glyph::ProductSearch:
        box(p, QRectF(2, 2, 13, 13));
        magnifier(p, QPointF(14, 14), 4.5);
        break;
    case Glyph::SupplierSearch:
        building(p, QRectF(2.5, 2.5, 11, 16));
        magnifier(p, QPointF(14, 14), 4.5);
        break;
    case Glyph::SupplierInfo: {
        building(p, QRectF(4.5, 3.5, 15, 18));
        outlined(p, kBrown);
        p.drawRect(QRectF(10, 16.5, 4, 5));
        break;
    }
    case Glyph::Product:
        box(p, QRectF(3, 3, 18, 18));
        break;
    case Glyph::Presentation: {
        // The legs go first, so the board covers their upper ends at y = 16.
        line(p, { 12, 16 }, { 7, 22 }, kInk, 1.6);
        line(p, { 12, 16 }, { 17, 22 }, kInk, 1.6);
        outlined(p, kPaper);
        p.drawRect(QRectF(2.5, 3.5, 19, 12.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // The three bars differ in top and height but stand on one base: 10 + 4.5, 7 + 7.5 and 8.5
        // + 6 all give 14.5.
        p.drawRect(QRectF(6, 10, 3, 4.5));
        p.setBrush(kOrange);
        p.drawRect(QRectF(10.5, 7, 3, 7.5));
        p.setBrush(kGreen);
        p.drawRect(QRectF(15, 8.5, 3, 6));
        break;
    }
    case Glyph::Mocklane: {
        // The pencil is drawn lying along the x axis about the origin, from -9 to its tip at 11,
        // and turned so that the tip points up and right. The painter must be restored before the
        // line below it, which is in grid coordinates again.
        p.save();
        p.translate(12, 12);
        p.rotate(-45);
        outlined(p, kYellow);
        p.drawRect(QRectF(-6, -2.5, 13, 5));
        outlined(p, QColor(0xf5, 0xcb, 0xa7));
        p.drawPolygon(QPolygonF { QPointF(7, -2.5), QPointF(11, 0), QPointF(7, 2.5) });
        outlined(p, QColor(0xe8, 0x8a, 0x8a));
        p.drawRect(QRectF(-9, -2.5, 3, 5));
        p.restore();
        line(p, { 3, 21.5 }, { 12, 21.5 }, kBlue, 1.6);
        break;
    }
    case Glyph::AddressBook: {
        outlined(p, QColor(0x2d, 0x5d, 0x9f));
        p.drawRoundedRect(QRectF(5, 2.5, 15, 19), 1.5, 1.5);
        // The rings straddle the cover's left edge at x = 5, so they come after it.
        for (const qreal y : { 6.0, 12.0, 18.0 })
            line(p, { 3, y }, { 7, y }, kInk, 1.6);
        p.setPen(Qt::NoPen);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(13, 9.5), 2.6, 2.6);
        p.drawChord(QRectF(8.5, 13, 9, 8), 0, 180 * 16);
        break;
    }
    case Glyph::ProjectCenter: {
        outlined(p, kYellow.darker(110));
        p.drawPolygon(QPolygonF { QPointF(2.5, 5), QPointF(9, 5), QPointF(11, 7.5),
                                  QPointF(21.5, 7.5), QPointF(21.5, 19.5), QPointF(2.5, 19.5) });
        // The front of the folder goes over its back, with the upper edge shifted right so that it
        // looks open.
        outlined(p, kYellow);
        p.drawPolygon(QPolygonF { QPointF(2.5, 19.5), QPointF(5, 10.5), QPointF(23, 10.5),
                                  QPointF(21.5, 19.5) });
        break;
    }
    case Glyph::OrderTracking: {
        outlined(p, kBlue);
        p.drawRect(QRectF(1.5, 6.5, 13, 10));
        outlined(p, kRed);
        p.drawPolygon(QPolygonF { QPointF(14.5, 9.5), QPointF(19, 9.5), QPointF(22.5, 13),
                                  QPointF(22.5, 16.5), QPointF(14.5, 16.5) });
        outlined(p, kPaper);
        p.drawRect(QRectF(16, 10.5, 3, 2.5));
        outlined(p, kInk);
        // The wheels come last, as they overlap the lower edge of the truck at 16.5.
        p.drawEllipse(QPointF(6, 18), 2.3, 2.3);
        p.drawEllipse(QPointF(18, 18), 2.3, 2.3);
        break;
    }
    case Glyph::Messenger:
        bubble(p, kGreen);
        break;
    case Glyph::MessengerAway:
        bubble(p, kGrey);
        break;
    case Glyph::Help: {
        outlined(p, kBlue);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        // Pixels here are grid units, since the painter is scaled: the sign is 30 pixels high in a
        // 48 x 48 icon.
        font.setPixelSize(15);
        p.setFont(font);
        p.setPen(kPaper);
        p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Glyph::Online:
        lamp(p, kGreen);
        break;
    case Glyph::Offline:
        lamp(p, QColor(0xb0, 0xb0, 0xb0));
        break;
    case Glyph::AddGroup:
    case Glyph::RemoveGroup:
        // The person behind is drawn first, then the one in front, then the badge over both.
        person(p, 15, 2, kBlue.lighter(140));
        person(p, 9, 4, kBlue);
        badge(p, glyph == Glyph::AddGroup);
        break;
    case Glyph::AddPerson:
    case Glyph::RemovePerson:
        person(p, 10, 3, kBlue);
        badge(p, glyph == Glyph::AddPerson);
        break;
    case Glyph::Preferences: {
        // A gear: eight teeth round a wheel with a hole.
        outlined(p, kGrey);
        QPainterPath gear;
        for (int i = 0; i < 8; ++i) {
            QPainterPath tooth;
            // A tooth pointing up from the origin. Points are turned first and then moved to the
            // centre, so the teeth stand 45 degrees apart; their inner ends at 5.5 lie inside the
            // wheel's radius of 7, and simplifying fuses them with it.
            tooth.addRect(QRectF(-2, -10.5, 4, 5));
            gear.addPath(QTransform().translate(12, 12).rotate(45.0 * i).map(tooth));
        }
        gear.addEllipse(QPointF(12, 12), 7, 7);
        p.drawPath(gear.simplified());
        outlined(p, kPaper);
        p.drawEllipse(QPointF(12, 12), 2.8, 2.8);
        break;
    }
    }
}

// Holds no pixels, only which glyph to draw; each request is drawn anew at its own size instead of
// being stretched from a stored picture.
class DrawnIconEngine : public QIconEngine
{
public:
    explicit DrawnIconEngine(Glyph glyph)
        : m_glyph(glyph)
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Goes through pixmap(), so an icon painted directly looks the same as one fetched as a
        // pixmap, disabled look included.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    // The state is ignored: a checked button shows the same picture as an unchecked one.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it must be cleared before shapes are laid on it.
        image.fill(Qt::transparent);
        {
            // The painter lives only in this block, so it has finished with the image before the
            // image is converted or copied.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // Width and height scale separately, so a size that is not square stretches the
            // picture.
            p.scale(size.width() / 24.0, size.height() / 24.0);
            draw(p, m_glyph);
        }
        if (mode == QIcon::Disabled) {
            // Faded grey, as disabled tool buttons show.
            image = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    // Greys are pressed into 128..255 and the alpha is cut to two fifths: opaque
                    // white stays 255 with alpha 102, and a transparent pixel stays transparent.
                    // This needs the format without premultiplied alpha, where colour and alpha
                    // can be changed independently.
                    const int grey = 128 + qGray(row[x]) / 2;
                    row[x] = qRgba(grey, grey, grey, qAlpha(row[x]) * 2 / 5);
                }
            }
        }
        return QPixmap::fromImage(image);
    }

    // The copy belongs to the caller; the glyph is all there is to copy.
    QIconEngine *clone() const override { return new DrawnIconEngine(m_glyph); }
    QString key() const override { return QStringLiteral("DrawnIconEngine"); }

private:
    Glyph m_glyph;
};

} // namespace

QIcon ToolImages::icon(Glyph glyph)
{
    // None gives a null icon, which callers can tell by isNull(), rather than an engine that draws
    // nothing.
    if (glyph == Glyph::None)
        return {};
    // The QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(glyph));
}

QIcon ToolImages::icon(int index)
{
    return icon(glyphOf(index));
}

ToolImages::Glyph ToolImages::glyphOf(int index)
{
    // Only these indexes have a picture. The other glyphs, such as Print or Cut, can be had only
    // by their Glyph value, and an unlisted or negative index ends as an empty icon.
    switch (index) {
    case 18:
        return Glyph::Online;
    case 19:
        return Glyph::Offline;
    case 27:
        return Glyph::Home;
    case 30:
        return Glyph::AddressBook;
    case 31:
        return Glyph::ProjectCenter;
    case 39:
        return Glyph::OrderTracking;
    case 40:
        return Glyph::Messenger;
    case 41:
        return Glyph::MessengerAway;
    case 43:
        return Glyph::SupplierSearch;
    case 44:
        return Glyph::SupplierInfo;
    case 46:
        return Glyph::Product;
    default:
        return Glyph::None;
    }
}
