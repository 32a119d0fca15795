// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/widgets/picturereader.h"

#include <QObject>
#include <QThreadPool>

// Reads many pictures off the interface thread (PictureReader, bounded and scaled), so a
// window that shows a page of them stays usable while they come in. Each result is handed
// back on the queue's thread, in no set order; cancel() and the queue's end drop what has not
// been handed back yet.
//
//   connect(&queue, &PictureDecodeQueue::decoded, this, [this](int row, const QImage &p) {...});
//   queue.add(row, bytes, PictureReader::Thumbnail, iconSize);
class PictureDecodeQueue : public QObject
{
    Q_OBJECT
public:
    explicit PictureDecodeQueue(QObject *parent = nullptr);
    ~PictureDecodeQueue() override;

    void add(int key, const QByteArray &data, PictureBounds bounds, const QSize &shown,
             const QByteArray &format = {});
    void cancel();
    // No picture waiting to be handed back.
    bool isIdle() const { return m_waiting == 0; }

Q_SIGNALS:
    // The picture added under key; null when it was refused or does not decode.
    void decoded(int key, const QImage &picture);
    // The last picture waiting has been handed back.
    void idle();

private:
    void deliver(int generation, int key, const QImage &picture);

    QThreadPool m_pool;
    int m_generation = 0;
    int m_waiting = 0;
};
