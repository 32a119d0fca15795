// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "common/protocol/projectcentercodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TCM;

// The typed requests of the Project Center: folders, items, their files and properties. Each
// sends one command on cm and waits for its answer (see servercall.h). The commands that
// answer a success flag and a text return it as a ProjectReply: refused with the server's
// reason in its text, answered with the text after the flag (an upload's new key).
namespace calls {

// Folders. The list is refused when the reply is empty and failed when it cannot be read; a
// new folder's id is refused when 0.
ServerCall<QList<ProjectFolderEntry>> projectFolders(TCM &cm);
ServerCall<qint32> newProjectFolder(TCM &cm, qint32 parent);
ServerCall<ProjectReply> renameProjectFolder(TCM &cm, const ProjectRename &rename);
ServerCall<ProjectReply> deleteProjectFolder(TCM &cm, qint32 folderId);
ServerCall<ProjectReply> moveProjectFolder(TCM &cm, const ProjectMove &move);
ServerCall<ProjectReply> emptyRecycleBin(TCM &cm, qint32 binId);
ServerCall<ProjectReply> restoreProjectFolder(TCM &cm, qint32 folderId);

// Items, one request per item.
ServerCall<ProjectItemList> projectItems(TCM &cm, const ProjectItemListRequest &request);
ServerCall<ProjectReply> saveProjectItem(TCM &cm, const ProjectUpload &upload);
ServerCall<ProjectReply> deleteProjectItem(TCM &cm, qint32 key);
ServerCall<ProjectReply> renameProjectItem(TCM &cm, const ProjectRename &rename);
ServerCall<ProjectReply> moveProjectItem(TCM &cm, const ProjectMove &move);
ServerCall<ProjectReply> copyProjectItem(TCM &cm, qint32 key);
ServerCall<ProjectReply> restoreProjectItem(TCM &cm, qint32 key);
ServerCall<ProjectReply> lockProjectItems(TCM &cm, const ProjectLockRequest &request);

// An item's stored file saved as folder/fileName (overwritten, with the server's file time).
ServerCall<bool> downloadProjectItem(TCM &cm, qint32 key, const QString &folder,
                                     const QString &fileName);
// Records that the user opened the item; refused when the server did not.
ServerCall<bool> logProjectItemOpen(TCM &cm, qint32 key);
// Refused when the server says no; the reason is not kept.
ServerCall<ProjectProperties> projectProperties(TCM &cm, const ProjectPropertiesRequest &request);
// Refused when the reply does not name the key asked for (the item is unknown).
ServerCall<ProjectItemInfo> projectItemInfo(TCM &cm, qint32 key);
// The path of the item's folder ("Private (demo)\Spring Promotion"); refused when empty.
ServerCall<QByteArray> projectItemPath(TCM &cm, qint32 key);

} // namespace calls
