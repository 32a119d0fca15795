// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/sampledata/picturepainter.h"

#include "dirserver/sampledata/pixelfont.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Paints product pictures, banners and logos on white images and encodes them as files. Each
// painter seeds a random generator from its row's seed or id and takes its colours from there, so
// the number and order of draws are part of the result: an added draw changes what follows it.
// Products are laid out in a 100-unit box and scaled, while banners and logos use pixels. Text
// comes last, with smoothing switched off.
enum class Shape { Mug, Pen, Shirt, Bag, Cap, Bottle, Ball, Block };

Shape shapeOf(const QString &category)
{
    struct Entry
    {
        const char *category;
        Shape shape;
    };
    static const Entry kShapes[] = {
        { "Mugs", Shape::Mug },          { "Pens", Shape::Pen },
        { "T-Shirts", Shape::Shirt },    { "Tote Bags", Shape::Bag },
        { "Caps", Shape::Cap },          { "Water Bottles", Shape::Bottle },
        { "Stress Balls", Shape::Ball }, { "Golf Balls", Shape::Ball },
    };
    // The match is exact, including case; a category not in the table becomes a Block.
    for (const Entry &entry : kShapes) {
        if (category == QLatin1String(entry.category))
            return entry.shape;
    }
    return Shape::Block;
}

// The product in a 100 × 100 box; the imprint area is returned in imprint.
QPainterPath outline(Shape shape, QRectF &imprint)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill); // overlapping parts add up, never cancel
    switch (shape) {
    case Shape::Mug: {
        path.addRoundedRect(QRectF(22, 22, 44, 56), 4, 4);
        QPainterPath handle;
        // The handle is a ring 6 units thick. Its left side lies behind the body, which reaches x
        // = 66, so uniting the two leaves just the right part showing.
        handle.addEllipse(QRectF(56, 34, 26, 30));
        QPainterPath hole;
        hole.addEllipse(QRectF(62, 40, 14, 18));
        path = path.united(handle.subtracted(hole));
        imprint = QRectF(28, 34, 32, 30);
        break;
    }
    case Shape::Pen:
        path.addRoundedRect(QRectF(12, 44, 70, 12), 5, 5);
        path.addPolygon(QPolygonF({ QPointF(82, 45), QPointF(94, 50), QPointF(82, 55) }));
        path.addRect(QRectF(20, 40, 26, 4));
        imprint = QRectF(40, 45, 34, 10);
        break;
    case Shape::Shirt:
        // Mirrored about x = 50, so move a point together with its twin, such as (88, 30) with
        // (12, 30).
        path.addPolygon(QPolygonF(
            { QPointF(36, 16), QPointF(44, 20), QPointF(56, 20), QPointF(64, 16), QPointF(88, 30),
              QPointF(80, 42), QPointF(70, 36), QPointF(70, 84), QPointF(30, 84), QPointF(30, 36),
              QPointF(20, 42), QPointF(12, 30), QPointF(36, 16) }));
        imprint = QRectF(36, 30, 28, 24);
        break;
    case Shape::Bag: {
        path.addPolygon(QPolygonF({ QPointF(24, 36), QPointF(76, 36), QPointF(82, 84),
                                    QPointF(18, 84), QPointF(24, 36) }));
        QPainterPath handle;
        // The band is 4 units wide at the sides and 3 at the top; below y = 36 it disappears into
        // the bag.
        handle.addEllipse(QRectF(36, 18, 28, 30));
        QPainterPath hole;
        hole.addEllipse(QRectF(40, 22, 20, 24));
        path = path.united(handle.subtracted(hole));
        imprint = QRectF(32, 46, 36, 28);
        break;
    }
    case Shape::Cap:
        path.moveTo(22, 62);
        // The negative sweep runs clockwise from (22, 62) over the crown at y = 26 to (78, 62).
        // The next line goes on to x = 92 and makes the brim.
        path.arcTo(QRectF(22, 26, 56, 72), 180, -180);
        path.lineTo(92, 62);
        path.lineTo(92, 70);
        path.lineTo(22, 70);
        path.closeSubpath();
        imprint = QRectF(36, 38, 28, 18);
        break;
    case Shape::Bottle:
        // The three parts overlap slightly, the neck reaching 2 units into the body and the top 1
        // unit over the neck, so they join without a gap.
        path.addRoundedRect(QRectF(34, 30, 32, 56), 8, 8);
        path.addRect(QRectF(42, 20, 16, 12));
        path.addRoundedRect(QRectF(40, 12, 20, 9), 2, 2);
        imprint = QRectF(38, 44, 24, 30);
        break;
    case Shape::Ball:
        path.addEllipse(QRectF(22, 20, 56, 56));
        imprint = QRectF(34, 36, 32, 24);
        break;
    case Shape::Block:
        path.addRoundedRect(QRectF(20, 24, 60, 54), 6, 6);
        imprint = QRectF(30, 36, 40, 30);
        break;
    }
    // Merges overlapping parts into one contour; otherwise the pen would also draw the edges
    // inside the product.
    return path.simplified();
}

