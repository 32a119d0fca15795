// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectfoldertree.h"

#include "common/win1252codec.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <deque>

// Turns the server's flat folder list into a sorted tree and answers what may be done with a node
// and which node a load selects. BuildFolderTree groups the records by parent, walks down from the
// shared and private nodes, then adds the search node and the bins and sorts each level. The rules
// take a FolderPlace instead of a tree node, because several depend on depth, which a FolderNode
// does not hold. SelectedFolderPath expects the finished tree, since its result is a path of child
// positions after sorting.
QString PrivateFolderText(const QString &loginId)
{
    return QStringLiteral("Private (") + loginId + u')';
}

bool IsProductClipboard(const FolderPlace &node)
{
    return node.name == QLatin1String(ProductClipboardFolderName);
}

// Matches the text shown, not the server's ":Recycle Bin", because BuildFolderTree replaces that
// name. The level keeps a user's own folder called "Recycle Bin" further down from counting as the
// bin.
bool IsRecycleBin(const FolderPlace &node)
{
    return node.level == 1 && node.name == QLatin1String(RecycleBinText);
}

// For "Shared" at level 1 the strict answer is true and the other false: it cannot be renamed, yet
// folders can be created in it. The bin needs its own test because its shown text has lost the
// colon.
bool IsProtectedFolder(const FolderPlace &node, bool strict)
{
    return node.level == 0 || (strict && node.level == 1) || node.name.startsWith(u':')
        || node.id == ProjectFolder::Search || IsRecycleBin(node);
}

bool CanReceiveItems(const FolderPlace &node)
{
    return node.level > 1 || IsRecycleBin(node);
}

bool CanAddNotesAndArtFiles(const FolderPlace &node)
{
    return CanReceiveItems(node) && !IsProductClipboard(node) && !IsRecycleBin(node);
}

// The made-up keys sort after ordinary names, so the root's children come out as "Private (demo)",
// "Shared", "Search", "Recycle Bin".
QString FolderOrderKey(const FolderPlace &node)
{
    if (node.id == ProjectFolder::Search && node.level == 1)
        return QStringLiteral("ZZZZZA");
    if (IsRecycleBin(node))
        return QStringLiteral("ZZZZZB");
    return node.name;
}

int CompareFolderOrder(const FolderPlace &a, const FolderPlace &b)
{
    return QString::compare(FolderOrderKey(a), FolderOrderKey(b), Qt::CaseInsensitive);
}

namespace {

void sortTree(FolderNode &root)
{
    struct Pending
    {
        FolderNode *node;
        int level;
    };
    std::vector<Pending> stack { { &root, 0 } };
    while (!stack.empty()) {
        const Pending p = stack.back();
        stack.pop_back();
        const int childLevel = p.level + 1;
        // The sort is stable, so names that differ only in case, such as "clients" and "Clients",
        // keep the order they were listed in.
        std::stable_sort(p.node->children.begin(), p.node->children.end(),
                         [childLevel](const FolderNode &a, const FolderNode &b) {
                             return CompareFolderOrder({ childLevel, a.text, a.id },
                                                       { childLevel, b.text, b.id })
                                 < 0;
                         });
        // Pointers to the children are taken only after the sort, which moves nodes between the
        // vector's slots.
        for (FolderNode &child : p.node->children)
            stack.push_back({ &child, childLevel });
    }
}

} // namespace

