// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/clientcardview.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The caption is the item's display text; the id and the lines ride beside it under these two
// roles, which setCards writes and card and the delegate read back.
constexpr int kIdRole = Qt::UserRole;
constexpr int kLinesRole = Qt::UserRole + 1;
constexpr int kCardWidth = 220;
constexpr int kPadding = 4;

QString shownLine(const QString &line)
{
    // Splits at the first mark only: "Bus:=555" has it at 3, so "Bus", ": " and the text from 5 on
    // give "Bus: 555". A line without the mark is shown unchanged.
    const qsizetype mark = line.indexOf(QStringLiteral(":="));
    return mark < 0 ? line : line.left(mark) + QStringLiteral(": ") + line.mid(mark + 2);
}

class CardDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The 1 is the caption's row. With a font 16 high and three lines the card is 4 * 16 + 3 *
        // 4 = 76 high; paint steps by the same font height, so change the two together.
        const int lines = 1 + int(index.data(kLinesRole).toStringList().size());
        return { kCardWidth, lines * option.fontMetrics.height() + 3 * kPadding };
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The view draws its items with one painter, so pen and font must be put back before the
        // next card.
        painter->save();
        const QRect card = option.rect.adjusted(1, 1, -1, -1);
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(card, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawRect(card);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        QFont bold = option.font;
        bold.setBold(true);
        const int h = option.fontMetrics.height();
        QRect line(card.left() + kPadding, card.top() + kPadding, card.width() - 2 * kPadding, h);
        painter->setFont(bold);
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, line.width()));
        painter->setFont(option.font);
        for (const QString &text : index.data(kLinesRole).toStringList()) {
            // Moved before drawing, so the first line lands under the caption.
            line.translate(0, h);
            painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                              option.fontMetrics.elidedText(shownLine(text), Qt::ElideRight,
                                                            line.width()));
        }
        painter->restore();
    }
};

} // namespace

ClientCardView::ClientCardView(QWidget *parent)
    : QListWidget(parent)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    // With the top-to-bottom flow, cards that no longer fit the height go on in a further column.
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Card heights vary with their line count, so the view must not take one item's size for all.
    setUniformItemSizes(false);
    setSpacing(2);
    // The view does not own its delegate; the parent passed here deletes it.
    setItemDelegate(new CardDelegate(this));
}

void ClientCardView::setCards(const QList<ClientCard> &cards)
{
    QList<ClientCard> sorted = cards;
    // Stable, so captions equal but for letter case keep the order they were given in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ClientCard &a, const ClientCard &b) {
        return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0;
    });
    setUpdatesEnabled(false);
    // Deletes the old items and with them the selection; rows taken before this call no longer
    // hold.
    clear();
    for (const ClientCard &c : sorted) {
        auto *item = new QListWidgetItem(c.caption);
        item->setData(kIdRole, c.clientId);
        item->setData(kLinesRole, c.lines);
        addItem(item);
    }
    setUpdatesEnabled(true);
}

ClientCard ClientCardView::card(int row) const
{
    // Null for a row out of range, so the -1 of selectedRow gives an empty card with client id 0.
    const QListWidgetItem *it = item(row);
    if (!it)
        return {};
    return { it->text(), it->data(kIdRole).toInt(), it->data(kLinesRole).toStringList() };
}

QList<ClientCard> ClientCardView::cards() const
{
    QList<ClientCard> all;
    for (int row = 0; row < count(); ++row)
        all << card(row);
    return all;
}

int ClientCardView::selectedRow() const
{
    const QList<QListWidgetItem *> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : row(chosen.first());
}
