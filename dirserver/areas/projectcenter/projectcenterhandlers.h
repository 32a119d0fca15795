// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>

class ClientConnection;
class CommandTable;
class ProjectTree;
struct StoredItem;

// The Project Center's commands (docs/protocol.md): folders (1038-1041, 1046, 1073, 1072),
// items (1042-1045, 1047, 1056-1060, 1074, 1087, 1095). An account sees its own folders and
// the shared ones of its main account's logins, and changes only its own; every refusal says
// why. Items in the clipboard that are not locked go after 30 days, when it is next listed.
class ProjectCenterHandlers : public AreaHandlers
{
public:
    static constexpr int kClipboardDays = 30;
    static constexpr int kSearchLimit = 500;

    // now: the clock the handlers date by; the system's when empty.
    explicit ProjectCenterHandlers(ServerContext &context, std::function<QDateTime()> now = {});
    void registerWith(CommandTable &table) override;

    // The account's tree, its recycle bin and clipboard made first if it has none.
    ProjectTree tree(int companyId);

private:
    QByteArray folderList(const ClientConnection &c);
    QByteArray newFolder(const ClientConnection &c, const QByteArray &payload);
    QByteArray renameFolder(const ClientConnection &c, const QByteArray &payload);
    QByteArray deleteFolder(const ClientConnection &c, const QByteArray &payload);
    QByteArray moveFolder(const ClientConnection &c, const QByteArray &payload);
    QByteArray restoreFolder(const ClientConnection &c, const QByteArray &payload);
    QByteArray emptyBin(const ClientConnection &c, const QByteArray &payload);
    QByteArray itemList(const ClientConnection &c, const QByteArray &payload);
    QByteArray saveItem(const ClientConnection &c, const QByteArray &payload);
    QByteArray deleteItem(const ClientConnection &c, const QByteArray &payload);
    QByteArray renameItem(const ClientConnection &c, const QByteArray &payload);
    QByteArray moveItem(const ClientConnection &c, const QByteArray &payload);
    QByteArray copyItem(const ClientConnection &c, const QByteArray &payload);
    QByteArray restoreItem(const ClientConnection &c, const QByteArray &payload);
    QByteArray lockItems(const ClientConnection &c, const QByteArray &payload);
    QByteArray download(const ClientConnection &c, const QByteArray &payload);
    QByteArray logOpen(const ClientConnection &c, const QByteArray &payload);
    QByteArray properties(const ClientConnection &c, const QByteArray &payload);
    QByteArray itemInfo(const ClientConnection &c, const QByteArray &payload);
    QByteArray itemPath(const ClientConnection &c, const QByteArray &payload);

    // The item when the account sees it (its folder is in the account's tree).
    std::optional<StoredItem> visibleItem(const ProjectTree &tree, int itemKey) const;
    // The quota's reason when the account may not add entries or bytes; empty when it may.
    QString quotaRefusal(int companyId, qint64 entries, qint64 bytes) const;
    QString ownerLogin(int companyId) const;
    int mainAccount(int companyId) const;

    ServerContext &m_context;
    std::function<QDateTime()> m_now;
};
