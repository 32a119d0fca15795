// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/projectcenter/projectaccess.h"
#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"
#include "dirserver/store/storeworker.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>

class ClientConnection;
class CommandTable;

// The Project Center's folder commands (docs/protocol.md): 1038 the list, 1039 new, 1040
// rename, 1041 delete to the bin, 1046 move, 1072 empty the bin, 1073 restore, and 1058 the
// properties of a folder or an item. An account sees its own folders and the shared ones of
// its main account's logins, and changes only its own; every refusal says why. A move marks
// every folder below the one moved, and emptying the bin deletes what may be thousands of
// folders and files of many megabytes: both run on a StoreWorker while the server serves the
// others. The bin is emptied in slices, each a job of its own, with the server's turn between
// them: where jobs run on the server's thread (a store in memory), a bin of thousands of
// folders holds the others for one slice at a time, not for its whole.
class ProjectFolderHandlers : public AreaHandlers
{
public:
    // now: the clock the handlers date by; the system's when empty.
    explicit ProjectFolderHandlers(ServerContext &context, std::function<QDateTime()> now = {});
    void registerWith(CommandTable &table) override;

private:
    QByteArray folderList(const ClientConnection &c, const QByteArray &) const;
    QByteArray newFolder(const ClientConnection &c, const QByteArray &payload) const;
    QByteArray renameFolder(const ClientConnection &c, const QByteArray &payload) const;
    QByteArray deleteFolder(const ClientConnection &c, const QByteArray &payload) const;
    QByteArray restoreFolder(const ClientConnection &c, const QByteArray &payload) const;
    // Off the server's thread, on the worker's connection.
    static QByteArray moveFolder(const ProjectAccess &access, int companyId,
                                 const QByteArray &payload);
    QByteArray properties(const ClientConnection &c, const QByteArray &payload) const;
    void emptyBin(ClientConnection &c, const QByteArray &payload);

    class BinEmptier;

    ProjectAccess m_access;
    StoreWorker m_worker;
};
