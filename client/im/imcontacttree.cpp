// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imcontacttree.h"

#include "common/win1252codec.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

namespace {

// Shows contact groups and their persons as a sorted tree with online marks, and lets a person be
// dragged to another group. A node carries its kind and one number: a group its id, a person the
// index of its entry in the caller's list of lines. Tree and list are tied by that index, so
// entries must keep their places while the tree stands; one that is gone is marked removed, and
// FindPerson() passes over it. Load() fills both and sorts once, while AddGroup() and AddPerson()
// move a single node into place. A drop only emits moveRequested.
enum Role { KindRole = Qt::UserRole, ValueRole, OnlineRole };
enum Kind { GroupKind = 1, PersonKind = 2 };

QIcon dotIcon(const QColor &colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

const QIcon &onlineIcon()
{
    // Drawn on the first call and then shared by the nodes; a pixmap needs the running
    // application, so it cannot be a global constant.
    static const QIcon icon = dotIcon(QColor(0x2e, 0xa0, 0x43));
    return icon;
}

const QIcon &offlineIcon()
{
    static const QIcon icon = dotIcon(QColor(0xb0, 0xb0, 0xb0));
    return icon;
}

int kindOf(const QTreeWidgetItem *node)
{
    // A null node or one without the role gives 0, which is neither kind, so IsGroup() and
    // IsPerson() accept null.
    return node ? node->data(0, KindRole).toInt() : 0;
}

// Sorted by text without regard to letter case ("bob" beside "Bob", not after "Zed"); names
// that differ in case only keep a fixed order.
bool textLess(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    // "Bob" and "bob" are equal when folded; the plain comparison then puts "Bob" first, as
    // capitals have the lower codes.
    return folded != 0 ? folded < 0 : a < b;
}

class ContactNode : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Both sortItems() and placeSorted() compare through this, so a node added singly lands where
    // a full sort would put it.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        return textLess(text(0), other.text(0));
    }
};

// Fills a name's editor once, when it opens: a change to the node while the editor is open (the
// refresh setting its online mark) would otherwise put the old name back over what the user
// typed.
class NameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The mark sits on the editor widget itself, so the next editor opened starts without it
        // and is filled again.
        static const char filled[] = "tavoNameFilled";
        if (editor->property(filled).toBool())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
        editor->setProperty(filled, true);
    }
};

} // namespace

IMContactTree::IMContactTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("UserTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(19);
    setRootIsDecorated(true);
    setSortingEnabled(false);
    // The nodes are editable, but no click or key opens the editor; code has to start it.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The view does not take ownership of a delegate; the parent given here deletes it.
    setItemDelegate(new NameDelegate(this));
}

void IMContactTree::Load(const QList<im::ContactRecord> &records, QList<IMContactLine> &lines)
{
    clear();
    lines.clear();
    QTreeWidgetItem *group = nullptr;
    for (const im::ContactRecord &record : records) {
        if (record.isGroup) {
            group = newGroup(record.id, Win1252Codec::toUnicode(record.name));
            continue;
        }
        // The size before the append is the index the new line will get, so the node has to be
        // made first. Group records take no line: a group followed by two persons gives them 0 and
        // 1. Persons that come before any group stand at the top level.
        newPerson(group, int(lines.size()), Win1252Codec::toUnicode(record.name), record.online);
        lines.append({ record.id, record.loginId, record.name, false });
    }
    SortAll();
    expandAll();
}

QTreeWidgetItem *IMContactTree::AddGroup(int groupId, const QString &name)
{
    QTreeWidgetItem *node = newGroup(groupId, name);
    placeSorted(node);
    return node;
}

QTreeWidgetItem *IMContactTree::AddPerson(QTreeWidgetItem *group, int lineIndex,
                                          const QString &nickname, bool online)
{
    QTreeWidgetItem *node = newPerson(group, lineIndex, nickname, online);
    placeSorted(node);
    return node;
}

void IMContactTree::placeSorted(QTreeWidgetItem *node)
{
    QTreeWidgetItem *parent = node->parent();
    const auto count = [&] { return parent ? parent->childCount() : topLevelItemCount(); };
    const auto at = [&](int i) { return parent ? parent->child(i) : topLevelItem(i); };
    const int from = parent ? parent->indexOfChild(node) : indexOfTopLevelItem(node);
    int to = 0;
    // Looks for the first sibling that sorts after the node, stepping over the node itself; equal
    // names are passed, so it goes behind them. Bob, appended at 3 after Ann, Carl and Dora, stops
    // at 1. Zed at 0 before Ann and Bob runs to 3, which the step below makes 2, the end once Zed
    // is taken out.
    while (to < count() && (at(to) == node || !(*node < *at(to))))
        ++to;
    // to counts the node itself when it stands before the place.
    if (from < to)
        --to;
    // A node already in place is left alone, since taking it out would lose its expanded state.
    if (to == from)
        return;
    if (parent)
        parent->insertChild(to, parent->takeChild(from));
    else
        insertTopLevelItem(to, takeTopLevelItem(from));
}

