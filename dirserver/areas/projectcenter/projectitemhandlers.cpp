// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/projectcenter/projectitemhandlers.h"

#include "dirserver/areas/projectcenter/projectreplies.h"
#include "dirserver/areas/projectcenter/projectstore.h"
#include "dirserver/areas/projectcenter/projecttree.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/dostime.h"
#include "common/protocol/projectcentercodec.h"
#include "common/protocol/projectitems.h"
#include "common/protocol/recordid.h"
#include "common/wireframe.h"

#include <QHash>
#include <QSet>

using namespace ProjectReplies;

namespace {

// Handed to cleanName both when an item is saved and when it is renamed.
constexpr int kItemNameLimit = 255;
constexpr int kClipboardDays = 30;
// The most rows a search asks the store for, however short the words searched.
constexpr int kSearchLimit = 500;

// A single raw byte, 1 or 0, not the digit as a character.
QByteArray successByte(bool ok)
{
    return QByteArray(1, ok ? '\1' : '\0');
}

// Deleting and dropping on the bin alike: the item goes there remembering where it was.
QByteArray moveToBin(const ProjectAccess &access, const ProjectTree &t, const StoredItem &item)
{
    // Without this, a second delete would overwrite the folder that restoreItem returns the item
    // to.
    if (t.inBin(item.folderId))
        return refused("The item is already in the Recycle Bin.");
    return ProjectStore(access.store()).moveItem(item.itemKey, t.bin(), item.folderId, access.now())
        ? done()
        : refused(kNoItem);
}

// Runs write as one transaction of the access's store: kept when its reply says done, undone
// otherwise (or failed, with failure as the reason).
QByteArray inTransaction(const ProjectAccess &access, const char *failure,
                         const std::function<QByteArray()> &write)
{
    DirStore &store = access.store();
    // saveItem and copyItem read the tree and the quota inside write, so their checks and the
    // insert belong to the same transaction. write must not begin or commit one itself.
    if (!store.begin())
        return refused(failure);
    const QByteArray reply = write();
    // The reply itself decides: a refusal from write skips the commit, so whatever was written
    // before it is undone.
    if (DecodeProjectReply(reply).ok && store.commit())
        return reply;
    store.rollback();
    // When write was content but the commit failed, its reply would claim a success that didn't
    // happen, so failure replaces it. A refusal goes out with its own reason.
    return DecodeProjectReply(reply).ok ? refused(failure) : reply;
}

// The stored file of the item a request names (by key, as download and copy requests do).
qint64 namedFileBytes(const ProjectAccess &access, std::optional<qint32> key)
{
    // This gives only the size of the job to the worker. Whether the account may see the item is
    // decided later by the command itself, and a key that is unreadable or unknown counts as 0
    // bytes.
    const std::optional<StoredItem> item
        = key ? ProjectStore(access.store()).item(*key) : std::nullopt;
    return item ? item->fileSize : 0;
}

} // namespace

ProjectItemHandlers::ProjectItemHandlers(ServerContext &context, std::function<QDateTime()> now)
    : m_access(context.store, std::move(now))
    , m_worker(context.store)
{ }

