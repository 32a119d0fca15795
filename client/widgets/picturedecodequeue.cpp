// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/picturedecodequeue.h"

#include <QMetaObject>

PictureDecodeQueue::PictureDecodeQueue(QObject *parent)
    : QObject(parent)
{
    // Two readers leave the other cores to the rest of the program.
    m_pool.setMaxThreadCount(2);
}

PictureDecodeQueue::~PictureDecodeQueue()
{
    // No reader may hand a result to a queue that is gone.
    m_pool.clear();
    m_pool.waitForDone();
}

void PictureDecodeQueue::add(int key, const QByteArray &data, PictureBounds bounds,
                             const QSize &shown, const QByteArray &format)
{
    ++m_waiting;
    const int generation = m_generation;
    m_pool.start([this, generation, key, data, bounds, shown, format] {
        const QImage picture = ReadPicture(data, bounds, shown, format);
        QMetaObject::invokeMethod(
            this, [this, generation, key, picture] { deliver(generation, key, picture); },
            Qt::QueuedConnection);
    });
}

void PictureDecodeQueue::cancel()
{
    m_pool.clear();
    ++m_generation;
    m_waiting = 0;
}

void PictureDecodeQueue::deliver(int generation, int key, const QImage &picture)
{
    if (generation != m_generation)
        return;
    Q_EMIT decoded(key, picture);
    if (--m_waiting == 0)
        Q_EMIT idle();
}
