// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/widgets/picturedecodequeue.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class QListWidget;
class QListWidgetItem;

// One media resource of a supplier as its card shows it: the title as the caption, the
// thumbnail (null: none), and what the click handler needs to fetch and open the file.
struct MediaCard
{
    QString title;
    QImage thumbnail; // as shown: at most ThumbnailHeight high, in proportion
    QString description;
    qint32 mediaId = 0;
    QString fileType;
};

// The cards of the Media Resources tab: one card per resource, in columns from the left, each
// with its thumbnail centred above its title. A click on a card reports the card. Thumbnails
// that come as data are read off the interface thread (a supplier may have hundreds), and
// each card shows its picture when it is in.
class MediaCardList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ThumbnailHeight = 100;
    static constexpr int CardWidth = 160;

    explicit MediaCardList(QWidget *parent = nullptr);

    // The cards in the order they were added.
    QList<MediaCard> cards() const;
    int count() const;
    // Removes the cards, and drops the thumbnails still being read.
    void clear();
    // Adds a card at the end. A thumbnail is scaled to ThumbnailHeight pixels high (narrower
    // when that would make it wider than a card), keeping its proportions.
    void addCard(const QString &title, const QImage &thumbnail, const QString &description,
                 qint32 mediaId, const QString &fileType);
    // Adds a card whose thumbnail is read from data (any picture format; empty: none) within
    // PictureReader::Thumbnail, at the size the card shows; the card shows it once it is read.
    void addCardReading(const QString &title, const QByteArray &thumbnail,
                        const QString &description, qint32 mediaId, const QString &fileType);
    // Some thumbnail is still being read.
    bool readingThumbnails() const { return !m_reader.isIdle(); }
    // Scrolls back to the first column.
    void scrollToFirst();

    // The list itself, for the window's layout and for tests.
    QListWidget *view() const { return m_view; }

Q_SIGNALS:
    void cardClicked(const MediaCard &card);
    // The last thumbnail being read is in (or refused).
    void thumbnailsRead();

private:
    MediaCard cardOf(const QListWidgetItem *item) const;
    void showThumbnail(QListWidgetItem *item, const QImage &thumbnail);

    QListWidget *m_view;
    PictureDecodeQueue m_reader;
};
