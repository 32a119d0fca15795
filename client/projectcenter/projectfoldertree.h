// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/projectcentercodec.h"
#include "common/protocol/projectitems.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <vector>

// The rules of the Project Center's folder tree, apart from the widgets that show it: which
// node a folder becomes, how siblings are ordered, what a node allows, and which node a
// (re)load selects.

// A node as the rules see it: its depth (0 for the root "Folders"), its text and folder id.
struct FolderPlace
{
    int level = 0;
    QString name;
    qint32 id = 0;
};

inline constexpr char RootFolderText[] = "Folders";
inline constexpr char SharedFolderText[] = "Shared";
inline constexpr char SearchFolderText[] = "Search";
inline constexpr char RecycleBinText[] = "Recycle Bin";
// The server's names of its two system folders.
inline constexpr char RecycleBinFolderName[] = ":Recycle Bin";
inline constexpr char ProductClipboardFolderName[] = ":Product Clipboard";
// The private node's text: "Private (" + login + ")".
QString PrivateFolderText(const QString &loginId);

bool IsProductClipboard(const FolderPlace &node);
bool IsRecycleBin(const FolderPlace &node);
// Strict: whether the folder may not be renamed, deleted or moved; otherwise whether folders
// may not be created in it or moved under it.
bool IsProtectedFolder(const FolderPlace &node, bool strict);
// Items may be moved or saved into it.
bool CanReceiveItems(const FolderPlace &node);
// Notes and art files may be added: a folder of the user's below level 1, not a system one.
bool CanAddNotesAndArtFiles(const FolderPlace &node);

// Sibling order: "Search" and the recycle bin last under the root, everything else by name
// without regard to case (so the colon-named system folders come before lettered names).
QString FolderOrderKey(const FolderPlace &node);
// Negative, 0 or positive as a sorts before, with or after b.
int CompareFolderOrder(const FolderPlace &a, const FolderPlace &b);

// The picture a node is drawn with.
enum class FolderPicture { Folder, Search, RecycleBin };

inline constexpr int FolderTreeDepthLimit = 64;

struct FolderNode
{
    QString text;
    qint32 id = 0;
    FolderPicture picture = FolderPicture::Folder;
    std::vector<FolderNode> children;
};

// The whole tree of a folder list, sorted: the root "Folders" with "Shared" (-2) and the
// private node (-3) holding the folders whose parent links lead to them, "Search" (-4) in
// every mode but Save, and the recycle bin (the ":Recycle Bin" record wherever it is listed)
// directly under the root with its subfolders, left out in Save. Records under an unknown
// parent, in a cycle, listed again under an id already placed, or with an id not above 0 are
// left out, and so are folders deeper than FolderTreeDepthLimit below the root (the widgets
// that show a tree, and its own destruction, recurse by depth); the work is bounded by the
// records, without recursion.
FolderNode BuildFolderTree(const QList<ProjectFolderEntry> &folders, ProjectCenterMode mode,
                           const QString &loginId);

// What decides the node a load selects.
struct FolderSelection
{
    ProjectCenterMode mode = ProjectCenterMode::Browse;
    qint32 selectId = 0; // the folder asked for; only ids above 0 are looked for
    qint32 lastSavedFolder = 0; // the save dialog's last folder
    qint32 lastOpenedFolder = 0; // an open dialog's last folder; 0 for none
};
// Whether the node is one a load selects; in tree order the last such node stays selected
// (and the root when there is none).
bool SelectsFolder(const FolderSelection &rule, const FolderPlace &node);
// The node a load selects as the path of child indices from the root (empty: the root).
QList<int> SelectedFolderPath(const FolderNode &root, const FolderSelection &rule);
// Whether a load opens the node one level: the root and every level-1 node but the bin.
bool ExpandsOnLoad(const FolderPlace &node);

// The caption of an item type in the list's type column; empty for an unknown number.
QString ItemTypeName(int type);
