// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/projectcenter/projectaccess.h"
#include "dirserver/areas/projectcenter/projectrows.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/storeworker.h"

#include "common/protocol/projectcentercodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The replies and reasons the Project Center's handlers share: a success flag and the reason
// the client shows after a refusal.
namespace ProjectReplies {

inline constexpr char kUnreadable[] = "The request could not be read.";
inline constexpr char kNoFolder[] = "The folder no longer exists.";
inline constexpr char kNoItem[] = "The item no longer exists.";
inline constexpr char kNotYourFolder[] = "Only the folder's owner can change it.";
inline constexpr char kNotYourItem[] = "Only the item's owner can change it.";
inline constexpr char kSystemFolder[]
    = "This folder belongs to the Project Center and cannot be changed.";
inline constexpr char kEmptyName[] = "Please enter a name.";
inline constexpr char kColonName[] = "Names cannot begin with a colon.";
inline constexpr char kNoTarget[] = "Items cannot be placed in this folder.";

inline QByteArray bytes(const QString &text)
{
    return Win1252Codec::fromUnicode(text);
}

inline QString text(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

inline QByteArray done()
{
    return EncodeProjectReply({ true, {} });
}

inline QByteArray refused(const char *reason)
{
    return EncodeProjectReply({ false, reason });
}

inline QByteArray refused(const QString &reason)
{
    return EncodeProjectReply({ false, bytes(reason) });
}

inline bool isSystemName(const QString &name)
{
    return name.startsWith(u':');
}

// A name as it is kept: trimmed, at most limit characters.
inline QString cleanName(const QByteArray &name, int limit)
{
    return text(name).trimmed().left(limit);
}

// Why the account may not change the folder; null when it may.
inline const char *folderRefusal(const StoredFolder *folder, int companyId)
{
    if (!folder)
        return kNoFolder;
    if (isSystemName(folder->name))
        return kSystemFolder;
    return folder->companyId != companyId ? kNotYourFolder : nullptr;
}

// Why the account may not change the item; null when it may.
inline const char *itemRefusal(const std::optional<StoredItem> &item, int companyId)
{
    if (!item)
        return kNoItem;
    return item->companyId != companyId ? kNotYourItem : nullptr;
}

// What a text command sends before login: the empty text, which the client reads as a refusal.
inline QByteArray notLoggedIn()
{
    return WireFrame::textPayload({});
}

// Registers handlers' method for code, for logged-in connections; refusal goes to others.
template<class Handlers>
void addCommand(CommandTable &table, const Handlers *handlers, quint16 code,
                const QByteArray &refusal,
                QByteArray (Handlers::*method)(const ClientConnection &, const QByteArray &) const,
                CommandTable::Payload payload = CommandTable::Payload::Text)
{
    table.add(
        code, CommandTable::Access::LoggedIn, refusal,
        [handlers, method](ClientConnection &c, const QByteArray &p) {
            return (handlers->*method)(c, p);
        },
        payload);
}

// A command run off the server's thread, on a StoreWorker's connection to the database.
using WorkerCommand = QByteArray (*)(const ProjectAccess &access, int companyId,
                                     const QByteArray &payload);

// The bytes of file a worker command's request would write or read, looked up on the server's
// thread (an estimate that only picks the worker's lane; the job checks every right itself).
using WorkerJobBytes = qint64 (*)(const ProjectAccess &access, const QByteArray &payload);

// Registers command for code, for logged-in connections, to run on worker in the account's
// turn with access's rules over the worker's connection; the client's reply, and its later
// requests, wait for it. refusal goes to others. jobBytes, when given, tells a large job
// (StoreWorker::Size) from a small one.
inline void addWorkerCommand(CommandTable &table, StoreWorker &worker, const ProjectAccess &access,
                             quint16 code, const QByteArray &refusal, WorkerCommand command,
                             CommandTable::Payload payload = CommandTable::Payload::Text,
                             WorkerJobBytes jobBytes = nullptr)
{
    table.add(
        code, CommandTable::Access::LoggedIn, refusal,
        [&worker, &access, command, jobBytes](ClientConnection &c, const QByteArray &p) {
            const StoreWorker::Size size = jobBytes ? StoreWorker::sizeOf(jobBytes(access, p))
                                                    : StoreWorker::Size::Small;
            c.answerWhenReady(worker.run(
                c.companyId(),
                [access, companyId = c.companyId(), p, command](DirStore &store) {
                    return command(access.on(store), companyId, p);
                },
                size));
            return QByteArray();
        },
        payload);
}

} // namespace ProjectReplies