void ProjectItemHandlers::registerWith(CommandTable &table)
{
    using Payload = CommandTable::Payload;
    const QByteArray no = notLoggedIn();
    const auto add = [&](quint16 code, const QByteArray &refusal, auto method,
                         Payload payload = Payload::Text) {
        addCommand(table, this, code, refusal, method, payload);
    };
    // Commands registered this way are static and get the access as an argument, so they don't
    // touch the handler object from the worker.
    const auto onWorker = [&](quint16 code, const QByteArray &refusal, WorkerCommand command,
                              Payload payload, WorkerJobBytes jobBytes = nullptr) {
        addWorkerCommand(table, m_worker, m_access, code, refusal, command, payload, jobBytes);
    };
    // A large file is written or read beside the small requests, not before them.
    const WorkerJobBytes uploaded = [](const ProjectAccess &, const QByteArray &payload) {
        // The payload's size stands for the file's, which saves decoding the upload twice.
        return qint64(payload.size());
    };
    // This and the next one must decode the key as their commands do: download reads a record id,
    // copyItem a project id. With the wrong decoder the size would be that of another item or 0.
    const WorkerJobBytes downloaded = [](const ProjectAccess &access, const QByteArray &payload) {
        return namedFileBytes(access, DecodeRecordId(payload));
    };
    const WorkerJobBytes copied = [](const ProjectAccess &access, const QByteArray &payload) {
        return namedFileBytes(access, DecodeProjectId(payload));
    };
    add(Command::PCItemList, no, &ProjectItemHandlers::itemList);
    onWorker(Command::PCSaveItem, no, &ProjectItemHandlers::saveItem, Payload::Upload, uploaded);
    add(Command::PCDeleteItems, no, &ProjectItemHandlers::deleteItem);
    add(Command::PCRenameItem, no, &ProjectItemHandlers::renameItem);
    add(Command::PCMoveItems, no, &ProjectItemHandlers::moveItem);
    // A download's reply is the file's bytes with no room for a reason, so the refusal is empty,
    // like the failures inside download().
    onWorker(Command::PCDownloadItem, {}, &ProjectItemHandlers::download, Payload::Fixed,
             downloaded);
    // The refusals here and on the next command have the form of the command's normal reply, so
    // the client reads them like any other failure.
    add(Command::PCLogOpen, successByte(false), &ProjectItemHandlers::logOpen, Payload::Fixed);
    add(Command::PCItemInfo, EncodeProjectItemInfo({}), &ProjectItemHandlers::itemInfo,
        Payload::Fixed);
    onWorker(Command::PCCopyItem, no, &ProjectItemHandlers::copyItem, Payload::Text, copied);
    add(Command::PCRestoreItem, no, &ProjectItemHandlers::restoreItem);
    add(Command::ProjectCenterPath, no, &ProjectItemHandlers::itemPath, Payload::Fixed);
    onWorker(Command::PCLockItems, no, &ProjectItemHandlers::lockItems, Payload::Text);
}

QByteArray ProjectItemHandlers::itemList(const ClientConnection &c, const QByteArray &payload) const
{
    const std::optional<ProjectItemListRequest> request = DecodeProjectItemListRequest(payload);
    if (!request)
        return WireFrame::textPayload({});
    const ProjectTree t = m_access.tree(c.companyId());
    ProjectStore store(m_access.store());
    ProjectItemList list { request->folderId, {} };
    QList<StoredItem> items;
    // A search isn't a folder of the tree, so it is handled before the id is looked up.
    if (request->folderId == ProjectFolder::Search) {
        // Folders in the bin are left out, so what was deleted along with its folder isn't found.
        QList<int> searched;
        for (const StoredFolder &f : t.folders())
            if (!t.inBin(f.folderId))
                searched.append(f.folderId);
        const QString words = text(request->search).trimmed();
        // Blank words list nothing. Without this test the pattern would be two wildcards and match
        // every item.
        if (!words.isEmpty()) {
            QString pattern = words;
            // The backslash has to be doubled first, or the ones put before % and _ would be
            // doubled as well. The words 50%_a become 50\%\_a, and between the outer wildcards
            // they match only those very characters.
            pattern.replace(u'\\', QStringLiteral("\\\\"))
                .replace(u'%', QStringLiteral("\\%"))
                .replace(u'_', QStringLiteral("\\_"));
            items = store.search(searched, u'%' + pattern + u'%', kSearchLimit);
        }
    } else {
        // The client names the clipboard by a fixed id; the tree knows which folder it is for this
        // account.
        const int folderId = request->folderId == ProjectFolder::ProductClipboard
            ? t.clipboard()
            : request->folderId;
        if (!t.find(folderId))
            return WireFrame::textPayload({});
        // The kind decides below which path each item shows.
        if (folderId == t.bin())
            list.kind = ProjectFolder::RecycleBin;
        items = store.items(folderId);
        if (folderId == t.clipboard()) {
            // The clipboard keeps what was put aside in the past 30 days, and what is locked.
            const QDateTime cutoff = m_access.now().addDays(-kClipboardDays);
            // Listing the clipboard is what clears it: expired items are deleted for good and
            // don't pass through the bin. An item 31 days old goes, one exactly 30 days old stays,
            // and a locked one stays at any age.
            QList<int> expired;
            for (const StoredItem &i : items)
                if (!i.locked && i.created < cutoff)
                    expired.append(i.itemKey);
            store.deleteItems(expired);
            // The list was read before the delete, so the expired items must be taken out of it
            // too, or the client would be shown items that no longer exist.
            items.removeIf([&expired](const StoredItem &i) { return expired.contains(i.itemKey); });
        }
    }
    // A folder's path is made once, however many of its items are listed.
    QHash<int, QByteArray> paths;
    list.items.reserve(items.size());
    for (const StoredItem &i : items) {
        // In the bin, an item shows the folder it came from, since its present folder would be the
        // bin for all of them.
        const int place = list.kind == ProjectFolder::RecycleBin ? i.deletedFrom : i.folderId;
        // The iterator is used before the next insert, which may rearrange the hash and make it
        // invalid.
        auto path = paths.constFind(place);
        if (path == paths.constEnd())
            path = paths.insert(place, bytes(t.path(place)));
        list.items.append({ i.itemKey, bytes(i.name), i.type, ProjectStore::wireTime(i.modified),
                            bytes(i.extra), i.locked, *path });
    }
    return EncodeProjectItemList(list);
}

