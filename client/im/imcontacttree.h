// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/im/imsession.h"
#include "common/protocol/imcodec.h"

#include <QList>
#include <QTreeWidget>

// The manager's contact tree: groups at the top with their people below, each person with
// an online or offline mark. Every node knows its kind, so a person the list names before any
// group (which stands at the top level) is still a person. A person node holds the index of
// its contact line; a group node its group id. A person dragged onto another group (or onto a
// person of it) asks for the move; the tree itself never moves a node.
class IMContactTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit IMContactTree(QWidget *parent = nullptr);

    // Rebuilds the tree from a contact list, sorted and expanded; lines start over with one
    // line per person.
    void Load(const QList<im::ContactRecord> &records, QList<IMContactLine> &lines);
    // A group, in its place by name.
    QTreeWidgetItem *AddGroup(int groupId, const QString &name);
    // A person under group (at the top level when group is null), in its place by nickname.
    QTreeWidgetItem *AddPerson(QTreeWidgetItem *group, int lineIndex, const QString &nickname,
                               bool online);
    // Whether a node's name is being edited.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Sorts every level by text, without regard to letter case.
    void SortAll();
    // The first person node, in node order, whose contact line has the person id.
    QTreeWidgetItem *FindPerson(int personId, const QList<IMContactLine> &lines) const;

    static bool IsGroup(const QTreeWidgetItem *node);
    static bool IsPerson(const QTreeWidgetItem *node);
    static int GroupId(const QTreeWidgetItem *group);
    static int LineIndex(const QTreeWidgetItem *person);
    // The group a person belongs to; null for a person at the top level.
    static QTreeWidgetItem *GroupOf(const QTreeWidgetItem *person);
    static void SetOnline(QTreeWidgetItem *person, bool online);
    static bool IsOnline(const QTreeWidgetItem *person);

    // Whether a dragged person may be dropped on target: a node that is not its own group.
    static bool CanDrop(const QTreeWidgetItem *person, const QTreeWidgetItem *target);
    // The group a drop on target moves to: target itself or the group of a person.
    static QTreeWidgetItem *DropGroup(QTreeWidgetItem *target);

Q_SIGNALS:
    void moveRequested(QTreeWidgetItem *person, QTreeWidgetItem *group);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool acceptsDrop(QDropEvent *event) const;
    // Appended at the end of their level (a load sorts once at the end).
    QTreeWidgetItem *newGroup(int groupId, const QString &name);
    QTreeWidgetItem *newPerson(QTreeWidgetItem *group, int lineIndex, const QString &nickname,
                               bool online);
    // Moves the node to its place among its siblings by text.
    void placeSorted(QTreeWidgetItem *node);
};
