// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectcenterviews.h"

#include "client/base/texthelpers.h"
#include "client/projectcenter/projectfoldertree.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

QByteArray keysOf(const QList<QTreeWidgetItem *> &items)
{
    QByteArray keys;
    // A comma follows each key, the last one too: keys 12 and 7 become "12,7,". An empty list
    // gives empty bytes.
    for (const QTreeWidgetItem *item : items)
        keys += QByteArray::number(item->data(0, ProjectRole::Id).toInt()) + ',';
    return keys;
}

} // namespace

ProjectFolderItem::ProjectFolderItem(const QString &text, qint32 id)
    : QTreeWidgetItem(QStringList { text })
{
    setData(0, ProjectRole::Id, id);
    setData(0, ProjectRole::Name, text);
}

qint32 ProjectFolderItem::id() const
{
    return data(0, ProjectRole::Id).toInt();
}

bool ProjectFolderItem::operator<(const QTreeWidgetItem &other) const
{
    // The level is worked out once and used for both sides, which holds because a tree sorts a
    // node only against its siblings, and these have the same depth.
    const int level = FolderLevel(this);
    return CompareFolderOrder({ level, text(0), id() },
                              { level, other.text(0), other.data(0, ProjectRole::Id).toInt() })
        < 0;
}

bool ProjectListItem::operator<(const QTreeWidgetItem &other) const
{
    // A row that is not in a list has no tree widget; it is then compared by the text of column 0.
    const QTreeWidget *list = treeWidget();
    const int column = list ? list->sortColumn() : 0;
    // The test for a column above 0 keeps a list with a single column on the text comparison,
    // since there column 0 would also be the last one. With four columns, only column 3 compares
    // as date-times.
    if (list && column > 0 && column == list->columnCount() - 1)
        return CompareAsDateTimes(text(column), other.text(column)) < 0;
    return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
}

int FolderLevel(const QTreeWidgetItem *item)
{
    int level = 0;
    // Counts the steps up to the top: a top node gives 0, its child 1, a grandchild 2. A null item
    // also gives 0, the same as a top node.
    for (const QTreeWidgetItem *up = item ? item->parent() : nullptr; up; up = up->parent())
        ++level;
    return level;
}

FolderPlace FolderPlaceOf(const QTreeWidgetItem *item)
{
    if (!item)
        return {};
    return { FolderLevel(item), item->text(0), item->data(0, ProjectRole::Id).toInt() };
}

QIcon FolderPictureIcon(FolderPicture picture)
{
    const QStyle *style = QApplication::style();
    switch (picture) {
    case FolderPicture::Search:
        return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case FolderPicture::RecycleBin:
        return style->standardIcon(QStyle::SP_TrashIcon);
    case FolderPicture::Folder:
        // Plain folders leave the switch for the shared return below, which also serves a value
        // that matches no case.
        break;
    }
    return style->standardIcon(QStyle::SP_DirIcon);
}

QIcon LockedItemIcon()
{
    QPixmap lock(16, 16);
    lock.fill(Qt::transparent);
    QPainter p(&lock);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2c, 0x3e, 0x50), 1.5));
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree, so 180 * 16 draws the upper half of the
    // ellipse. Its ends lie at half the rectangle's height, y = 1.5 + 4 = 5.5, at x = 4.5 and
    // 11.5, which is where the two straight lines start.
    p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 8));
    p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 8));
    p.setBrush(QColor(0xf2, 0xc9, 0x4c));
    // Drawn last so that the filled body, whose top edge is at 7.5, covers the ends of the lines
    // that reach down to 8.
    p.drawRect(QRectF(2.5, 7.5, 11, 7));
    return QIcon(lock);
}

ProjectFolderView::ProjectFolderView(QWidget *parent)
    : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

QStringList ProjectFolderView::mimeTypes() const
{
    return { QLatin1String(ProjectFolderDragFormat) };
}

QMimeData *ProjectFolderView::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(ProjectFolderDragFormat), keysOf(items));
    return data;
}

Qt::DropActions ProjectFolderView::supportedDropActions() const
{
    // Copy: the drag's source never removes what it dragged; the window moves it on the server
    // and loads the tree again.
    return Qt::CopyAction;
}

// Both formats are tied to the drag's source widget and not just to the format name, because
// another Project Center window offers the same names. Folders must come from this very tree and
// items from the partner list, so item drags are refused until setPartner has been called.
bool ProjectFolderView::accepts(const QDropEvent *event) const
{
    const QMimeData *data = event->mimeData();
    if (!data)
        return false;
    if (data->hasFormat(QLatin1String(ProjectFolderDragFormat)))
        return event->source() == this;
    return data->hasFormat(QLatin1String(ProjectItemsDragFormat)) && m_partner
        && event->source() == m_partner;
}

void ProjectFolderView::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the source and format are checked on entry. The pointer may enter over empty space and
    // reach a node later, so the test for a node is left to dragMoveEvent.
    if (accepts(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ProjectFolderView::dragMoveEvent(QDragMoveEvent *event)
{
    if (accepts(event) && itemAt(event->position().toPoint())) {
        // The action is set to copy and then accepted as such, whatever action the drag proposed,
        // so that the source does not take the drop for a move and remove its rows.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ProjectFolderView::dropEvent(QDropEvent *event)
{
    // The node is looked up again at the drop's own position, and a drop beside all nodes is
    // ignored, so neither signal is sent with a null target.
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    if (!accepts(event) || !target) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The base class's dropEvent is not called, so the tree inserts nothing itself. The signals
    // carry just the node under the drop, not the dragged keys; the receiver has to know what was
    // dragged.
    if (event->mimeData()->hasFormat(QLatin1String(ProjectFolderDragFormat)))
        Q_EMIT folderDropped(target);
    else
        Q_EMIT itemsDropped(target);
}

ProjectItemView::ProjectItemView(QWidget *parent)
    : QTreeWidget(parent)
{
    setDragEnabled(true);
    // Drag only: the list starts drags but takes no drops, neither its own rows nor folders from
    // the tree.
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

QStringList ProjectItemView::mimeTypes() const
{
    return { QLatin1String(ProjectItemsDragFormat) };
}

QMimeData *ProjectItemView::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    auto *data = new QMimeData;
    // The separate format name is what lets ProjectFolderView tell these rows from a folder, since
    // keysOf writes both payloads in the same form.
    data->setData(QLatin1String(ProjectItemsDragFormat), keysOf(items));
    return data;
}

Qt::DropActions ProjectItemView::supportedDropActions() const
{
    return Qt::CopyAction;
}