FolderNode BuildFolderTree(const QList<ProjectFolderEntry> &folders, ProjectCenterMode mode,
                           const QString &loginId)
{
    const bool saving = mode == ProjectCenterMode::Save;
    // Maps a parent id to the positions of its records in reply order, so finding a node's
    // children does not scan the whole list again.
    QHash<qint32, QList<int>> byParent;
    for (int i = 0; i < folders.size(); ++i)
        byParent[folders[i].parent].append(i);

    FolderNode root { QLatin1String(RootFolderText), 0, FolderPicture::Folder, {} };
    root.children.push_back({ QLatin1String(SharedFolderText), ProjectFolder::Shared,
                              FolderPicture::Folder, {} });
    root.children.push_back(
        { PrivateFolderText(loginId), ProjectFolder::Private, FolderPicture::Folder, {} });
    // Bins hang under the root wherever they are listed; kept apart (stable addresses) until
    // the root's other children are done.
    std::deque<FolderNode> bins;
    // Ids already in the tree. A repeated record is dropped here, which also stops a parent link
    // that leads back to a placed folder from being followed forever.
    QSet<qint32> placed;

    // Each node's children are all added before any is descended into, so the pointers taken
    // into a finished children vector stay valid.
    struct Pending
    {
        FolderNode *node;
        int level;
    };
    // The last entry is taken first, so the whole of "Shared" is walked before the private node;
    // an id listed under both therefore ends up under "Shared".
    std::vector<Pending> stack { { &root.children[1], 1 }, { &root.children[0], 1 } };
    while (!stack.empty()) {
        const auto [node, level] = stack.back();
        stack.pop_back();
        // A node at level 64 is still placed but gets no children, so 64 is the deepest level
        // reached.
        if (level >= FolderTreeDepthLimit)
            continue;
        const auto it = byParent.constFind(node->id);
        if (it == byParent.cend())
            continue;
        std::vector<Pending> descend;
        for (int index : *it) {
            const ProjectFolderEntry &record = folders[index];
            // The built-in nodes use negative ids, so a record with such an id could otherwise
            // pass for one of them.
            if (record.id <= 0 || placed.contains(record.id))
                continue;
            const QString name = Win1252Codec::toUnicode(record.name);
            if (name.compare(QLatin1String(RecycleBinFolderName), Qt::CaseInsensitive) == 0) {
                // The bin is not descended into either, so its subfolders are left out with it.
                if (saving)
                    continue;
                placed.insert(record.id);
                bins.push_back({ QLatin1String(RecycleBinText), record.id,
                                 FolderPicture::RecycleBin, {} });
                // Depth starts again at 1, since the bin ends up directly under the root however
                // deep its record was found.
                descend.push_back({ &bins.back(), 1 });
                continue;
            }
            placed.insert(record.id);
            node->children.push_back({ name, record.id, FolderPicture::Folder, {} });
        }
        for (FolderNode &child : node->children)
            if (child.id > 0 && byParent.contains(child.id))
                descend.push_back({ &child, level + 1 });
        // Reply order among the ones pushed: the last pushed is taken first.
        for (auto d = descend.rbegin(); d != descend.rend(); ++d)
            stack.push_back(*d);
    }
    // Added only after the walk: growing the root's children earlier could move "Shared" and the
    // private node while the stack still points at them.
    if (!saving)
        root.children.push_back(
            { QLatin1String(SearchFolderText), ProjectFolder::Search, FolderPicture::Search, {} });
    for (FolderNode &bin : bins)
        root.children.push_back(std::move(bin));
    sortTree(root);
    return root;
}

bool SelectsFolder(const FolderSelection &rule, const FolderPlace &node)
{
    if (rule.selectId > 0 && node.id == rule.selectId)
        return true;
    // Not limited to ids above 0, so a last save into the private node (-3) is found again. A
    // value of 0 matches the root, which is also the result when nothing matches.
    if (rule.mode == ProjectCenterMode::Save && node.id == rule.lastSavedFolder)
        return true;
    if (rule.lastOpenedFolder > 0 && node.id == rule.lastOpenedFolder)
        return true;
    return rule.mode == ProjectCenterMode::OpenProducts && IsProductClipboard(node);
}

QList<int> SelectedFolderPath(const FolderNode &root, const FolderSelection &rule)
{
    // A preorder walk keeping each visited node's parent entry and child index, so the path
    // of the last match is read back at the end.
    struct Visit
    {
        const FolderNode *node;
        int level;
        int parent;
        int childIndex;
    };
    std::vector<Visit> visited;
    std::vector<Visit> stack { { &root, 0, -1, -1 } };
    int selected = -1;
    while (!stack.empty()) {
        const Visit v = stack.back();
        stack.pop_back();
        const int self = int(visited.size());
        visited.push_back(v);
        if (SelectsFolder(rule, { v.level, v.node->text, v.node->id }))
            selected = self;
        const auto &children = v.node->children;
        // Pushed from last to first, so that the first child is taken first and "last match" means
        // last in tree order.
        for (int i = int(children.size()) - 1; i >= 0; --i)
            stack.push_back({ &children[std::size_t(i)], v.level + 1, self, i });
    }
    QList<int> path;
    // Stops at the root, entry 0, and does not start at all for -1, so both give an empty path.
    // For the first folder under the root's second child it collects 0, then 1, and the reversal
    // makes that 1, 0.
    for (int at = selected; at > 0; at = visited[std::size_t(at)].parent)
        path.append(visited[std::size_t(at)].childIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

bool ExpandsOnLoad(const FolderPlace &node)
{
    return node.level == 0 || (node.level == 1 && !IsRecycleBin(node));
}

QString ItemTypeName(int type)
{
    // An unknown number matches no case and falls through to the empty string at the end.
    switch (ProjectItemType(type)) {
    case ProjectItemType::Product:
        return QStringLiteral("Product");
    case ProjectItemType::Search:
        return QStringLiteral("Search");
    case ProjectItemType::Presentation:
        return QStringLiteral("Presentation");
    case ProjectItemType::CatalogPage:
        return QStringLiteral("Catalog Page");
    case ProjectItemType::Note:
        return QStringLiteral("Note");
    case ProjectItemType::Artwork:
        return QStringLiteral("Artwork");
    case ProjectItemType::PresProduct:
        return QStringLiteral("Pres Product");
    }
    return QString();
}
