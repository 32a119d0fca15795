// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Project Center window's folder tree: loading it, selecting, and the folder commands
// (new, rename, delete, move, the recycle bin's).
#include "client/projectcenter/frmprojectcenter.h"

#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/net/projectcentercalls.h"
#include "client/projectcenter/frmprojectcenterrequests.h"
#include "client/projectcenter/projectcenterviews.h"
#include "platform/prompts.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidgetItemIterator>

using namespace projectcenterwindow;

namespace {

QByteArray wireName(const QString &name)
{
    // The text is encoded first, so tabs are stripped from the very bytes that go to the server.
    // FolderListEdited sends the result but keeps the typed text in the tree.
    return RemoveTabs(Win1252Codec::fromUnicode(name));
}

// The style makes an icon by reading its picture files each time: a tree takes each of its
// few pictures from the style once.
using FolderIcons = QHash<FolderPicture, QIcon>;

// Builds the node and, by recursion, everything below it; level is the node's depth, 0 for the
// root, and feeds the protection test. The result has no parent, so the caller owns it until it
// adds it to a tree or a node.
QTreeWidgetItem *makeFolderNodes(const FolderNode &node, int level, FolderIcons &icons)
{
    auto *item = new ProjectFolderItem(node.text, node.id);
    auto icon = icons.constFind(node.picture);
    if (icon == icons.constEnd())
        icon = icons.insert(node.picture, FolderPictureIcon(node.picture));
    // The iterator is used before the recursion below, because a child with a new picture inserts
    // into the same hash and may invalidate it.
    item->setIcon(0, *icon);
    // The editable flag is decided once, here. RenameFolderActionClick relies on it to keep
    // protected folders from being renamed.
    if (!IsProtectedFolder({ level, node.text, node.id }, true))
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    // BuildFolderTree bounds the depth, so this recursion is bounded too.
    for (const FolderNode &child : node.children)
        item->addChild(makeFolderNodes(child, level + 1, icons));
    return item;
}

} // namespace

QTreeWidgetItem *TfrmProjectCenter::MakeFolderNodes(const FolderNode &node, int level)
{
    // One icon cache serves the whole subtree and ends with the call.
    FolderIcons icons;
    return makeFolderNodes(node, level, icons);
}

// Asks the server for the folders, then replaces the whole tree, so any QTreeWidgetItem pointer a
// caller held is dangling after a true return. Callers pass ids for that reason. True can also
// come back when the window was destroyed during UpdateForFolder, so a caller that goes on using
// members must check its own QPointer.
bool TfrmProjectCenter::LoadFolders(qint32 selectId)
{
    if (!Connected())
        return false;
    QPointer<TfrmProjectCenter> self(this);
    const ServerCall<QList<ProjectFolderEntry>> reply = calls::projectFolders(*CM);
    if (!self)
        return false;
    if (!reply.answered()) {
        ShowWarningBox(QStringLiteral("Could not load folder information"),
                       QStringLiteral("Your folder information could not be loaded."));
        return false;
    }
    const FolderNode root = BuildFolderTree(reply.value, m_mode, Settings.LoginID);
    // The path is a list of child indexes below the root: { 1, 0 } means the root's second child,
    // then that node's first child. It is empty when the root itself is to be selected.
    const QList<int> path = SelectedFolderPath(
        root, { m_mode, selectId, Settings.LastSavedFolder, Settings.LastOpenedFolder });

    // Clearing the tree and setting the current item emit signals; the flag marks them as not the
    // user's. UpdateForFolder is then called once, by hand, with the flag down.
    m_filling = true;
    FolderList->setUpdatesEnabled(false);
    FolderList->clear();
    QTreeWidgetItem *top = MakeFolderNodes(root, 0);
    FolderList->addTopLevelItem(top);
    for (QTreeWidgetItemIterator it(FolderList); *it; ++it)
        if (ExpandsOnLoad(FolderPlaceOf(*it)))
            (*it)->setExpanded(true);
    // The indexes count the children of the FolderNode tree, so the walk has to come before
    // anything sorts the widget's nodes. QTreeWidgetItem::child returns null for an index out of
    // range, and the selection then falls back to the root.
    QTreeWidgetItem *selected = top;
    for (int index : path)
        selected = selected ? selected->child(index) : nullptr;
    FolderList->setCurrentItem(selected ? selected : top);
    m_filling = false;
    UpdateForFolder();
    if (self)
        FolderList->setUpdatesEnabled(true);
    return true;
}

