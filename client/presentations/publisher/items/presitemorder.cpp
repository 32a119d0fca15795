// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/items/presitemorder.h"

#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

constexpr int kImageRole = Qt::UserRole + 1;

QString NodeText(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("(no name)") : name;
}

} // namespace

PresItemOrder::PresItemOrder(const QString &folder, PresentationItemFiles::FreeSpace freeSpace)
    : m_files(folder, std::move(freeSpace))
{ }

void PresItemOrder::showIn(QTreeWidgetItem *itemsNode, const QIcon &included,
                           const QIcon &excluded)
{
    m_itemsNode = itemsNode;
    m_includedIcon = included;
    m_excludedIcon = excluded;
    m_nodes.clear();
    layOut([](int) { return Look {}; });
}

int PresItemOrder::id(int index) const
{
    const QList<int> &ids = m_files.itemIds();
    return index >= 0 && index < ids.size() ? ids[index] : -1;
}

int PresItemOrder::indexOf(int id) const
{
    return id < 0 ? -1 : int(m_files.itemIds().indexOf(id));
}

int PresItemOrder::indexOf(const ItemToken &token) const
{
    return token.generation == m_generation ? indexOf(token.id) : -1;
}

QTreeWidgetItem *PresItemOrder::node(int index) const
{
    return m_nodes.value(id(index), nullptr);
}

int PresItemOrder::image(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kImageRole).toInt() : 0;
}

QTreeWidgetItem *PresItemOrder::makeNode(const Look &look)
{
    auto *node = new QTreeWidgetItem(QStringList { NodeText(look.name) });
    node->setData(0, kImageRole, look.included ? kIncludedImage : kExcludedImage);
    node->setIcon(0, look.included ? m_includedIcon : m_excludedIcon);
    return node;
}

int PresItemOrder::append(const PresentationItem &item, const Look &look)
{
    const int newId = m_files.addItem(item);
    if (newId < 0)
        return -1;
    layOut([&look](int) { return look; });
    return count() - 1;
}

bool PresItemOrder::remove(int index, QString *undeleted)
{
    if (!m_files.removeItem(id(index), undeleted))
        return false;
    layOut({});
    return true;
}

bool PresItemOrder::move(int from, int to)
{
    if (!m_files.moveItem(from, to))
        return false;
    layOut({});
    return true;
}

bool PresItemOrder::arrange(const QList<int> &order)
{
    const int n = count();
    if (order.size() != n || QSet<int>(order.begin(), order.end()).size() != n)
        return false;
    for (const int from : order) {
        if (from < 0 || from >= n)
            return false;
    }
    // placed[i]: the index before of the item now at i.
    QList<int> placed(n);
    for (int i = 0; i < n; ++i)
        placed[i] = i;
    for (int to = 0; to < n; ++to) {
        const int from = int(placed.indexOf(order[to]));
        if (from == to)
            continue;
        m_files.moveItem(from, to);
        placed.move(from, to);
    }
    layOut({});
    return true;
}

PresentationItemFiles::ReplaceOutcome
PresItemOrder::replace(const QList<QByteArray> &itemFiles, const FileLook &fileLook,
                       const PresentationItemFiles::Progress &progress)
{
    const PresentationItemFiles::ReplaceOutcome outcome
        = m_files.replaceItems(itemFiles, progress);
    if (outcome == PresentationItemFiles::ReplaceOutcome::Refused)
        return outcome;
    ++m_generation;
    // Numbering starts again at 0, so an id may now be another item's: every node is made
    // afresh.
    if (m_itemsNode) {
        qDeleteAll(m_nodes);
        m_nodes.clear();
    }
    // The files were added in the order of itemFiles (only a prefix when they failed part-way);
    // an id past them (none is, unless an item was added while they were being written) has
    // no look of its own.
    QHash<int, qsizetype> fileOf;
    const QList<int> &ids = m_files.itemIds();
    for (qsizetype i = 0; i < ids.size(); ++i)
        fileOf.insert(ids[i], i);
    layOut([&](int id) {
        const qsizetype at = fileOf.value(id, -1);
        return fileLook && at >= 0 && at < itemFiles.size() ? fileLook(itemFiles.at(at)) : Look {};
    });
    return outcome;
}

void PresItemOrder::clear()
{
    m_files.ClearItems();
    ++m_generation;
    layOut({});
}

void PresItemOrder::setName(int index, const QString &name)
{
    if (QTreeWidgetItem *shown = node(index))
        shown->setText(0, NodeText(name));
}

void PresItemOrder::setIncluded(int index, bool included)
{
    if (QTreeWidgetItem *shown = node(index)) {
        shown->setData(0, kImageRole, included ? kIncludedImage : kExcludedImage);
        shown->setIcon(0, included ? m_includedIcon : m_excludedIcon);
    }
}

bool PresItemOrder::writeItem(int id, const PresentationItem &item)
{
    return m_files.WriteItemFile(id, item);
}

bool PresItemOrder::writeItemBytes(int id, QByteArrayView bytes)
{
    return m_files.writeItemBytes(id, bytes);
}

void PresItemOrder::layOut(const ReadLook &readLook)
{
    if (!m_itemsNode)
        return;
    QTreeWidget *tree = m_itemsNode->treeWidget();
    QTreeWidgetItem *selected = tree ? tree->currentItem() : nullptr;
    const QList<int> &ids = m_files.itemIds();
    const QSet<int> present(ids.begin(), ids.end());
    // Deleting a node takes it out of the tree.
    for (auto it = m_nodes.begin(); it != m_nodes.end();) {
        if (present.contains(it.key())) {
            ++it;
        } else {
            if (it.value() == selected)
                selected = nullptr;
            delete it.value();
            it = m_nodes.erase(it);
        }
    }
    QList<QTreeWidgetItem *> wanted;
    wanted.reserve(ids.size());
    for (const int itemId : ids) {
        QTreeWidgetItem *&node = m_nodes[itemId];
        if (!node)
            node = makeNode(readLook ? readLook(itemId) : Look {});
        wanted << node;
    }
    // Only the run between the children already in place at either end is taken out and put
    // back, so moving one item among thousands touches the nodes between its two places.
    const int n = int(wanted.size());
    int first = 0;
    while (first < n && first < m_itemsNode->childCount()
           && m_itemsNode->child(first) == wanted[first])
        ++first;
    int lastWanted = n - 1;
    int lastChild = m_itemsNode->childCount() - 1;
    while (lastWanted >= first && lastChild >= first
           && m_itemsNode->child(lastChild) == wanted[lastWanted]) {
        --lastWanted;
        --lastChild;
    }
    for (int i = lastChild; i >= first; --i)
        m_itemsNode->takeChild(i);
    if (lastWanted >= first)
        m_itemsNode->insertChildren(first, wanted.mid(first, lastWanted - first + 1));
    // Taking the selected node out moved the selection; a node that is back has it again.
    if (selected && tree->currentItem() != selected)
        tree->setCurrentItem(selected);
}
