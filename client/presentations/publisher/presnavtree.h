// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QTreeWidget>

// The publisher's navigation tree: ten root nodes, the items below "Items". Items are dragged
// onto other items only; the items' order moves them (PresItemOrder; the tree itself never
// does), so the tree shows the order the item files are in. A right click selects before the
// pop-up.
class PresNavTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit PresNavTree(QWidget *parent = nullptr);

    // The item node's index among the items, -1 for a root node or none.
    int itemIndex(const QTreeWidgetItem *node) const;
    // Whether the selected node may be dropped on node: both items, not the same one.
    bool acceptsDrop(const QTreeWidgetItem *node) const;

Q_SIGNALS:
    // The selected item was dropped on the item at target.
    void itemDropped(int dragged, int target);
    // Delete pressed on a selected item.
    void deleteItemPressed();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
