// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/eyedropperimage.h"

#include <QPainter>

namespace studio {

// Draws the dropper from a pale tube, a dark rounded bulb and a short tip line, either on a
// caller's painter, whose state is restored afterwards, or into a new pixmap.
void PaintEyeDropper(QPainter &painter)
{
    const QColor ink(40, 40, 48);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.2));
    // Moving to the middle of the 16 x 16 box before turning makes the shape tilt about its
    // centre.
    painter.translate(8, 8);
    painter.rotate(45);
    painter.setBrush(QColor(210, 225, 240));
    painter.drawRect(QRectF(-1.5, -2, 3, 8));
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(-2.5, -7, 5, 5), 1.5, 1.5);
    painter.drawLine(QPointF(0, 6), QPointF(0, 8));
    painter.restore();
}

QPixmap EyeDropperImage()
{
    QPixmap image(16, 16);
    // A new QPixmap has undefined contents, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintEyeDropper(painter);
    return image;
}

} // namespace studio
