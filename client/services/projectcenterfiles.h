// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/projectcentercodec.h"
#include "common/protocol/projectitems.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The Project Center's helpers that only talk to the server, for every subsystem that saves
// into it or opens from it: uploads, downloads into working copies in the session folder, item
// info, the open log and an item's folder path. Each connects first (EnsureConnected) and gives
// nothing, without a box of its own, when that fails; the log and the path only ask while
// connected.

// Uploads count items of one type to folder, each with file's bytes (none when file is empty).
// Item i's name and text are tab fields 2i and 2i + 1 of items. An item the server refuses, or
// that could not be sent, is reported in a box "Could not save item" (with the server's
// reason) and the others still go; one sent whose reply never came, in a box "Item may have
// been saved" that says where to look (folderPath, the folder as the server shows its path,
// when the caller knows it). True only when every item was saved; itemKey (the key every item
// replaces, 0 for new ones) then holds the last item's key, and 0 when the last one failed. A
// file that cannot be read is reported and nothing is sent. The file's extension is sent
// folded to what the record carries (FoldToWin1252), and a box "Extension changed" says so
// when that changed it.
bool UploadProjectCenterItem(int folder, ProjectItemType type, int count, const QByteArray &items,
                             const QString &file, qint32 &itemKey, const QString &folderPath = {});

// The item's stored file written to path (replaced); true when a file arrived and was written.
bool DownloadProjectCenterFile(qint32 itemKey, const QString &path);
// The item's stored file in a new working copy (MakeProjectCenterTempName) with the server's
// extension as ProjectCenterFileExtension allows it; its path, or nothing (with a box when no
// working copy could be made) and no file left behind.
QString DownloadProjectCenterWorkingCopy(qint32 itemKey, QByteArrayView serverExtension);

// The item's name, text and extension; nothing when the server does not know the key.
std::optional<ProjectItemInfo> GetProjectCenterItemInfo(qint32 itemKey);
// Tells the server the user opened the item; false when not connected or not recorded.
bool LogProjectCenterOpen(qint32 itemKey);
// The path of the item's folder as the server shows it; empty when not connected or unknown.
QByteArray ProjectCenterItemPath(qint32 itemKey);

// A file extension the server sent, as a working copy may carry it: 1 to 10 ASCII letters or
// digits, else none. No server text ever reaches a path otherwise.
QString ProjectCenterFileExtension(QByteArrayView serverExtension);
// A new, empty working copy in the session folder ("PC_T" and a unique part, then "." and
// extension unless it is empty), created exclusively so no other caller gets the same name.
// False, path untouched, without a session folder or when the file cannot be created.
bool MakeProjectCenterTempName(QString &path, const QString &extension);
// The session folder's copy named after its item: "PC_" + key + "." + extension. Not checked.
QString MakeProjectCenterFileName(qint32 itemKey, const QString &extension);