QTreeWidgetItem *IMContactTree::newGroup(int groupId, const QString &name)
{
    auto *node = new ContactNode(this, QStringList { name });
    node->setData(0, KindRole, GroupKind);
    node->setData(0, ValueRole, groupId);
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

QTreeWidgetItem *IMContactTree::newPerson(QTreeWidgetItem *group, int lineIndex,
                                          const QString &nickname, bool online)
{
    auto *node = group ? new ContactNode(group, QStringList { nickname })
                       : new ContactNode(this, QStringList { nickname });
    node->setData(0, KindRole, PersonKind);
    node->setData(0, ValueRole, lineIndex);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    // Comes after the kind is set, because SetOnline() ignores a node that is not a person.
    SetOnline(node, online);
    return node;
}

void IMContactTree::SortAll()
{
    sortItems(0, Qt::AscendingOrder);
}

QTreeWidgetItem *IMContactTree::FindPerson(int personId, const QList<IMContactLine> &lines) const
{
    // The iterator takes only a non-const tree; nothing is changed through it.
    for (QTreeWidgetItemIterator it(const_cast<IMContactTree *>(this)); *it; ++it) {
        const int index = LineIndex(*it);
        // LineIndex() is -1 for a group, and the bounds are tested before the list is read, so a
        // list shorter than the tree is no error.
        if (IsPerson(*it) && index >= 0 && index < lines.size() && !lines.at(index).removed
            && lines.at(index).personId == personId) {
            return *it;
        }
    }
    return nullptr;
}

bool IMContactTree::IsGroup(const QTreeWidgetItem *node)
{
    return kindOf(node) == GroupKind;
}

bool IMContactTree::IsPerson(const QTreeWidgetItem *node)
{
    return kindOf(node) == PersonKind;
}

int IMContactTree::GroupId(const QTreeWidgetItem *group)
{
    return IsGroup(group) ? group->data(0, ValueRole).toInt() : 0;
}

int IMContactTree::LineIndex(const QTreeWidgetItem *person)
{
    return IsPerson(person) ? person->data(0, ValueRole).toInt() : -1;
}

QTreeWidgetItem *IMContactTree::GroupOf(const QTreeWidgetItem *person)
{
    QTreeWidgetItem *parent = person ? person->parent() : nullptr;
    return IsGroup(parent) ? parent : nullptr;
}

void IMContactTree::SetOnline(QTreeWidgetItem *person, bool online)
{
    if (!IsPerson(person))
        return;
    person->setData(0, OnlineRole, online);
    person->setIcon(0, online ? onlineIcon() : offlineIcon());
}

bool IMContactTree::IsOnline(const QTreeWidgetItem *person)
{
    return IsPerson(person) && person->data(0, OnlineRole).toBool();
}

bool IMContactTree::CanDrop(const QTreeWidgetItem *person, const QTreeWidgetItem *target)
{
    if (!IsPerson(person) || !target || target == person)
        return false;
    // Dropping on a person means that person's group. A target outside any group gives null and is
    // refused below, as is the group the person is already in; a person without a group may go to
    // any.
    const QTreeWidgetItem *group = IsGroup(target) ? target : GroupOf(target);
    return group && group != GroupOf(person);
}

QTreeWidgetItem *IMContactTree::DropGroup(QTreeWidgetItem *target)
{
    return IsGroup(target) ? target : GroupOf(target);
}

bool IMContactTree::acceptsDrop(QDropEvent *event) const
{
    // Single selection makes the current item the one being dragged. Over empty space itemAt()
    // gives null, which CanDrop() refuses.
    return event->source() == this && CanDrop(currentItem(), itemAt(event->position().toPoint()));
}

void IMContactTree::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the source is checked on entering, as the target changes with the pointer;
    // dragMoveEvent() judges that.
    if (event->source() == this && IsPerson(currentItem()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void IMContactTree::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void IMContactTree::dropEvent(QDropEvent *event)
{
    // The server moves the person; the tree shows it after the next load.
    if (!acceptsDrop(event)) {
        event->ignore();
        return;
    }
    QTreeWidgetItem *person = currentItem();
    QTreeWidgetItem *group = DropGroup(itemAt(event->position().toPoint()));
    // After a move action the view's own drag code would remove the dragged node from the tree.
    // Ignoring the action keeps it where it is, while accept() still marks the event as handled.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    Q_EMIT moveRequested(person, group);
}
