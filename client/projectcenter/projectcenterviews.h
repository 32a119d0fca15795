// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/projectcenter/projectfoldertree.h"

#include <QIcon>
#include <QTreeWidget>
#include <QTreeWidgetItem>

// The two lists of the Project Center window and their rows. Folders and items are dragged
// only within one window, in private formats that carry no text, so a drag never lands in
// another program (or another window's folder) as something it could act on.

inline constexpr char ProjectFolderDragFormat[] = "application/x-tavo-projectcenter-folder";
inline constexpr char ProjectItemsDragFormat[] = "application/x-tavo-projectcenter-items";

// What a node and a row keep beside their texts.
namespace ProjectRole {
enum : int {
    Id = Qt::UserRole, // a node's folder id, a row's item key
    Name, // the name the server has, put back when a rename is refused
    Extra, // a row's extra text (QByteArray)
    Type, // a row's item type
};
} // namespace ProjectRole

// A node of the folder tree, ordered among its siblings by CompareFolderOrder.
class ProjectFolderItem : public QTreeWidgetItem
{
public:
    ProjectFolderItem(const QString &text, qint32 id);
    qint32 id() const;
    bool operator<(const QTreeWidgetItem &other) const override;
};

// A row of the item list: the date column (the last one) compares as date-times, the others
// as text without regard to case.
class ProjectListItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override;
};

// The depth of a node below the tree's top node (0 for the root "Folders").
int FolderLevel(const QTreeWidgetItem *item);
// The node as the tree's rules see it; the root's place for none.
FolderPlace FolderPlaceOf(const QTreeWidgetItem *item);

QIcon FolderPictureIcon(FolderPicture picture);
// The picture of a locked row.
QIcon LockedItemIcon();

// The folder tree: drags its current node and takes drops of a node or of the item list's
// rows from the same window (partner), reported as signals with the node under the drop.
class ProjectFolderView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ProjectFolderView(QWidget *parent = nullptr);
    void setPartner(QWidget *itemList) { m_partner = itemList; }

Q_SIGNALS:
    void folderDropped(QTreeWidgetItem *target);
    void itemsDropped(QTreeWidgetItem *target);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    Qt::DropActions supportedDropActions() const override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool accepts(const QDropEvent *event) const;

    QWidget *m_partner = nullptr;
};

// The item list: drags its selected rows (the window reads which from the selection).
class ProjectItemView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ProjectItemView(QWidget *parent = nullptr);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    Qt::DropActions supportedDropActions() const override;
};
