// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/mediacardlist.h"

#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The hidden items of a card.
enum Role : int {
    DescriptionRole = Qt::UserRole,
    MediaIdRole,
    FileTypeRole,
    ThumbnailRole,
};

} // namespace

// Wires two paths: a click turns the item back into a MediaCard and emits it, and a decoded
// picture finds its card by the row it was queued with. The decoder's idle signal is passed on as
// thumbnailsRead.
MediaCardList::MediaCardList(QWidget *parent)
    : QWidget(parent)
    , m_view(new QListWidget(this))
{
    m_view->setViewMode(QListView::IconMode);
    // Cards fill a column top to bottom, then the next column to the right.
    m_view->setFlow(QListView::TopToBottom);
    m_view->setWrapping(true);
    m_view->setResizeMode(QListView::Adjust);
    // Icon mode lets the user drag items about by default; Static keeps the cards in their grid.
    m_view->setMovement(QListView::Static);
    m_view->setWordWrap(true);
    m_view->setIconSize(QSize(CardWidth, ThumbnailHeight));
    // Each cell is 176 by 148 pixels, which leaves 48 below the 100-pixel thumbnail for the
    // wrapped title.
    m_view->setGridSize(QSize(CardWidth + 16, ThumbnailHeight + 48));
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    connect(m_view, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { Q_EMIT cardClicked(cardOf(item)); });
    connect(&m_reader, &PictureDecodeQueue::decoded, this, [this](int row, const QImage &picture) {
        // item() gives null for a row the list does not have, and such a picture is dropped.
        if (QListWidgetItem *item = m_view->item(row))
            showThumbnail(item, picture);
    });
    connect(&m_reader, &PictureDecodeQueue::idle, this, &MediaCardList::thumbnailsRead);
}

QList<MediaCard> MediaCardList::cards() const
{
    QList<MediaCard> result;
    for (int i = 0; i < m_view->count(); ++i)
        result << cardOf(m_view->item(i));
    return result;
}

int MediaCardList::count() const
{
    return m_view->count();
}

void MediaCardList::clear()
{
    // Pictures still being read are tied to row numbers, so they are cancelled before the rows go;
    // otherwise a late one could land on a new card in the same row.
    m_reader.cancel();
    m_view->clear();
}

void MediaCardList::addCard(const QString &title, const QImage &thumbnail,
                            const QString &description, qint32 mediaId, const QString &fileType)
{
    auto *item = new QListWidgetItem(title);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    item->setToolTip(description);
    item->setData(DescriptionRole, description);
    item->setData(MediaIdRole, mediaId);
    item->setData(FileTypeRole, fileType);
    m_view->addItem(item);
    showThumbnail(item, thumbnail);
}

void MediaCardList::addCardReading(const QString &title, const QByteArray &thumbnail,
                                   const QString &description, qint32 mediaId,
                                   const QString &fileType)
{
    addCard(title, QImage(), description, mediaId, fileType);
    // addCard() has just appended the card, so its row is count() - 1. That row stays valid
    // because cards are only appended or cleared together.
    if (!thumbnail.isEmpty())
        m_reader.add(m_view->count() - 1, thumbnail, PictureReader::Thumbnail,
                     QSize(CardWidth, ThumbnailHeight));
}

void MediaCardList::showThumbnail(QListWidgetItem *item, const QImage &thumbnail)
{
    // The card then keeps its title alone, and cardOf() returns a null thumbnail for it.
    if (thumbnail.isNull())
        return;
    // The picture is fitted into 160 by 100: 400 by 200 becomes 160 by 80, and a small 50 by 50 is
    // enlarged to 100 by 100.
    const QImage shown = thumbnail.scaled(QSize(CardWidth, ThumbnailHeight), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation);
    // The scaled image is kept beside the icon so that cardOf() can hand it back.
    item->setData(ThumbnailRole, shown);
    item->setIcon(QIcon(QPixmap::fromImage(shown)));
}

void MediaCardList::scrollToFirst()
{
    m_view->horizontalScrollBar()->setValue(0);
    m_view->verticalScrollBar()->setValue(0);
}

MediaCard MediaCardList::cardOf(const QListWidgetItem *item) const
{
    return { item->text(), item->data(ThumbnailRole).value<QImage>(),
             item->data(DescriptionRole).toString(), item->data(MediaIdRole).toInt(),
             item->data(FileTypeRole).toString() };
}
