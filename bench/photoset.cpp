// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/photoset.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace {

// Draws synthetic product photos and keeps them as JPEG bytes in memory. Each one is a shaded mug
// with a text on a plain backdrop, roughened with noise so that it compresses more like a camera
// picture than a flat drawing would. The index alone sets the hue, the number in the text and the
// noise. The PhotoSet constructor renders and encodes them all up front, and averageBytes()
// reports their mean encoded size.
QImage ProductPhoto(int index)
{
    constexpr int w = PhotoSet::kWidth;
    constexpr int h = PhotoSet::kHeight;
    QImage image(w, h, QImage::Format_RGB32);
    // 37 and 360 share no factor, so the hues repeat only after 360 photos; index 10 gives 370 %
    // 360 = 10.
    const int hue = index * 37 % 360;
    QPainter painter(&image);
    QLinearGradient backdrop(0, 0, 0, h);
    backdrop.setColorAt(0, QColor(238, 238, 235));
    backdrop.setColorAt(1, QColor(196, 198, 202));
    painter.fillRect(image.rect(), backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(QRectF(380, 960, 840, 120));
    const QRectF body(450, 220, 700, 800);
    QLinearGradient shine(body.left(), 0, body.right(), 0);
    shine.setColorAt(0, QColor::fromHsv(hue, 200, 90));
    shine.setColorAt(0.35, QColor::fromHsv(hue, 140, 245));
    shine.setColorAt(0.5, QColor::fromHsv(hue, 60, 255));
    shine.setColorAt(1, QColor::fromHsv(hue, 220, 70));
    painter.setBrush(shine);
    painter.drawRoundedRect(body, 60, 60);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromHsv(hue, 200, 120), 60));
    // Qt counts arc angles in sixteenths of a degree: from -90 degrees, a span of 180 draws the
    // right half, the handle.
    painter.drawArc(QRectF(1050, 380, 330, 420), -90 * 16, 180 * 16);
    painter.setPen(QColor(250, 250, 250));
    QFont font;
    font.setPixelSize(70);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(450, 480, 700, 120), Qt::AlignCenter,
                     QStringLiteral("ACME %1").arg(index));
    font.setPixelSize(28);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRectF(470, 600, 660, 200), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("Promotional products since 1987: quality you can hold"));
    // Painting must be over before the pixels are changed directly below.
    painter.end();

    // Brushed streaks on the mug and a camera's grain everywhere (xorshift, fixed per photo).
    std::uint32_t seed = 2463534242u + std::uint32_t(index) * 2654435761u;
    for (int y = 0; y < h; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        int streak = 0;
        for (int x = 0; x < w; ++x) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            const bool onBody = body.contains(x, y);
            // The top three bits give 0 to 7, so a streak is -4 to 3 and lasts 8 pixels.
            if (x % 8 == 0)
                streak = int(seed >> 29) - 4;
            // On the mug the sum runs from -5 to 5, elsewhere it is 0 or 1.
            const int grain = onBody ? int((seed >> 8) & 3) - 1 + streak : int((seed >> 8) & 1);
            const QRgb c = row[x];
            // qRgb() keeps only the low 8 bits, so without the clamp a bright 256 would turn into
            // 0.
            row[x] = qRgb(std::clamp(qRed(c) + grain, 0, 255), std::clamp(qGreen(c) + grain, 0, 255),
                          std::clamp(qBlue(c) + grain, 0, 255));
        }
    }
    return image;
}

} // namespace

PhotoSet::PhotoSet(int distinct)
{
    // At least two photos are made even when fewer are asked for, so averageBytes() does not
    // divide by zero.
    for (int i = 0; i < std::max(distinct, 2); ++i) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ProductPhoto(i).save(&buffer, "JPG", 80);
        m_photos.append(bytes);
    }
}

qsizetype PhotoSet::averageBytes() const
{
    qsizetype total = 0;
    for (const QByteArray &photo : m_photos)
        total += photo.size();
    return total / m_photos.size();
}
