// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/projectcentercalls.h"

#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"

namespace calls {

namespace {

// A text reply with a success flag: answered when the flag says so, refused (with the
// server's reason) otherwise.
ServerCall<ProjectReply> flagged(TCM &cm, quint16 code, const QByteArray &payload)
{
    // whenReplied is used because the status depends on the reply's own flag; a plain map would
    // change just the value.
    return servercall::text(cm, code, payload).whenReplied([](const QByteArray &reply) {
        ProjectReply decoded = DecodeProjectReply(reply);
        // Taken before decoded is moved into the result below.
        const CallStatus status = decoded.ok ? CallStatus::Answered : CallStatus::Refused;
        return ServerCall<ProjectReply> { status, std::move(decoded) };
    });
}

} // namespace

ServerCall<QList<ProjectFolderEntry>> projectFolders(TCM &cm)
{
    // Without a third argument an unreadable list counts as failed, which sets it apart from the
    // empty reply's refusal.
    return servercall::decoded<QList<ProjectFolderEntry>>(
        servercall::text(cm, Command::PCFolderList, {}), DecodeProjectFolderList);
}

ServerCall<qint32> newProjectFolder(TCM &cm, qint32 parent)
{
    // The reply is the new folder's id itself, so a refusal carries no reason, unlike the flagged
    // requests.
    return servercall::number(cm, Command::PCNewFolder, EncodeProjectNewFolderRequest(parent));
}

ServerCall<ProjectReply> renameProjectFolder(TCM &cm, const ProjectRename &rename)
{
    // Folders and items share the ProjectRename form, so the command code alone tells the server
    // which kind is meant.
    return flagged(cm, Command::PCRenameFolder, EncodeProjectRename(rename));
}

ServerCall<ProjectReply> deleteProjectFolder(TCM &cm, qint32 folderId)
{
    return flagged(cm, Command::PCDeleteFolder, EncodeProjectId(folderId));
}

ServerCall<ProjectReply> moveProjectFolder(TCM &cm, const ProjectMove &move)
{
    return flagged(cm, Command::PCMoveFolder, EncodeProjectMove(move));
}

ServerCall<ProjectReply> emptyRecycleBin(TCM &cm, qint32 binId)
{
    return flagged(cm, Command::PCEmptyRecycleBin, EncodeProjectId(binId));
}

ServerCall<ProjectReply> restoreProjectFolder(TCM &cm, qint32 folderId)
{
    return flagged(cm, Command::PCRestoreFolder, EncodeProjectId(folderId));
}

ServerCall<ProjectItemList> projectItems(TCM &cm, const ProjectItemListRequest &request)
{
    return servercall::decoded<ProjectItemList>(
        servercall::text(cm, Command::PCItemList, EncodeProjectItemListRequest(request)),
        DecodeProjectItemList);
}

ServerCall<ProjectReply> saveProjectItem(TCM &cm, const ProjectUpload &upload)
{
    return flagged(cm, Command::PCSaveItem, EncodeProjectUpload(upload));
}

ServerCall<ProjectReply> deleteProjectItem(TCM &cm, qint32 key)
{
    // Despite the plural command one key is sent, so deleting several items takes several calls,
    // each with its own outcome.
    return flagged(cm, Command::PCDeleteItems, EncodeProjectId(key));
}

ServerCall<ProjectReply> renameProjectItem(TCM &cm, const ProjectRename &rename)
{
    return flagged(cm, Command::PCRenameItem, EncodeProjectRename(rename));
}

ServerCall<ProjectReply> moveProjectItem(TCM &cm, const ProjectMove &move)
{
    return flagged(cm, Command::PCMoveItems, EncodeProjectMove(move));
}

ServerCall<ProjectReply> copyProjectItem(TCM &cm, qint32 key)
{
    return flagged(cm, Command::PCCopyItem, EncodeProjectId(key));
}

ServerCall<ProjectReply> restoreProjectItem(TCM &cm, qint32 key)
{
    // The second argument, true, sets this request apart from the folder restore, which leaves it
    // at its default.
    return flagged(cm, Command::PCRestoreItem, EncodeProjectId(key, true));
}

ServerCall<ProjectReply> lockProjectItems(TCM &cm, const ProjectLockRequest &request)
{
    return flagged(cm, Command::PCLockItems, EncodeProjectLockRequest(request));
}

ServerCall<bool> downloadProjectItem(TCM &cm, qint32 key, const QString &folder,
                                     const QString &fileName)
{
    // Takes a plain record id, not the EncodeProjectId form that delete, copy and restore use.
    return servercall::file(cm, Command::PCDownloadItem, EncodeRecordId(key), folder, fileName,
                            true, true);
}

ServerCall<bool> logProjectItemOpen(TCM &cm, qint32 key)
{
    return servercall::ok(cm, Command::PCLogOpen, EncodeRecordId(key));
}

ServerCall<ProjectProperties> projectProperties(TCM &cm, const ProjectPropertiesRequest &request)
{
    // Passing Refused makes a reply that does not decode count as the server's no, where
    // projectItems would report a failure.
    return servercall::decoded<ProjectProperties>(
        servercall::text(cm, Command::PCProperties, EncodeProjectPropertiesRequest(request)),
        DecodeProjectProperties, CallStatus::Refused);
}

ServerCall<ProjectItemInfo> projectItemInfo(TCM &cm, qint32 key)
{
    // The decoder needs the key to check that the reply is about the right item, so a lambda
    // supplies it. Asking for 12 and getting a reply that names 15 ends as a refusal, not as the
    // wrong item's data.
    return servercall::decoded<ProjectItemInfo>(
        servercall::text(cm, Command::PCItemInfo, EncodeRecordId(key)),
        [key](QByteArrayView reply) { return DecodeProjectItemInfo(reply, key); },
        CallStatus::Refused);
}

ServerCall<QByteArray> projectItemPath(TCM &cm, qint32 key)
{
    // The path is passed on as the server's bytes; turning it into a QString is left to the
    // caller.
    return servercall::text(cm, Command::ProjectCenterPath, EncodeRecordId(key));
}

} // namespace calls