QColor colourFrom(QRandomGenerator &rng)
{
    // Three separate statements fix the order of the draws, which function arguments would leave
    // to the compiler. Saturation is 110 to 229 and value 150 to 239, so the colour is never grey
    // or very dark.
    const int hue = int(rng.bounded(360));
    const int saturation = 110 + int(rng.bounded(120));
    const int value = 150 + int(rng.bounded(90));
    return QColor::fromHsv(hue, saturation, value);
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels.
    image.fill(Qt::white);
    return image;
}

} // namespace

QImage PicturePainter::product(quint32 seed, const QString &category, const QString &itemNumber,
                               Variant variant, int size)
{
    QImage image = canvas(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are in the 100-unit box: with size 200 one unit is two pixels.
    painter.scale(size / 100.0, size / 100.0);

    QRandomGenerator rng(seed);
    const QColor body = colourFrom(rng);
    // The opposite hue, darker than any body colour: hue 300 gives 480 % 360 = 120.
    const QColor ink = QColor::fromHsv((body.hsvHue() + 180) % 360, 200, 120);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(225, 225, 225));
    // Painted first, so that the product covers the part it stands on.
    painter.drawEllipse(QRectF(20, 78, 64, 8)); // shadow

    QRectF imprint;
    // outline() also sets imprint, which the decoration below needs.
    const QPainterPath path = outline(shapeOf(category), imprint);
    painter.setBrush(body);
    painter.setPen(QPen(body.darker(150), 1.2));
    painter.drawPath(path);

    // Draws nothing from rng, so both variants of a product share shape and colours.
    if (variant == Variant::Decorated) {
        // A sample imprint: a ring with a star in the second colour.
        const QPointF centre = imprint.center();
        // Leaves a margin of 1 unit: the mug's 32 × 30 area gives 15 - 1 = 14. The ring's middle
        // is at 0.9 of that and its pen a fifth wide, so its outer edge is exactly at 14.
        const qreal radius = std::min(imprint.width(), imprint.height()) / 2 - 1;
        painter.setPen(QPen(ink, radius / 5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius * 0.9, radius * 0.9);
        QPolygonF star;
        // Ten corners, 36 degrees apart, alternate between tips at 0.65 and notches at 0.3 of the
        // radius. The quarter turn subtracted puts the first tip at the top, and the tips stay
        // inside the ring, whose inner edge is at 0.8.
        for (int n = 0; n < 10; ++n) {
            const qreal r = (n % 2 ? 0.3 : 0.65) * radius;
            const qreal angle = std::numbers::pi / 5 * n - std::numbers::pi / 2;
            star.append(centre + QPointF(r * std::cos(angle), r * std::sin(angle)));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPolygon(star);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The box is still in the 100-unit space, just below the shadow, which ends at y = 86.
    PixelFont::draw(painter, QRectF(8, 88, 84, 9), itemNumber, QColor(60, 60, 60));
    return image;
}

QImage PicturePainter::advertisement(int adId, const QString &advertiser)
{
    QImage image = canvas(kAdWidth, kAdHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(static_cast<quint32>(adId));
    const QColor from = colourFrom(rng);
    const QColor to = colourFrom(rng);
    QLinearGradient gradient(0, 0, kAdWidth, kAdHeight);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to.darker(130));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 50));
    for (int n = 0; n < 4; ++n) {
        // Radii run from 20 to 59, so circles may cross the border and are cut off there. Being
        // translucent, they grow lighter where they overlap.
        const qreal radius = 20 + rng.bounded(40);
        const QPointF centre(rng.bounded(kAdWidth), rng.bounded(kAdHeight));
        painter.drawEllipse(centre, radius, radius);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The advertiser's name without its "Inc." on the first line, the ad's number below.
    const QString name = advertiser.section(u' ', 0, -2);
    // The last word is dropped whatever it is: "One Two Inc." becomes "One Two". A single word
    // would leave nothing, so the full name is used then.
    PixelFont::draw(painter, QRectF(10, 22, kAdWidth - 20, 36), name.isEmpty() ? advertiser : name,
                    Qt::white);
    PixelFont::draw(painter, QRectF(10, 76, kAdWidth - 20, 18), QStringLiteral("AD %1").arg(adId),
                    QColor(255, 255, 255, 220));
    return image;
}

QImage PicturePainter::logo(int pictureId, const QString &companyName)
{
    QImage image = canvas(kLogoWidth, kLogoHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(static_cast<quint32>(pictureId));
    const QColor colour = colourFrom(rng);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(8, 12, 56, 56));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QStringList words = companyName.split(u' ', Qt::SkipEmptyParts);
    QString initials;
    // first() must not be asked for more words than there are, hence the minimum. Empty parts were
    // skipped, so each word has a first character; an empty name gives no initials.
    for (const QString &word : words.first(qMin<qsizetype>(2, words.size())))
        initials.append(word.at(0));
    PixelFont::draw(painter, QRectF(16, 28, 40, 24), initials, Qt::white);
    PixelFont::draw(painter, QRectF(70, 30, 84, 20), words.value(0), colour.darker(160));
    return image;
}

QByteArray PicturePainter::encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Matters for JPG, where it trades size against detail.
    writer.setQuality(kJpegQuality);
    // Partly written bytes are thrown away, so a failure is seen as an empty result.
    if (!writer.write(image))
        return {};
    return bytes;
}
