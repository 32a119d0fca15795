// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/projectitems.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <optional>

// The Project Center's layouts (docs/protocol.md). Texts are fields joined by tabs, sent with
// their zero byte; the decoders read only the bytes present and never size a list by a count
// the bytes cannot hold. Commands whose payload is a bare folder id or item key as text (1041,
// 1044, 1060, 1072, 1073) use EncodeProjectId; the 4-byte keys (1056, 1057, 1059, 1087) are
// recordid.h's.

// A folder name is at most this many characters; longer names are cut.
inline constexpr int ProjectFolderNameLimit = 51;

// The reply of the commands that answer a success flag and a text: the server's reason after
// a refusal, the new item's key after an upload.
struct ProjectReply
{
    bool ok = false;
    QByteArray text;

    bool operator==(const ProjectReply &) const = default;
};
QByteArray EncodeProjectReply(const ProjectReply &reply);
// An empty or unreadable reply is a refusal without a reason.
ProjectReply DecodeProjectReply(QByteArrayView reply);

// A folder id or item key alone as text; restoring an item (1074) sends it with a tab after.
QByteArray EncodeProjectId(qint32 id, bool trailingTab = false);
std::optional<qint32> DecodeProjectId(QByteArrayView payload, bool trailingTab = false);

// Command 1043: u32 N, the item text (folder, type, name, text, extension, key joined by tabs)
// and its zero byte (N bytes in all), then the file's bytes, if any.
struct ProjectUpload
{
    qint32 folderId = 0;
    int type = 0;
    QByteArray name;
    QByteArray text;
    QByteArray extension; // without the dot; empty without a file or without an extension
    qint32 itemKey = 0; // 0 for a new item, else the item it replaces
    QByteArray file;

    bool operator==(const ProjectUpload &) const = default;
};
QByteArray EncodeProjectUpload(const ProjectUpload &upload);
// Nothing unless N fits the bytes, the text ends at its zero byte and holds six fields with
// sound numbers.
std::optional<ProjectUpload> DecodeProjectUpload(QByteArrayView payload);

// Command 1038's reply: the count, then parent, name and id per folder.
struct ProjectFolderEntry
{
    qint32 parent = 0;
    QByteArray name;
    qint32 id = 0;

    bool operator==(const ProjectFolderEntry &) const = default;
};
QByteArray EncodeProjectFolderList(const QList<ProjectFolderEntry> &folders);
// Nothing for an empty reply, a count other than the folders present or a malformed id.
std::optional<QList<ProjectFolderEntry>> DecodeProjectFolderList(QByteArrayView reply);

// Command 1039: "New Folder", a tab and the parent's id; the reply is the new id (0 refused).
QByteArray EncodeProjectNewFolderRequest(qint32 parent);
std::optional<qint32> DecodeProjectNewFolderRequest(QByteArrayView payload);
inline constexpr char ProjectNewFolderName[] = "New Folder";

// Commands 1040 and 1045: a folder id or item key, a tab and the new name.
struct ProjectRename
{
    qint32 id = 0;
    QByteArray name;

    bool operator==(const ProjectRename &) const = default;
};
QByteArray EncodeProjectRename(const ProjectRename &rename);
std::optional<ProjectRename> DecodeProjectRename(QByteArrayView payload);

// Commands 1046 and 1047: a folder id or item key, a tab and the folder it goes to.
struct ProjectMove
{
    qint32 id = 0;
    qint32 target = 0;

    bool operator==(const ProjectMove &) const = default;
};
QByteArray EncodeProjectMove(const ProjectMove &move);
std::optional<ProjectMove> DecodeProjectMove(QByteArrayView payload);

// Command 1042: the folder id, a tab, the search text (only for ProjectFolder::Search) and a
// tab.
struct ProjectItemListRequest
{
    qint32 folderId = 0;
    QByteArray search;

    bool operator==(const ProjectItemListRequest &) const = default;
};
QByteArray EncodeProjectItemListRequest(const ProjectItemListRequest &request);
std::optional<ProjectItemListRequest> DecodeProjectItemListRequest(QByteArrayView payload);

// An item of 1042's reply: six tokens, and a seventh (its folder's path) in a search result
// or the recycle bin.
struct ProjectItemRow
{
    qint32 key = 0;
    QByteArray name;
    int type = 0;
    QByteArray updated;
    QByteArray extra;
    bool locked = false;
    QByteArray folder;

    bool operator==(const ProjectItemRow &) const = default;
};
// kind: ProjectFolder::Search or ProjectFolder::RecycleBin, or the folder's own id.
struct ProjectItemList
{
    qint32 kind = 0;
    QList<ProjectItemRow> items;

    bool operator==(const ProjectItemList &) const = default;
};
bool ProjectListHasFolders(qint32 kind);
QByteArray EncodeProjectItemList(const ProjectItemList &list);
// Nothing unless the count and kind are numbers and the count's items are all there.
std::optional<ProjectItemList> DecodeProjectItemList(QByteArrayView reply);

// Command 1058: 'F' and a folder id or 'I' and an item key, joined by a tab.
struct ProjectPropertiesRequest
{
    bool folder = false;
    qint32 id = 0;

    bool operator==(const ProjectPropertiesRequest &) const = default;
};
QByteArray EncodeProjectPropertiesRequest(const ProjectPropertiesRequest &request);
std::optional<ProjectPropertiesRequest> DecodeProjectPropertiesRequest(QByteArrayView payload);

// Its reply after the success flag; a refusal is a ProjectReply.
struct ProjectProperties
{
    QByteArray name;
    QByteArray created;
    QByteArray modified;
    QByteArray opened; // may be empty
    QByteArray owner; // may be empty

    bool operator==(const ProjectProperties &) const = default;
};
QByteArray EncodeProjectProperties(const ProjectProperties &properties);
// Nothing unless the flag says success.
std::optional<ProjectProperties> DecodeProjectProperties(QByteArrayView reply);

// Command 1059's reply (the request is the 4-byte key): key, folder, type, name, text, last
// update, extension. The key is 0 when the item is unknown.
struct ProjectItemInfo
{
    qint32 key = 0;
    qint32 folderId = 0;
    int type = 0;
    QByteArray name;
    QByteArray text;
    QByteArray updated;
    QByteArray extension;

    bool operator==(const ProjectItemInfo &) const = default;
};
QByteArray EncodeProjectItemInfo(const ProjectItemInfo &info);
// Nothing unless the reply names the key asked for.
std::optional<ProjectItemInfo> DecodeProjectItemInfo(QByteArrayView reply, qint32 key);

// Command 1095: the keys joined by ',', a tab and "1" to lock or "0" to unlock.
struct ProjectLockRequest
{
    QList<qint32> keys;
    bool lock = false;

    bool operator==(const ProjectLockRequest &) const = default;
};
QByteArray EncodeProjectLockRequest(const ProjectLockRequest &request);
std::optional<ProjectLockRequest> DecodeProjectLockRequest(QByteArrayView payload);

// What an open dialog hands its caller: per item key, extra and type (products), the key
// (presentations) or the extra (searches), each followed by a tab.
struct ProjectPick
{
    qint32 key = 0;
    QByteArray extra;
    int type = 0;

    bool operator==(const ProjectPick &) const = default;
};
QByteArray EncodeProjectPicks(ProjectCenterMode mode, const QList<ProjectPick> &picks);
// The picks of a result text; a piece whose numbers do not read ends the list there.
QList<ProjectPick> DecodeProjectPicks(ProjectCenterMode mode, QByteArrayView text);
