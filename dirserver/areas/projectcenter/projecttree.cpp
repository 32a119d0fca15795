// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/projectcenter/projecttree.h"

#include "common/protocol/projectitems.h"

#include <QSet>

#include <algorithm>

// Indexes one account's folder rows by id and works out where a folder belongs by following parent
// links upward until the Shared or Private root id is met. The rows are copied into the hash once,
// here, and the other methods only read them. chain() does the upward walk for find(), path(),
// isWithin() and subtree(), which all take an empty chain to mean that the folder is outside the
// tree. folders() walks by itself so that folders with common parents share one answer.
ProjectTree::ProjectTree(const QList<StoredFolder> &folders, int companyId, const QString &loginId)
    : m_loginId(loginId)
{
    m_folders.reserve(folders.size());
    for (const StoredFolder &f : folders) {
        m_folders.insert(f.folderId, f);
        // The bin and the clipboard count only directly below the private root and in the
        // account's own company. The first match in list order wins; 0 stands for none, which
        // inBin() relies on.
        if (f.companyId != companyId || f.parent != ProjectFolder::Private)
            continue;
        if (f.name == binName() && m_bin == 0)
            m_bin = f.folderId;
        else if (f.name == clipboardName() && m_clipboard == 0)
            m_clipboard = f.folderId;
    }
}

QList<int> ProjectTree::chain(int folderId) const
{
    QList<int> up;
    QSet<int> seen;
    int at = folderId;
    while (at != ProjectFolder::Shared && at != ProjectFolder::Private) {
        const auto it = m_folders.constFind(at);
        // Without the seen check a loop would never end: with 5 below 7 and 7 below 5, the third
        // step meets 5 again and gives up.
        if (it == m_folders.constEnd() || seen.contains(at))
            return {};
        seen.insert(at);
        up.append(at);
        at = it->parent;
    }
    // Folder 12 in folder 7 of the private root gives {12, 7, Private}. A root id passed in gives
    // a chain of just itself.
    up.append(at);
    return up;
}

const StoredFolder *ProjectTree::find(int folderId) const
{
    const auto it = m_folders.constFind(folderId);
    if (it == m_folders.constEnd() || chain(folderId).isEmpty())
        return nullptr;
    // Points into the hash, so it must not outlive the tree.
    return &*it;
}

QList<StoredFolder> ProjectTree::folders() const
{
    // Each folder's way up is walked once: a walk stops at the first folder already placed,
    // and all it passed share that answer.
    enum Reach : char { Walking, Reaches, Outside };
    QHash<int, Reach> reach;
    reach.reserve(m_folders.size());
    QList<int> walked;
    QList<StoredFolder> inTree;
    inTree.reserve(m_folders.size());
    for (const StoredFolder &f : m_folders) {
        walked.clear();
        Reach found = Outside;
        for (int at = f.folderId;;) {
            if (at == ProjectFolder::Shared || at == ProjectFolder::Private) {
                found = Reaches;
                break;
            }
            const auto known = reach.constFind(at);
            if (known != reach.constEnd()) {
                found = *known == Walking ? Outside : *known; // Walking: a cycle
                break;
            }
            const auto up = m_folders.constFind(at);
            if (up == m_folders.constEnd())
                break;
            reach.insert(at, Walking);
            walked.append(at);
            at = up->parent;
        }
        // With 9 below 7 below Private, walking 9 settles 7 as well, and the later turn for 7
        // stops at its first lookup.
        for (const int id : walked)
            reach[id] = found;
        if (found == Reaches)
            inTree.append(f);
    }
    // A QHash is iterated in no fixed order, so the sort is what makes the result repeatable.
    std::sort(inTree.begin(), inTree.end(),
              [](const StoredFolder &a, const StoredFolder &b) { return a.folderId < b.folderId; });
    return inTree;
}

QString ProjectTree::path(int folderId) const
{
    const QList<int> up = chain(folderId);
    if (up.isEmpty())
        return {};
    QStringList parts { up.last() == ProjectFolder::Shared
                            ? QStringLiteral("Shared")
                            : QStringLiteral("Private (") + m_loginId + u')' };
    // The root sits last in the chain and is already in parts, so this starts one before it and
    // runs down to the folder itself at 0.
    for (qsizetype i = up.size() - 2; i >= 0; --i) {
        const QString &name = m_folders.value(up.at(i)).name;
        parts.append(name.startsWith(u':') ? name.mid(1) : name);
    }
    return parts.join(u'\\');
}

bool ProjectTree::isWithin(int folderId, int ancestor) const
{
    return chain(folderId).contains(ancestor);
}

QList<int> ProjectTree::subtree(int folderId) const
{
    // This also makes the walk below finite: a folder has one parent, so no cycle can hang below a
    // folder that reaches a root.
    if (chain(folderId).isEmpty())
        return {};
    // Each folder once, from its parent down: a chain thousands deep is walked in one pass,
    // not once for every folder in it.
    QHash<int, QList<int>> children;
    children.reserve(m_folders.size());
    for (const StoredFolder &f : m_folders)
        children[f.parent].append(f.folderId);
    QList<int> below { folderId };
    // The list is queue and result in one. It grows during the loop, so it is read by index and
    // its size is asked again each turn.
    for (qsizetype next = 0; next < below.size(); ++next)
        below += children.value(below.at(next));
    std::sort(below.begin(), below.end());
    return below;
}