// Walks the whole tree and returns the first node with this id, or null. The pointer is good only
// until the next LoadFolders, so look it up again after each request.
QTreeWidgetItem *TfrmProjectCenter::findFolder(qint32 id) const
{
    for (QTreeWidgetItemIterator it(FolderList); *it; ++it)
        if ((*it)->data(0, ProjectRole::Id).toInt() == id)
            return *it;
    return nullptr;
}

QString TfrmProjectCenter::folderPath(qint32 id) const
{
    return ServerFolderPath(findFolder(id));
}

QString TfrmProjectCenter::ServerFolderPath(const QTreeWidgetItem *node)
{
    // The loop stops at the node without a parent, so the root's name is left out. Both the root
    // and a null node give an empty string, which is why folderPath can pass on a failed search
    // unchecked.
    QStringList path;
    for (; node && node->parent(); node = node->parent()) {
        const QString name = node->text(0);
        path.prepend(name.startsWith(u':') ? name.mid(1) : name);
    }
    return path.join(u'\\');
}

bool TfrmProjectCenter::SelectFolder(qint32 id)
{
    QTreeWidgetItem *node = findFolder(id);
    if (!node)
        return false;
    m_filling = true;
    FolderList->setCurrentItem(node);
    m_filling = false;
    UpdateForFolder();
    return true;
}

// Sets the shown text and the stored Name together. FolderListEdited compares the two to detect an
// edit, so changing just one would make the next edit look wrong or go unnoticed.
void TfrmProjectCenter::setFolderName(qint32 id, const QString &name)
{
    QTreeWidgetItem *node = findFolder(id);
    if (!node)
        return;
    m_filling = true;
    node->setText(0, name);
    node->setData(0, ProjectRole::Name, name);
    FolderList->sortItems(0, Qt::AscendingOrder);
    m_filling = false;
}

// The server creates the folder first, under the default name, and the node is added with the id
// it returns. The name editor opens afterwards, so a name typed there is an ordinary rename
// through FolderListEdited, and abandoning the editor leaves a folder with the default name.
void TfrmProjectCenter::InsertFolderActionClick()
{
    if (!FolderList->currentItem() || !Connected())
        return;
    const qint32 parentId = selectedFolderId();
    QPointer<TfrmProjectCenter> self(this);
    const ServerCall<qint32> reply = calls::newProjectFolder(*CM, parentId);
    if (!self)
        return;
    if (!reply.answered()) {
        ShowWarningBox(QStringLiteral("Could not get folder ID"),
                       QStringLiteral("A new folder could not be created."));
        return;
    }
    // The selection may have changed during the request. The current node is used only if it still
    // has the parent's id; otherwise the parent is searched for.
    QTreeWidgetItem *parent = FolderList->currentItem();
    if (!parent || parent->data(0, ProjectRole::Id).toInt() != parentId)
        parent = findFolder(parentId);
    // With the parent no longer in the tree, a full reload selects the new folder by its id.
    if (!parent) {
        LoadFolders(reply.value);
        return;
    }
    // The level has to match the node's real depth, as protection depends on it: under a parent at
    // level 1 the new node is built at level 2.
    QTreeWidgetItem *node = MakeFolderNodes(
        { QLatin1String(ProjectNewFolderName), reply.value, FolderPicture::Folder, {} },
        FolderLevel(parent) + 1);
    m_filling = true;
    parent->addChild(node);
    parent->setExpanded(true);
    FolderList->setCurrentItem(node);
    m_filling = false;
    UpdateForFolder();
    if (!self)
        return;
    // UpdateForFolder may have let the tree be rebuilt, so the node is found again instead of
    // reusing the pointer.
    if (QTreeWidgetItem *made = findFolder(reply.value)) {
        FolderList->setFocus();
        FolderList->editItem(made, 0);
    }
}