QByteArray ProjectItemHandlers::saveItem(const ProjectAccess &access, int companyId,
                                         const QByteArray &payload)
{
    const std::optional<ProjectUpload> upload = DecodeProjectUpload(payload);
    if (!upload)
        return refused(kUnreadable);
    // Only the two ends are compared, so every number between them counts as a known type.
    if (upload->type < int(ProjectItemType::Product)
        || upload->type > int(ProjectItemType::PresProduct))
        return refused("The item's type is not known.");
    // The size limits are checked before the transaction opens, so an upload that is too large
    // doesn't hold the store.
    if (upload->type == int(ProjectItemType::Note) && upload->file.size() > kMaxNoteFileBytes)
        return refused("A note may hold at most 1 MB.");
    if (upload->type == int(ProjectItemType::Artwork) && upload->file.size() > kMaxArtFileBytes)
        return refused("An art file may hold at most 32 MB.");
    const QString name = cleanName(upload->name, kItemNameLimit);
    if (name.isEmpty())
        return refused(kEmptyName);
    return inTransaction(access, "The item could not be stored.", [&]() -> QByteArray {
        const ProjectTree t = access.tree(companyId);
        ProjectStore store(access.store());
        StoredItem item;
        item.companyId = companyId;
        item.name = name;
        item.type = upload->type;
        item.extra = text(upload->text);
        item.extension = text(upload->extension);
        // One reading of the clock serves both times.
        item.created = item.modified = access.now();
        // Key 0 means a new item. Any other key takes the branch below, where the folder in the
        // request isn't looked at.
        if (upload->itemKey != 0) {
            // A known key replaces that item wherever it is.
            const std::optional<StoredItem> old = access.visibleItem(t, upload->itemKey);
            // old may be empty, and itemRefusal has to give a reason for that because old is read
            // without a further test below.
            if (const char *reason = itemRefusal(old, companyId))
                return refused(reason);
            // A replacement adds no entry and is charged only the difference: 12 MB over 10 MB
            // asks for 2 MB, and a smaller file asks for a negative amount.
            const QString full
                = access.quotaRefusal(companyId, 0, upload->file.size() - old->fileSize);
            if (!full.isEmpty())
                return refused(full);
            item.itemKey = old->itemKey;
            // The key goes back in the reply in the same form as for a new item, so the client
            // treats both alike.
            return store.replaceItem(item, upload->file)
                ? EncodeProjectReply({ true, QByteArray::number(item.itemKey) })
                : refused(kNoItem);
        }
        item.folderId = upload->folderId == ProjectFolder::ProductClipboard ? t.clipboard()
                                                                            : upload->folderId;
        // Any folder in the account's tree will do, so an item can be saved in a shared folder of
        // another login.
        const StoredFolder *folder = t.find(item.folderId);
        // Asked before the general check, which would otherwise answer with the less helpful
        // kNoTarget.
        if (upload->folderId == ProjectFolder::ChooseFolder)
            return refused("Please choose a folder.");
        if (!folder || folder->folderId == t.bin() || t.inBin(folder->folderId))
            return refused(kNoTarget);
        // A new item counts as one more entry and is charged its whole file.
        const QString full = access.quotaRefusal(companyId, 1, upload->file.size());
        if (!full.isEmpty())
            return refused(full);
        // A key of 0 or less is a failed insert; the refusal then makes inTransaction roll back.
        const int key = store.insertItem(item, upload->file);
        return key > 0 ? EncodeProjectReply({ true, QByteArray::number(key) })
                       : refused("The item could not be stored.");
    });
}

QByteArray ProjectItemHandlers::deleteItem(const ClientConnection &c,
                                           const QByteArray &payload) const
{
    const std::optional<qint32> key = DecodeProjectId(payload);
    if (!key)
        return refused(kUnreadable);
    const ProjectTree t = m_access.tree(c.companyId());
    const std::optional<StoredItem> item = m_access.visibleItem(t, *key);
    // Seeing an item isn't enough to delete it: itemRefusal is also given the account, so that
    // another login's shared item can be refused.
    if (const char *reason = itemRefusal(item, c.companyId()))
        return refused(reason);
    return moveToBin(m_access, t, *item);
}

