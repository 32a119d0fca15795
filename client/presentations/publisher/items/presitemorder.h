// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/presentationitemfiles.h"

#include <QByteArrayView>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

class QTreeWidgetItem;

// The order of the open presentation's items, kept once: the item files' ids in order
// (PresentationItemFiles). The item nodes of the tree show that order and hold nothing of it:
// every change of the order goes through here, changes the ids first and then lays the nodes
// out after them, so the tree, the files and an item's index cannot disagree. The nodes show
// each item's name and whether it is included; the window tells those as they change.
//
// A moved node keeps the tree's selection; a deleted one moves it, and a node made afresh
// (replace) loses it. The tree says each of these as a change of its current node, so the
// window turns its navigation off around the changes and selects the node it means afterwards.
class PresItemOrder
{
public:
    // The tree images of an item included in the presentation and of one left out.
    static constexpr int kIncludedImage = 42;
    static constexpr int kExcludedImage = 43;

    // What an item's node shows.
    struct Look
    {
        QString name;
        bool included = true;
    };
    // The look of the item whose file has the id, for a node made for it.
    using ReadLook = std::function<Look(int id)>;

    // The item files' folder; freeSpace as PresentationItemFiles takes it (tests replace it).
    explicit PresItemOrder(const QString &folder, PresentationItemFiles::FreeSpace freeSpace = {});

    // The node whose children show the items, and the images of included and left-out items.
    // Nodes are made only once it is set.
    void showIn(QTreeWidgetItem *itemsNode, const QIcon &included, const QIcon &excluded);

    // The item files, for reading; their order changes only here.
    const PresentationItemFiles &files() const { return m_files; }
    int count() const { return m_files.itemCount(); }
    // The item's id at index, -1 when there is none; the index of the id, -1 when none.
    int id(int index) const;
    int indexOf(int id) const;

    // An item as something that outlasts changes of the order remembers it (the design
    // studio's round trip): ids start at 0 again when the items are cleared or replaced, so
    // an id names the same item only within its generation.
    struct ItemToken
    {
        quint64 generation = 0;
        int id = -1;
    };
    ItemToken token(int id) const { return { m_generation, id }; }
    // The token's item's index now; -1 when the item was deleted or the items were cleared or
    // replaced since.
    int indexOf(const ItemToken &token) const;
    // The item's node at index; null when there is none.
    QTreeWidgetItem *node(int index) const;
    // The tree image of an item node (kIncludedImage or kExcludedImage; 0 for another node).
    static int image(const QTreeWidgetItem *node);

    // A new last item and its node: its index, or -1 when it could not be added (told).
    int append(const PresentationItem &item, const Look &look);
    // Deletes the item's file and its node; false when index is no item's. A file that could
    // not be deleted is named in undeleted (PresentationItemFiles::removeItem).
    bool remove(int index, QString *undeleted = nullptr);
    // Moves the item at from to index to; false when either index is no item's.
    bool move(int from, int to);
    // Puts the items in a new order: order[i] is the index, before, of the item that goes to i
    // (each index once). False, with nothing moved, when order is not such a list.
    bool arrange(const QList<int> &order);
    // The look of an item being opened, from its item file's bytes.
    using FileLook = std::function<Look(const QByteArray &itemFile)>;
    // The items of a document being opened in place of these (PresentationItemFiles::
    // replaceItems, telling progress as it writes them), their nodes made with the looks
    // fileLook gives from the bytes in hand, not from the files read back; refused, nothing
    // changes.
    PresentationItemFiles::ReplaceOutcome
    replace(const QList<QByteArray> &itemFiles, const FileLook &fileLook,
            const PresentationItemFiles::Progress &progress = {});
    // Deletes every item's file and node; numbering starts at 0 again.
    void clear();

    // An item's look: its name ("(no name)" when empty) and its image.
    void setName(int index, const QString &name);
    void setIncluded(int index, bool included);

    // An item's file, rewritten (PresentationItemFiles::WriteItemFile / writeItemBytes).
    bool writeItem(int id, const PresentationItem &item);
    bool writeItemBytes(int id, QByteArrayView bytes);

private:
    QTreeWidgetItem *makeNode(const Look &look);
    // The nodes after the ids: nodes of ids gone are deleted, missing ones made (readLook),
    // and the run of children out of place put back in order.
    void layOut(const ReadLook &readLook);

    PresentationItemFiles m_files;
    QTreeWidgetItem *m_itemsNode = nullptr;
    QIcon m_includedIcon;
    QIcon m_excludedIcon;
    // Each item's node by id: which node shows which item, never where.
    QHash<int, QTreeWidgetItem *> m_nodes;
    // Counts the clears and replaces: the ids' numbering (ItemToken).
    quint64 m_generation = 0;
};
