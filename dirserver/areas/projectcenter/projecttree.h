// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/projectcenter/projectrows.h"

#include <QHash>
#include <QList>
#include <QString>

// The folders one account sees, as a tree: where its recycle bin and clipboard are, the path
// a folder is shown by, and which folders lie below which. Parent links that do not lead to
// the shared or private root (a cycle, a parent the account does not see) leave a folder
// outside the tree.
class ProjectTree
{
public:
    ProjectTree(const QList<StoredFolder> &folders, int companyId, const QString &loginId);

    static QString binName() { return QStringLiteral(":Recycle Bin"); }
    static QString clipboardName() { return QStringLiteral(":Product Clipboard"); }

    int bin() const { return m_bin; }
    int clipboard() const { return m_clipboard; }
    // The folder when it is in the tree.
    const StoredFolder *find(int folderId) const;
    // In id order, only those in the tree.
    QList<StoredFolder> folders() const;
    // "Private (demo)\Spring Promotion", "Shared\Company Logos"; a system folder without its
    // colon.
    QString path(int folderId) const;
    // Whether ancestor is folderId itself or above it.
    bool isWithin(int folderId, int ancestor) const;
    bool inBin(int folderId) const { return m_bin != 0 && isWithin(folderId, m_bin); }
    // The folder and every folder below it, by id.
    QList<int> subtree(int folderId) const;

private:
    // The chain from the folder up to its root, the root (-2 or -3) last; empty outside the
    // tree.
    QList<int> chain(int folderId) const;

    QHash<int, StoredFolder> m_folders;
    QString m_loginId;
    int m_bin = 0;
    int m_clipboard = 0;
};
