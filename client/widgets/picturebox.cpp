// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/picturebox.h"

#include <QMouseEvent>
#include <QPainter>

// Draws one image and reports clicks on it. setBitmap keeps the image and asks for a new layout
// and a repaint; paintEvent then draws it into the rectangle pictureRect works out from the
// control's current size.
PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{ }

void PictureBox::setBitmap(const QImage &bitmap)
{
    m_bitmap = bitmap;
    updateGeometry();
    update();
}

void PictureBox::clear()
{
    setBitmap(QImage());
}

void PictureBox::setProportional(bool on)
{
    m_proportional = on;
    update();
}

QRect PictureBox::pictureRect() const
{
    if (!m_proportional || m_bitmap.isNull())
        return rect();
    // A 400 x 200 picture in a 100 x 100 control becomes 100 x 50, placed at 0, 25.
    const QSize fitted = m_bitmap.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QSize PictureBox::sizeHint() const
{
    return m_bitmap.isNull() ? QSize(0, 0) : m_bitmap.size();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_bitmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_bitmap);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left one is held also ends the pending click.
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    // Emitted last, once the press is reset and the base class has had the event, so a slot finds
    // the control at rest.
    if (click)
        Q_EMIT clicked();
}
