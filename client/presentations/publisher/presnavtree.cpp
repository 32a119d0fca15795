// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/presnavtree.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

// Shows a tree in which one child node can be dropped on another, and reports the drop by a signal
// instead of moving nodes itself. itemIndex tells child nodes from top-level ones, and the drop
// and Delete handling rely on it. The dragged node is taken to be the current item, so drags from
// any other source are refused.
PresNavTree::PresNavTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A copy action, so the view never removes the dragged node itself.
    setDefaultDropAction(Qt::CopyAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

// Gives the position below the node's own parent, counted from 0, so a third child gives 2. Null
// and top-level nodes give -1. The number does not say which parent it belongs to.
int PresNavTree::itemIndex(const QTreeWidgetItem *node) const
{
    if (!node || !node->parent())
        return -1;
    return node->parent()->indexOfChild(const_cast<QTreeWidgetItem *>(node));
}

bool PresNavTree::acceptsDrop(const QTreeWidgetItem *node) const
{
    const QTreeWidgetItem *selected = currentItem();
    // Refuses a drop on a top-level node, on the dragged node itself and on empty space, where
    // itemAt gives null.
    return itemIndex(selected) >= 0 && itemIndex(node) >= 0 && node != selected;
}

void PresNavTree::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this)
        event->accept();
    else
        event->ignore();
}

void PresNavTree::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == this && acceptsDrop(itemAt(event->position().toPoint()))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void PresNavTree::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    if (event->source() != this || !acceptsDrop(target)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The base class's dropEvent is not called, so the tree stays as it was. The dragged node's
    // index comes first: the first child dropped on the third sends 0 and 2.
    Q_EMIT itemDropped(itemIndex(currentItem()), itemIndex(target));
}

void PresNavTree::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        if (itemIndex(currentItem()) >= 0) {
            Q_EMIT deleteItemPressed();
            event->accept();
        }
        // Delete ends here even when a top-level node is current, so the base class never gets
        // that key.
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void PresNavTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // Makes the clicked node current first, so a context menu that goes by the current item
        // acts on the node under the pointer. A right click on empty space does not change it
        // here.
        if (QTreeWidgetItem *node = itemAt(event->position().toPoint()))
            setCurrentItem(node);
    }
    QTreeWidget::mousePressEvent(event);
}
