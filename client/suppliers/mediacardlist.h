// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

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
// with its thumbnail centred above its title. A click on a card reports the card.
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
    void clear();
    // Adds a card at the end. A thumbnail is scaled to ThumbnailHeight pixels high (narrower
    // when that would make it wider than a card), keeping its proportions.
    void addCard(const QString &title, const QImage &thumbnail, const QString &description,
                 qint32 mediaId, const QString &fileType);
    // Scrolls back to the first column.
    void scrollToFirst();

    // The list itself, for the window's layout and for tests.
    QListWidget *view() const { return m_view; }

Q_SIGNALS:
    void cardClicked(const MediaCard &card);

private:
    MediaCard cardOf(const QListWidgetItem *item) const;

    QListWidget *m_view;
};