void TfrmProjectCenter::DeleteFolderActionClick()
{
    if (!FolderList->currentItem())
        return;
    if (!Prompts::instance().question(
            QStringLiteral("Are you sure?"),
            QStringLiteral("Are you sure you want to delete this folder and all of its contents?"),
            this, Prompts::Answer::No))
        return;
    if (!Connected())
        return;
    const qint32 id = selectedFolderId();
    QPointer<TfrmProjectCenter> self(this);
    const ServerCall<ProjectReply> reply = calls::deleteProjectFolder(*CM, id);
    if (!self || !Done(reply, QStringLiteral("Could not delete folder")))
        return;
    m_filling = true;
    // Deleting a QTreeWidgetItem takes it and its children out of the tree, and Qt picks another
    // current node. The reload then selects that one. If a refresh already dropped the folder,
    // this deletes null, which does nothing.
    delete findFolder(id);
    m_filling = false;
    LoadFolders(selectedFolderId());
}

void TfrmProjectCenter::RenameFolderActionClick()
{
    QTreeWidgetItem *node = FolderList->currentItem();
    if (node && (node->flags() & Qt::ItemIsEditable))
        FolderList->editItem(node, 0);
}

// The node already shows the typed text when this runs, while the Name role still holds the old
// one. Each refusal therefore restores the old name before its warning box opens.
void TfrmProjectCenter::FolderListEdited(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString name = item->text(0);
    const QString old = item->data(0, ProjectRole::Name).toString();
    const qint32 id = item->data(0, ProjectRole::Id).toInt();
    if (name == old)
        return;
    if (name.trimmed().isEmpty()) {
        setFolderName(id, old);
        ShowWarningBox(QStringLiteral("Folder name required"),
                       QStringLiteral("The folder must have a name."));
        return;
    }
    if (name.startsWith(u':')) {
        setFolderName(id, old);
        ShowWarningBox(QStringLiteral("Invalid name"),
                       QStringLiteral("Folder names beginning with colons are reserved for the "
                                      "system."));
        return;
    }
    m_filling = true;
    FolderList->sortItems(0, Qt::AscendingOrder);
    m_filling = false;
    // A name the server did not take is put back: the tree shows what is stored.
    if (!Connected()) {
        setFolderName(id, old);
        return;
    }
    QPointer<TfrmProjectCenter> self(this);
    const ServerCall<ProjectReply> reply = calls::renameProjectFolder(*CM, { id, wireName(name) });
    if (!self)
        return;
    // On success this also moves the Name role to the new name, making it the base for the next
    // comparison. Done comes last because it can show a box, and no member is touched after it.
    setFolderName(id, reply.answered() ? name : old);
    Done(reply, QStringLiteral("Could not rename folder"));
}

void TfrmProjectCenter::FolderListDragDrop(QTreeWidgetItem *target, bool fromTree)
{
    if (fromTree)
        MoveFolder(FolderList->currentItem(), target);
    else
        MoveItems(target);
}

bool TfrmProjectCenter::MoveFolder(QTreeWidgetItem *node, QTreeWidgetItem *target)
{
    // The ancestor loop below starts at the target's parent, so a folder dropped on itself has to
    // be caught here.
    if (!node || !target || node == target)
        return false;
    const QString caption = QStringLiteral("Cannot move folder");
    if (IsProtectedFolder(FolderPlaceOf(node), true)) {
        ShowWarningBox(caption, QStringLiteral("This is a system folder that cannot be moved."));
        return false;
    }
    if (IsProtectedFolder(FolderPlaceOf(target), false)) {
        ShowWarningBox(caption,
                       QStringLiteral("You cannot move a folder to be under this system "
                                      "folder."));
        return false;
    }
    // Climbs from the target to the root looking for the moved folder. Moving A onto A\B\C visits
    // B, then A, and is refused; accepting it would make a loop.
    for (const QTreeWidgetItem *up = target->parent(); up; up = up->parent()) {
        if (up == node) {
            ShowWarningBox(caption,
                           QStringLiteral("You cannot move that folder here because the "
                                          "source folder is a parent of the target "
                                          "folder."));
            return false;
        }
    }
    if (!Connected())
        return false;
    // Both ids are read before the request, since the nodes may be gone when it returns.
    const qint32 id = node->data(0, ProjectRole::Id).toInt();
    const qint32 targetId = target->data(0, ProjectRole::Id).toInt();
    QPointer<TfrmProjectCenter> self(this);
    const ServerCall<ProjectReply> reply = calls::moveProjectFolder(*CM, { id, targetId });
    if (!self || !Done(reply, QStringLiteral("Could not move folder")))
        return false;
    LoadFolders(id);
    return true;
}

