// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/busyindicator.h"

#include <QPainter>
#include <QTimer>

// Draws the ring and turns it with a timer that runs between the show and hide events, so a hidden
// indicator causes no wake-ups. Each tick moves m_step on by one, from 11 back to 0, and asks for
// a repaint, in which paintEvent works out each spoke's brightness from that step.
BusyIndicator::BusyIndicator(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % Spokes;
        update();
    });
}

void BusyIndicator::setInterval(int ms)
{
    m_timer->setInterval(ms);
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    const QColor colour = palette().color(QPalette::Highlight);
    for (int i = 0; i < Spokes; ++i) {
        // The bright spoke is the current step; those behind it fade.
        const int age = (m_step - i + Spokes) % Spokes;
        QColor c = colour;
        // Opacity falls evenly from 1.0 at age 0 to 0.2 at age 11; at step 2, spoke 0 has age 2
        // and gets about 0.85.
        c.setAlphaF(1.0 - 0.8 * age / (Spokes - 1));
        p.setPen(QPen(c, side / 12, Qt::SolidLine, Qt::RoundCap));
        p.save();
        p.rotate(360.0 * i / Spokes);
        p.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.42));
        p.restore();
    }
}

void BusyIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void BusyIndicator::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QWidget::hideEvent(event);
}
