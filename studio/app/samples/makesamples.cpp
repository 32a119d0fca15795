// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Draws the demo's sample pictures beside this file: a product photo (a white mug on a studio
// backdrop, with a blank face for a logo) and a logo on white. The pictures are committed; this
// program is run by hand only when they are to change:
//
//   c++ -std=c++20 -fPIC makesamples.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/makesamples
//   QT_QPA_PLATFORM=offscreen /tmp/makesamples studio/app/samples
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

namespace {

// Film grain, so the photo compresses and scales like a real one rather than like flat fills.
void AddGrain(QImage &image, int amplitude)
{
    QRandomGenerator noise(25);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(noise.bounded(2 * amplitude + 1)) - amplitude;
            const QRgb c = row[x];
            row[x] = qRgb(qBound(0, qRed(c) + grain, 255), qBound(0, qGreen(c) + grain, 255),
                          qBound(0, qBlue(c) + grain, 255));
        }
    }
}

QImage Mug()
{
    QImage image(1000, 800, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Backdrop: a wall fading into the table top.
    QLinearGradient wall(0, 0, 0, 560);
    wall.setColorAt(0, QColor(205, 212, 220));
    wall.setColorAt(1, QColor(236, 238, 240));
    p.fillRect(0, 0, 1000, 560, wall);
    QLinearGradient table(0, 560, 0, 800);
    table.setColorAt(0, QColor(196, 170, 140));
    table.setColorAt(1, QColor(150, 118, 88));
    p.fillRect(0, 560, 1000, 240, table);
    // Wood grain on the table.
    p.setPen(QPen(QColor(120, 90, 62, 60), 2));
    QRandomGenerator rng(3);
    for (int i = 0; i < 40; ++i) {
        const double y = 565 + i * 6 + rng.bounded(4.0);
        QPainterPath grain;
        grain.moveTo(0, y);
        for (int x = 0; x <= 1000; x += 100)
            grain.lineTo(x, y + 3 * std::sin(x / 90.0 + i));
        p.drawPath(grain);
    }

    // The mug's shadow on the table.
    QRadialGradient shadow(QPointF(0, 0), 300);
    shadow.setColorAt(0, QColor(40, 28, 18, 150));
    shadow.setColorAt(1, QColor(40, 28, 18, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.save();
    p.translate(520, 624);
    p.scale(1.0, 0.22);
    p.drawEllipse(QPointF(0, 0), 300, 300);
    p.restore();

    const QRectF body(310, 190, 360, 440);
    // The handle, behind the body's right edge.
    QPainterPath handle;
    handle.addEllipse(QRectF(600, 280, 190, 240));
    QPainterPath hole;
    hole.addEllipse(QRectF(632, 322, 120, 158));
    handle = handle.subtracted(hole);
    QLinearGradient handleShade(600, 0, 790, 0);
    handleShade.setColorAt(0, QColor(215, 215, 218));
    handleShade.setColorAt(0.5, QColor(250, 250, 252));
    handleShade.setColorAt(1, QColor(170, 172, 178));
    p.setBrush(handleShade);
    p.drawPath(handle);

    // The body: a cylinder, lit from the left.
    QLinearGradient shade(body.left(), 0, body.right(), 0);
    shade.setColorAt(0, QColor(188, 190, 196));
    shade.setColorAt(0.18, QColor(248, 248, 250));
    shade.setColorAt(0.3, QColor(255, 255, 255));
    shade.setColorAt(0.75, QColor(228, 229, 233));
    shade.setColorAt(1, QColor(160, 162, 170));
    QPainterPath cylinder;
    cylinder.moveTo(body.left(), body.top());
    cylinder.lineTo(body.left(), body.bottom() - 18);
    cylinder.quadTo(body.center().x(), body.bottom() + 22, body.right(), body.bottom() - 18);
    cylinder.lineTo(body.right(), body.top());
    cylinder.closeSubpath();
    p.setBrush(shade);
    p.drawPath(cylinder);

    // The rim and the dark inside.
    const QRectF rim(body.left(), body.top() - 34, body.width(), 68);
    p.setBrush(QColor(242, 242, 245));
    p.drawEllipse(rim);
    QLinearGradient inside(0, rim.top(), 0, rim.bottom());
    inside.setColorAt(0, QColor(120, 122, 130));
    inside.setColorAt(1, QColor(196, 198, 204));
    p.setBrush(inside);
    p.drawEllipse(rim.adjusted(10, 7, -10, -7));

    // A soft highlight down the lit side.
    QLinearGradient gloss(body.left() + 50, 0, body.left() + 110, 0);
    gloss.setColorAt(0, QColor(255, 255, 255, 0));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 150));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawRect(QRectF(body.left() + 50, body.top() + 30, 60, body.height() - 70));
    p.end();

    AddGrain(image, 3);
    return image;
}

QImage Logo()
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(150, 118);

    // A rising sun over two hills.
    p.setPen(QPen(QColor(238, 150, 30), 8, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 9; ++i) {
        const double a = M_PI * (i + 0.5) / 9;
        p.drawLine(centre + QPointF(-std::cos(a) * 74, -std::sin(a) * 74),
                   centre + QPointF(-std::cos(a) * 100, -std::sin(a) * 100));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 176, 40));
    p.drawPie(QRectF(centre.x() - 60, centre.y() - 60, 120, 120), 0, 180 * 16);
    QPainterPath hills;
    hills.moveTo(40, 190);
    hills.cubicTo(90, 110, 150, 150, 175, 160);
    hills.cubicTo(205, 120, 250, 130, 260, 190);
    hills.closeSubpath();
    p.setBrush(QColor(32, 110, 90));
    p.drawPath(hills);

    QFont name(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(name);
    p.setPen(QColor(32, 60, 90));
    p.drawText(QRectF(0, 196, 300, 50), Qt::AlignCenter, QStringLiteral("SUNRIDGE"));
    QFont tagline(QStringLiteral("DejaVu Sans"), 12);
    tagline.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(tagline);
    p.setPen(QColor(90, 100, 110));
    p.drawText(QRectF(0, 242, 300, 30), Qt::AlignCenter, QStringLiteral("COFFEE ROASTERS"));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool saved = Mug().save(folder + QStringLiteral("/sample-mug.jpg"), "JPEG", 90)
        && Logo().save(folder + QStringLiteral("/sample-logo.png"), "PNG");
    if (!saved)
        std::fprintf(stderr, "makesamples: could not write into %s\n", qPrintable(folder));
    return saved ? 0 : 1;
}
