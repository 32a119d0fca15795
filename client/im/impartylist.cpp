// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/impartylist.h"

#include "client/im/imsession.h"
#include "client/im/imtranscript.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Item data beside the visible text: the login id identifies the row, the colour is read back by
// the delegate.
constexpr int LoginRole = Qt::UserRole;
constexpr int ColourRole = Qt::UserRole + 1;

// Each entry in its party's colour, as plain text one pixel in from the corner.
class PartyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The base class's paint is not called, so the selection background has to be drawn here.
        // The text keeps the party's colour on a selected row too.
        const bool selected = option.state & QStyle::State_Selected;
        // The view paints its other rows with the same painter, so pen and font are put back by
        // the restore below.
        painter->save();
        painter->fillRect(option.rect,
                          selected ? option.palette.highlight() : option.palette.base());
        const int colour = index.data(ColourRole).toInt();
        painter->setPen(WindowsColour(colour));
        painter->setFont(option.font);
        // Only the left and top edges move: a 100 by 16 row at (0, 20) gives a 99 by 15 text area
        // at (1, 21).
        const QRect text = option.rect.adjusted(1, 1, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

} // namespace

IMPartyList::IMPartyList(QWidget *parent)
    : QListWidget(parent)
{
    // The view does not take ownership of a delegate; the parent does.
    setItemDelegate(new PartyDelegate(this));
    setToolTip(QStringLiteral("Click for details"));
}

void IMPartyList::addParty(const QByteArray &loginId, const QString &displayName, int colour)
{
    // Passing the list as parent appends the item. Nothing checks for duplicates, so adding a
    // login id twice gives two rows.
    auto *item = new QListWidgetItem(displayName, this);
    item->setData(LoginRole, loginId);
    item->setData(ColourRole, colour);
}

int IMPartyList::removeParty(const QByteArray &loginId)
{
    for (int row = 0; row < count(); ++row) {
        if (IMSession::SameLogin(loginAt(row), loginId)) {
            // takeItem hands the item over to the caller, so it must be deleted. Returning at once
            // also avoids going on with shifted row numbers.
            delete takeItem(row);
            return row;
        }
    }
    return -1;
}

QByteArray IMPartyList::loginAt(int row) const
{
    // item() is null for a row outside the list, which gives an empty id here.
    const QListWidgetItem *entry = item(row);
    return entry ? entry->data(LoginRole).toByteArray() : QByteArray();
}

int IMPartyList::colourAt(int row) const
{
    const QListWidgetItem *entry = item(row);
    // The 0 for a missing row is also the value of black, so it does not prove that the row is
    // absent.
    return entry ? entry->data(ColourRole).toInt() : 0;
}

QString IMPartyList::textAt(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry ? entry->text() : QString();
}
