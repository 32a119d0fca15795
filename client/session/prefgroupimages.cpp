// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/prefgroupimages.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace {

// Paints the small numbered squares for the preference groups, each with a colour picked by index
// from this table. The table has exactly GroupCount entries, which is why the bounds check in
// pixmap is enough to protect the lookup.
const QColor kGroupColours[PrefGroupImages::GroupCount] = {
    QColor(0x27, 0xae, 0x60), // green
    QColor(0x2f, 0x80, 0xed), // blue
    QColor(0xf2, 0x99, 0x4a), // orange
    QColor(0x8e, 0x44, 0xad), // purple
    QColor(0xc0, 0x39, 0x2b), // red
};

} // namespace

QPixmap PrefGroupImages::pixmap(int index, int size)
{
    if (index < 0 || index >= GroupCount || size <= 0)
        return {};
    QPixmap picture(size, size);
    // A new QPixmap has undefined contents, so without this fill the corners outside the rounded
    // square would show garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kGroupColours[index].darker(140), qMax(1.0, size / 16.0)));
    painter.setBrush(kGroupColours[index]);
    const qreal inset = size / 16.0;
    // At size 16 the inset and the pen are both 1, giving a 14 by 14 square with corner radius
    // 3.2.
    painter.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), size / 5.0,
                            size / 5.0);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qMax(1, size * 3 / 4));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString::number(index + 1));
    return picture;
}
