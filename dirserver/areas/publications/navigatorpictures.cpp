// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/publications/navigatorpictures.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace {

// Draws the navigator's four arrows at the first lookup, encodes each as PNG in memory and serves
// the same bytes from then on. png() keeps them in a function-local static hash, which C++
// initialises once.
enum class Direction { Left, Right };

// An arrow pointing left or right, with a bar at its point for the first and last page.
QByteArray Draw(Direction direction, bool bar)
{
    constexpr int s = NavigatorPictures::kSize;
    QImage image(s, s, QImage::Format_ARGB32);
    // A new QImage starts with undefined pixels, so the background has to be cleared.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1F, 0x3A, 0x68));
        const bool left = direction == Direction::Left;
        // At size 20 a left arrow has its tip at x 4 and its back at 16; a right arrow has them
        // swapped.
        const double tip = left ? 4 : s - 4;
        const double back = left ? s - 4 : 4;
        painter.drawPolygon(
            QPolygonF({ QPointF(tip, s / 2.0), QPointF(back, 4), QPointF(back, s - 4) }));
        // Two pixels wide just beyond the tip: x 2 to 4 on the left, 16 to 18 on the right.
        if (bar)
            painter.drawRect(QRectF(left ? 2 : s - 4, 4, 2, s - 8));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

std::optional<QByteArray> NavigatorPictures::png(const QByteArray &path)
{
    static const QHash<QByteArray, QByteArray> pictures = {
        { "/mgs/first.png", Draw(Direction::Left, true) },
        { "/mgs/prev.png", Draw(Direction::Left, false) },
        { "/mgs/next.png", Draw(Direction::Right, false) },
        { "/mgs/last.png", Draw(Direction::Right, true) },
    };
    const auto found = pictures.constFind(path);
    // An empty entry means that encoding failed, and is treated like an unknown path.
    if (found == pictures.cend() || found->isEmpty())
        return std::nullopt;
    return *found;
}