QByteArray ProjectItemHandlers::renameItem(const ClientConnection &c,
                                           const QByteArray &payload) const
{
    const std::optional<ProjectRename> rename = DecodeProjectRename(payload);
    if (!rename)
        return refused(kUnreadable);
    const ProjectTree t = m_access.tree(c.companyId());
    const std::optional<StoredItem> item = m_access.visibleItem(t, rename->id);
    if (const char *reason = itemRefusal(item, c.companyId()))
        return refused(reason);
    const QString name = cleanName(rename->name, kItemNameLimit);
    if (name.isEmpty())
        return refused(kEmptyName);
    // The item was found above, but the rename can still fail in the store, and the client is then
    // told that there is no such item.
    return ProjectStore(m_access.store()).renameItem(item->itemKey, name, m_access.now())
        ? done()
        : refused(kNoItem);
}

QByteArray ProjectItemHandlers::moveItem(const ClientConnection &c, const QByteArray &payload) const
{
    const std::optional<ProjectMove> move = DecodeProjectMove(payload);
    if (!move)
        return refused(kUnreadable);
    const ProjectTree t = m_access.tree(c.companyId());
    const std::optional<StoredItem> item = m_access.visibleItem(t, move->id);
    if (const char *reason = itemRefusal(item, c.companyId()))
        return refused(reason);
    // Translated first, so that the checks below deal with the clipboard as with any other folder.
    const int target
        = move->target == ProjectFolder::ProductClipboard ? t.clipboard() : move->target;
    // Dropping on the bin is a delete and must remember the old folder, which the plain move at
    // the end doesn't do. The test for more than 0 keeps a target of 0 from being taken for a bin
    // whose id is 0.
    if (target == t.bin() && target > 0)
        return moveToBin(m_access, t, *item);
    const StoredFolder *folder = t.find(target);
    if (!folder || t.inBin(target))
        return refused(kNoTarget);
    if (t.inBin(item->folderId))
        return refused("Restore the item from the Recycle Bin first.");
    // The 0 stands for no remembered folder, as the item now lies outside the bin.
    return ProjectStore(m_access.store()).moveItem(item->itemKey, target, 0, m_access.now())
        ? done()
        : refused(kNoItem);
}

QByteArray ProjectItemHandlers::copyItem(const ProjectAccess &access, int companyId,
                                         const QByteArray &payload)
{
    const std::optional<qint32> key = DecodeProjectId(payload);
    if (!key)
        return refused(kUnreadable);
    return inTransaction(access, "The item could not be copied.", [&]() -> QByteArray {
        const ProjectTree t = access.tree(companyId);
        // Not const, because this record is turned into the copy below. Being able to see the item
        // is enough, so another login's shared item may be copied.
        std::optional<StoredItem> item = access.visibleItem(t, *key);
        if (!item)
            return refused(kNoItem);
        if (t.inBin(item->folderId))
            return refused("Items in the Recycle Bin cannot be copied.");
        // The copier is charged for the whole file, even when the original belongs to another
        // login.
        const QString full = access.quotaRefusal(companyId, 1, item->fileSize);
        if (!full.isEmpty())
            return refused(full);
        ProjectStore store(access.store());
        // Read by the original's key, before the record is changed and inserted.
        const QByteArray file = store.file(item->itemKey);
        // The copy is the copier's, unlocked, in the same folder.
        item->companyId = companyId;
        // A lock belongs to the original; a copy that kept it would escape the clipboard's 30
        // days.
        item->locked = false;
        // The fresh date matters on the clipboard: an unlocked copy of a locked product 40 days
        // old would otherwise be deleted at the next listing.
        item->created = item->modified = access.now();
        // Nobody has opened the copy yet, so it starts without an opening time.
        item->opened = {};
        return store.insertItem(*item, file) > 0 ? done()
                                                 : refused("The item could not be copied.");
    });
}

QByteArray ProjectItemHandlers::restoreItem(const ClientConnection &c,
                                            const QByteArray &payload) const
{
    const std::optional<qint32> key = DecodeProjectId(payload, true);
    if (!key)
        return refused(kUnreadable);
    const ProjectTree t = m_access.tree(c.companyId());
    const std::optional<StoredItem> item = m_access.visibleItem(t, *key);
    // The item has to lie directly in the bin. One inside a deleted folder comes back when that
    // folder is restored.
    if (!item || item->companyId != c.companyId() || item->folderId != t.bin())
        return refused("Only items in your Recycle Bin can be restored.");
    // There is no falling back to a root as in restoreFolder, so the old folder must still be
    // there and outside the bin.
    const StoredFolder *back = t.find(item->deletedFrom);
    if (!back || t.inBin(item->deletedFrom))
        return refused("The item's folder no longer exists. Move it to another folder instead.");
    return ProjectStore(m_access.store()).moveItem(*key, item->deletedFrom, 0, m_access.now())
        ? done()
        : refused(kNoItem);
}

