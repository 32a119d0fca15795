// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productslideshow.h"

#include "client/detail/productdetailsteps.h"

#include <QPointer>
#include <QTimer>

ProductSlideShow::ProductSlideShow(int intervalMs, Host host, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, &ProductSlideShow::tick);
}

bool ProductSlideShow::start(int direction)
{
    // Connecting pumps events: the window, and the show with it, may be gone afterwards.
    const QPointer<ProductSlideShow> self(this);
    if (!m_host.ensureConnected() || !self)
        return false;
    m_direction = direction;
    m_timer->start();
    Q_EMIT started();
    return true;
}

void ProductSlideShow::stop()
{
    m_timer->stop();
    Q_EMIT stopped();
}

void ProductSlideShow::tick()
{
    // The show waits for the product it asked for.
    if (m_host.busy())
        return;
    if (!m_host.connected()) {
        stop();
        return;
    }
    const int direction = m_direction > 0 ? 1 : -1;
    if (m_host.canStep(direction)) {
        m_host.step(direction);
        return;
    }
    stop();
    Q_EMIT endReached(direction);
}

void ProductSlideShow::setRate(int position)
{
    m_timer->setInterval(SlideIntervalMs(position));
}

bool ProductSlideShow::isRunning() const
{
    return m_timer->isActive();
}

int ProductSlideShow::interval() const
{
    return m_timer->interval();
}
