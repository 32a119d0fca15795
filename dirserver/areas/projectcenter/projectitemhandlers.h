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

// The Project Center's item commands (docs/protocol.md): 1042 a folder's items, the bin or a
// search, 1043 upload, 1044 delete to the bin, 1045 rename, 1047 move, 1056 download, 1057 log
// an opening, 1059 item info, 1060 copy, 1074 restore, 1087 the item's path, 1095 lock.
// Items in the clipboard that are not locked go after 30 days, when it is next listed.
//
// What writes or reads a file, and a lock request's many items, runs on a StoreWorker while
// the server serves the others; the client's reply, and its later requests, wait for it. Each
// such write is one transaction there: a refused one leaves nothing.
class ProjectItemHandlers : public AreaHandlers
{
public:
    // now: the clock the handlers date by; the system's when empty.
    explicit ProjectItemHandlers(ServerContext &context, std::function<QDateTime()> now = {});
    void registerWith(CommandTable &table) override;

private:
    QByteArray itemList(const ClientConnection &c, const QByteArray &payload) const;
    QByteArray deleteItem(const ClientConnection &c, const QByteArray &payload) const;
    QByteArray renameItem(const ClientConnection &c, const QByteArray &payload) const;
    QByteArray moveItem(const ClientConnection &c, const QByteArray &payload) const;
    QByteArray restoreItem(const ClientConnection &c, const QByteArray &payload) const;
    QByteArray logOpen(const ClientConnection &c, const QByteArray &payload) const;
    QByteArray itemInfo(const ClientConnection &c, const QByteArray &payload) const;
    QByteArray itemPath(const ClientConnection &c, const QByteArray &payload) const;

    // Off the server's thread, on the worker's connection.
    static QByteArray saveItem(const ProjectAccess &access, int companyId,
                               const QByteArray &payload);
    static QByteArray copyItem(const ProjectAccess &access, int companyId,
                               const QByteArray &payload);
    static QByteArray lockItems(const ProjectAccess &access, int companyId,
                                const QByteArray &payload);
    static QByteArray download(const ProjectAccess &access, int companyId,
                               const QByteArray &payload);

    ProjectAccess m_access;
    StoreWorker m_worker;
};