QByteArray ProjectItemHandlers::lockItems(const ProjectAccess &access, int companyId,
                                          const QByteArray &payload)
{
    const std::optional<ProjectLockRequest> request = DecodeProjectLockRequest(payload);
    if (!request)
        return refused(kUnreadable);
    // Each item once, however often the request names it; all are checked before the write
    // lock is taken.
    QList<qint32> keys;
    // The set finds repeats quickly, while the list keeps the order of the request: keys 4, 4, 9
    // are written as 4, 9.
    QSet<qint32> seen;
    const ProjectTree t = access.tree(companyId);
    for (const qint32 key : request->keys) {
        if (seen.contains(key))
            continue;
        // One item that may not be changed refuses the whole request, before anything is written.
        if (const char *reason = itemRefusal(access.visibleItem(t, key), companyId))
            return refused(reason);
        seen.insert(key);
        keys.append(key);
    }
    return inTransaction(access, kNoItem, [&]() -> QByteArray {
        ProjectStore store(access.store());
        // The first failure ends the loop with a refusal, and inTransaction undoes the locks
        // already set, so the request takes effect as a whole or not at all.
        for (const qint32 key : keys)
            if (!store.setLocked(key, request->lock))
                return refused(kNoItem);
        return done();
    });
}

QByteArray ProjectItemHandlers::download(const ProjectAccess &access, int companyId,
                                         const QByteArray &payload)
{
    const std::optional<qint32> key = DecodeRecordId(payload);
    // Each failure here answers with an empty payload, the same as when nobody is logged in.
    if (!key)
        return {};
    const std::optional<StoredItem> item = access.visibleItem(access.tree(companyId), *key);
    if (!item)
        return {};
    const QByteArray file = ProjectStore(access.store()).file(*key);
    // An item without a file must answer as a failure does. Otherwise the reply would be the time
    // alone, and the client would have no file to take from it.
    if (file.isEmpty())
        return {};
    // The time follows the file with no length or mark between them, so the reader has to take it
    // from the end. It is converted to UTC first, so it doesn't depend on the server's time zone.
    return file + FileTimeBytes(item->modified.toUTC());
}

QByteArray ProjectItemHandlers::logOpen(const ClientConnection &c, const QByteArray &payload) const
{
    const std::optional<qint32> key = DecodeRecordId(payload);
    // Seeing the item is enough, so opening another login's shared item is recorded too.
    if (!key || !m_access.visibleItem(m_access.tree(c.companyId()), *key))
        return successByte(false);
    // Only the opening time is written, the one properties() shows; the modified time stays as it
    // was.
    return successByte(ProjectStore(m_access.store()).setOpened(*key, m_access.now()));
}

QByteArray ProjectItemHandlers::itemInfo(const ClientConnection &c, const QByteArray &payload) const
{
    const std::optional<qint32> key = DecodeRecordId(payload);
    // The tree is read only when the key could be decoded.
    const std::optional<StoredItem> item
        = key ? m_access.visibleItem(m_access.tree(c.companyId()), *key) : std::nullopt;
    // An unreadable key and an item out of sight get the same empty record, so the client can't
    // tell which it was.
    if (!item)
        return EncodeProjectItemInfo({});
    return EncodeProjectItemInfo({ item->itemKey, item->folderId, item->type, bytes(item->name),
                                   bytes(item->extra), ProjectStore::wireTime(item->modified),
                                   bytes(item->extension) });
}

QByteArray ProjectItemHandlers::itemPath(const ClientConnection &c, const QByteArray &payload) const
{
    const std::optional<qint32> key = DecodeRecordId(payload);
    const ProjectTree t = m_access.tree(c.companyId());
    // Unlike itemInfo, this needs the tree again for the path, so it is kept in t and not made
    // within the call.
    const std::optional<StoredItem> item = key ? m_access.visibleItem(t, *key) : std::nullopt;
    // The item's own path: its folder's, then its name, so that two items of one folder
    // read apart.
    return WireFrame::textPayload(
        item ? bytes(t.path(item->folderId) + u'\\' + item->name) : QByteArray());
}