bool TfrmProjectCenter::MoveItems(QTreeWidgetItem *target)
{
    if (!target)
        return false;
    if (!CanReceiveItems(FolderPlaceOf(target))) {
        ShowWarningBox(QStringLiteral("Cannot move here"),
                       QStringLiteral("You cannot move files to this folder."));
        return false;
    }
    if (!Connected())
        return false;
    const qint32 targetId = target->data(0, ProjectRole::Id).toInt();
    // The keys are copied up front, so a change of rows or selection during a request does not
    // alter what is moved.
    const QList<qint32> keys = selectedKeys();
    QPointer<TfrmProjectCenter> self(this);
    bool allMoved = true;
    int moved = 0;
    setCursor(Qt::WaitCursor);
    for (const qint32 key : keys) {
        const ServerCall<ProjectReply> reply = calls::moveProjectItem(*CM, { key, targetId });
        if (!self)
            return false;
        if (reply.answered()) {
            ++moved;
            continue;
        }
        allMoved = false;
        // The wait cursor is lifted while the failure is reported, then set again for the
        // remaining items.
        unsetCursor();
        Done(reply, QStringLiteral("Could not move file"));
        if (!self)
            return false;
        setCursor(Qt::WaitCursor);
    }
    unsetCursor();
    // One reload follows the whole batch, and only if something moved. With three items and the
    // second refused, moved is 2, the tree reloads and the result is false. An empty selection
    // sends nothing and returns true.
    if (moved > 0)
        LoadFolders(selectedFolderId());
    return allMoved;
}

void TfrmProjectCenter::EmptyRecycleBinClick()
{
    QTreeWidgetItem *bin = nullptr;
    // Only the root's direct children are searched, stopping at the first recycle bin.
    if (QTreeWidgetItem *root = FolderList->topLevelItem(0))
        for (int i = 0; i < root->childCount() && !bin; ++i)
            if (IsRecycleBin(FolderPlaceOf(root->child(i))))
                bin = root->child(i);
    if (!bin)
        return;
    // The id is taken before the question, as a refresh while the box is open could replace the
    // node.
    const qint32 binId = bin->data(0, ProjectRole::Id).toInt();
    // Emptying deletes for good: the user says so first.
    if (!Prompts::instance().question(QStringLiteral("Are you sure?"),
                                      QStringLiteral("Are you sure you want to permanently delete "
                                                     "everything in the Recycle Bin?"),
                                      this, Prompts::Answer::No))
        return;
    if (!Connected())
        return;
    QPointer<TfrmProjectCenter> self(this);
    const ServerCall<ProjectReply> reply = calls::emptyRecycleBin(*CM, binId);
    if (self && Done(reply, QStringLiteral("Could not empty folder")))
        LoadFolders(selectedFolderId());
}

void TfrmProjectCenter::RestoreFolderBtnClick()
{
    if (!FolderList->currentItem() || !Connected())
        return;
    const qint32 id = selectedFolderId();
    QPointer<TfrmProjectCenter> self(this);
    const ServerCall<ProjectReply> reply = calls::restoreProjectFolder(*CM, id);
    // Selecting by id finds the folder wherever it now stands in the reloaded tree.
    if (self && Done(reply, QStringLiteral("Could not restore this folder")))
        LoadFolders(id);
}
