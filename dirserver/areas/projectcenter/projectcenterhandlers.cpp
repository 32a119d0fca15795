// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/projectcenter/projectcenterhandlers.h"

#include "dirserver/areas/projectcenter/projectquota.h"
#include "dirserver/areas/projectcenter/projectstore.h"
#include "dirserver/areas/projectcenter/projecttree.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/dostime.h"
#include "common/protocol/projectcentercodec.h"
#include "common/protocol/recordid.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

namespace {

// Answers the Project Center commands of logged-in clients. registerWith binds each command code
// to one handler; a handler decodes its payload, builds a fresh ProjectTree for the account,
// checks visibility and ownership against it, and only then reads or writes through ProjectStore.
// Folders and items are deleted by moving them to the account's bin folder with their old place
// remembered, which the restore handlers use and emptyBin ends. Shared state is the server context
// and the clock m_now. Text is Windows-1252 on the wire and QString inside, converted at the edges
// by the two helpers that follow.
QByteArray bytes(const QString &text)
{
    return Win1252Codec::fromUnicode(text);
}

QString text(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

QByteArray done()
{
    return EncodeProjectReply({ true, {} });
}

// Takes the fixed English messages, which are plain ASCII and need no conversion. String literals
// and the k... constants pick this overload.
QByteArray refused(const char *reason)
{
    return EncodeProjectReply({ false, reason });
}

// Takes reasons built at run time, such as the one from quotaRefusal, and converts them for the
// wire.
QByteArray refused(const QString &reason)
{
    return EncodeProjectReply({ false, bytes(reason) });
}

// One raw byte, 1 or 0, for the command that is not answered with a ProjectReply.
QByteArray successByte(bool ok)
{
    return QByteArray(1, ok ? '\1' : '\0');
}

// A leading colon marks the folders the server itself makes. The mark is reliable only because
// renameFolder refuses names that begin with one.
bool isSystemName(const QString &name)
{
    return name.startsWith(u':');
}

// A name as it is kept: trimmed, at most as long as a folder name may be for folders.
QString cleanName(const QByteArray &name, int limit)
{
    // Trimming comes before cutting, so blanks at the front do not use up the limit, and a name of
    // blanks alone comes out empty. The callers test for that.
    return text(name).trimmed().left(limit);
}

const char kUnreadable[] = "The request could not be read.";
const char kNoFolder[] = "The folder no longer exists.";
const char kNoItem[] = "The item no longer exists.";
const char kNotYourFolder[] = "Only the folder's owner can change it.";
const char kNotYourItem[] = "Only the item's owner can change it.";
const char kSystemFolder[] = "This folder belongs to the Project Center and cannot be changed.";
const char kEmptyName[] = "Please enter a name.";
const char kColonName[] = "Names cannot begin with a colon.";
const char kNoTarget[] = "Items cannot be placed in this folder.";

// Counted in QString characters. Folders have their own limit, ProjectFolderNameLimit.
constexpr int kItemNameLimit = 255;

// Why the account may not change the folder; null when it may.
const char *folderRefusal(const StoredFolder *folder, int companyId)
{
    // The null test has to come first, since the later tests read the folder. A system folder is
    // refused even to its owner.
    if (!folder)
        return kNoFolder;
    if (isSystemName(folder->name))
        return kSystemFolder;
    return folder->companyId != companyId ? kNotYourFolder : nullptr;
}

// Why the account may not change the item; null when it may.
const char *itemRefusal(const std::optional<StoredItem> &item, int companyId)
{
    if (!item)
        return kNoItem;
    // Seeing an item is not enough to change it: items of other logins in shared folders are
    // visible but refused here.
    return item->companyId != companyId ? kNotYourItem : nullptr;
}

} // namespace

// An empty clock is replaced by the system's, so m_now can be called without a test. The context
// is held by reference and must outlive this object.
ProjectCenterHandlers::ProjectCenterHandlers(ServerContext &context, std::function<QDateTime()> now)
    : m_context(context)
    , m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); })
{ }

// The table's entries capture this, so the handlers must live as long as the table may call them.
// Each entry also carries the reply for a client that is not logged in, in the format that
// command's client expects.
void ProjectCenterHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    // Before login: the empty text, which the client reads as a refusal too.
    const QByteArray no = WireFrame::textPayload({});
    // Wraps a member function taking connection and payload. The method parameter is auto because
    // the pointer is passed on unchanged into the stored lambda.
    const auto add = [&](quint16 code, const QByteArray &refusal, auto method,
                         Payload payload = Payload::Text) {
        table.add(
            code, Access::LoggedIn, refusal,
            [this, method](ClientConnection &c, const QByteArray &p) {
                return (this->*method)(c, p);
            },
            payload);
    };
    // Registered by hand because folderList takes no payload and so does not fit the signature
    // that add calls.
    table.add(
        Command::PCFolderList, Access::LoggedIn, no,
        [this](ClientConnection &c, const QByteArray &) { return folderList(c); }, Payload::Fixed);
    // The reply is a folder number, so 0 stands for failure here as it does inside newFolder.
    add(Command::PCNewFolder, CommandTable::intReply(0), &ProjectCenterHandlers::newFolder);
    add(Command::PCRenameFolder, no, &ProjectCenterHandlers::renameFolder);
    add(Command::PCDeleteFolder, no, &ProjectCenterHandlers::deleteFolder);
    add(Command::PCItemList, no, &ProjectCenterHandlers::itemList);
    add(Command::PCSaveItem, no, &ProjectCenterHandlers::saveItem, Payload::Upload);
    add(Command::PCDeleteItems, no, &ProjectCenterHandlers::deleteItem);
    add(Command::PCRenameItem, no, &ProjectCenterHandlers::renameItem);
    add(Command::PCMoveFolder, no, &ProjectCenterHandlers::moveFolder);
    add(Command::PCMoveItems, no, &ProjectCenterHandlers::moveItem);
    // These refusals match what the handlers return for an item that is not found: no bytes for
    // download, a zero byte for logOpen, an empty record for itemInfo.
    add(Command::PCDownloadItem, {}, &ProjectCenterHandlers::download, Payload::Fixed);
    add(Command::PCLogOpen, successByte(false), &ProjectCenterHandlers::logOpen, Payload::Fixed);
    add(Command::PCProperties, no, &ProjectCenterHandlers::properties);
    add(Command::PCItemInfo, EncodeProjectItemInfo({}), &ProjectCenterHandlers::itemInfo,
        Payload::Fixed);
    add(Command::PCCopyItem, no, &ProjectCenterHandlers::copyItem);
    add(Command::PCEmptyRecycleBin, no, &ProjectCenterHandlers::emptyBin);
    add(Command::PCRestoreFolder, no, &ProjectCenterHandlers::restoreFolder);
    add(Command::PCRestoreItem, no, &ProjectCenterHandlers::restoreItem);
    add(Command::ProjectCenterPath, no, &ProjectCenterHandlers::itemPath, Payload::Fixed);
    add(Command::PCLockItems, no, &ProjectCenterHandlers::lockItems);
}

// Account 12 with mainAccount 5 gives 5; account 5 with mainAccount 0 is its own main account and
// gives 5. An account that is not in the store also gives its own number.
int ProjectCenterHandlers::mainAccount(int companyId) const
{
    const auto account = m_context.store.accountById(companyId);
    return account && account->mainAccount != 0 ? account->mainAccount : companyId;
}

// Empty when the account is no longer in the store, so replies that show an owner still go out.
QString ProjectCenterHandlers::ownerLogin(int companyId) const
{
    const auto account = m_context.store.accountById(companyId);
    return account ? account->loginId : QString();
}

// Read from the store on each call, so every request is checked against the current folders. It
// may write, even when the command itself only reads.
ProjectTree ProjectCenterHandlers::tree(int companyId)
{
    const ProjectStore store(m_context.store);
    const int main = mainAccount(companyId);
    ProjectTree made(store.visibleFolders(companyId, main), companyId, ownerLogin(companyId));
    // The usual case: both system folders exist and one read is enough.
    if (made.bin() != 0 && made.clipboard() != 0)
        return made;
    const QDateTime now = m_now();
    for (const QString &name : { ProjectTree::binName(), ProjectTree::clipboardName() }) {
        // Each folder is tested by itself, so an account that lacks just one does not get a second
        // copy of the other.
        const bool missing
            = name == ProjectTree::binName() ? made.bin() == 0 : made.clipboard() == 0;
        if (missing)
            store.insertFolder(
                { 0, companyId, main, ProjectFolder::Private, name, false, 0, now, now });
    }
    // Read again because the first tree was built before the insertions and does not know the new
    // folders' numbers.
    return ProjectTree(store.visibleFolders(companyId, main), companyId, ownerLogin(companyId));
}

// An item has no visibility of its own; it follows its folder. A missing item and one in a folder
// outside the tree both give nullopt, so callers answer both alike. Items in the account's bin
// count as visible, which restoreItem needs.
std::optional<StoredItem> ProjectCenterHandlers::visibleItem(const ProjectTree &tree,
                                                             int itemKey) const
{
    const std::optional<StoredItem> item = ProjectStore(m_context.store).item(itemKey);
    if (!item || !tree.find(item->folderId))
        return std::nullopt;
    return item;
}

// entries and fileBytes are what the request would add to the account's present usage. A new
// folder counts as one entry and no bytes, a new item as one entry plus its file size.
QString ProjectCenterHandlers::quotaRefusal(int companyId, qint64 entries, qint64 fileBytes) const
{
    return ProjectQuota().refusal(ProjectStore(m_context.store).usage(companyId), entries,
                                  fileBytes);
}

QByteArray ProjectCenterHandlers::folderList(const ClientConnection &c)
{
    QList<ProjectFolderEntry> entries;
    for (const StoredFolder &f : tree(c.companyId()).folders())
        entries.append({ f.parent, bytes(f.name), f.folderId });
    return EncodeProjectFolderList(entries);
}

// Returns the new folder's number, or 0 for every refusal, as the reply has no room for a reason.
// The folder starts with a fixed name; the client gives only the parent.
QByteArray ProjectCenterHandlers::newFolder(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<qint32> parent = DecodeProjectNewFolderRequest(payload);
    if (!parent)
        return CommandTable::intReply(0);
    const ProjectTree t = tree(c.companyId());
    // A new folder takes its sharing from where it is made: from the root it is placed under, or
    // from its parent folder. moveFolder keeps the same rule.
    bool shared = *parent == ProjectFolder::Shared;
    if (*parent != ProjectFolder::Shared && *parent != ProjectFolder::Private) {
        // Subfolders may be made only in the account's own ordinary folders, so not in a system
        // folder, nor anywhere inside the bin, where they would go with the next emptying.
        const StoredFolder *under = t.find(*parent);
        if (!under || under->companyId != c.companyId() || isSystemName(under->name)
            || t.inBin(*parent))
            return CommandTable::intReply(0);
        shared = under->shared;
    }
    // Only whether there is a reason matters here; its text is dropped.
    if (!quotaRefusal(c.companyId(), 1, 0).isEmpty())
        return CommandTable::intReply(0);
    const QDateTime now = m_now();
    return CommandTable::intReply(
        ProjectStore(m_context.store)
            .insertFolder({ 0, c.companyId(), mainAccount(c.companyId()), *parent,
                            QString::fromLatin1(ProjectNewFolderName), shared, 0, now, now }));
}

QByteArray ProjectCenterHandlers::renameFolder(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<ProjectRename> rename = DecodeProjectRename(payload);
    if (!rename)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    const StoredFolder *folder = t.find(rename->id);
    if (const char *reason = folderRefusal(folder, c.companyId()))
        return refused(reason);
    // The checks below work on the cleaned name, the one that will be stored. A name sent as "
    // :Box" becomes ":Box" and is refused, which a test of the raw text would miss.
    const QString name = cleanName(rename->name, ProjectFolderNameLimit);
    if (name.isEmpty())
        return refused(kEmptyName);
    if (isSystemName(name))
        return refused(kColonName);
    // The store can still report failure after the checks have passed; the client is then told
    // that the folder is gone.
    return ProjectStore(m_context.store).renameFolder(folder->folderId, name, m_now())
        ? done()
        : refused(kNoFolder);
}

// Nothing is removed here. The folder is hung under the bin, and the folders below it come along
// because they keep their parents.
QByteArray ProjectCenterHandlers::deleteFolder(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<qint32> id = DecodeProjectId(payload);
    if (!id)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    const StoredFolder *folder = t.find(*id);
    if (const char *reason = folderRefusal(folder, c.companyId()))
        return refused(reason);
    // A second deletion would overwrite the remembered parent with a place inside the bin, and the
    // way back would be lost.
    if (t.inBin(*id))
        return refused("The folder is already in the Recycle Bin.");
    // The third argument is the place to remember for restoreFolder; moves that are not deletions
    // pass 0.
    return ProjectStore(m_context.store).moveFolder(*id, t.bin(), folder->parent, m_now())
        ? done()
        : refused(kNoFolder);
}

// Checks the folder first, then the target, and writes only when both pass. The two roots are
// allowed as targets without a lookup.
QByteArray ProjectCenterHandlers::moveFolder(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<ProjectMove> move = DecodeProjectMove(payload);
    if (!move)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    if (const char *reason = folderRefusal(t.find(move->id), c.companyId()))
        return refused(reason);
    if (t.inBin(move->id))
        return refused("Restore the folder from the Recycle Bin first.");
    if (move->target != ProjectFolder::Shared && move->target != ProjectFolder::Private) {
        const StoredFolder *target = t.find(move->target);
        if (!target)
            return refused(kNoFolder);
        // Without this, moving folder A into its own subfolder B would make each the ancestor of
        // the other and cut both off from the roots.
        if (t.isWithin(move->target, move->id))
            return refused("A folder cannot be moved into itself or one of its own folders.");
        if (isSystemName(target->name) || t.inBin(move->target))
            return refused("Folders cannot be placed in this folder.");
        // Seeing a shared folder of another login does not allow placing folders in it.
        if (target->companyId != c.companyId())
            return refused(kNotYourFolder);
    }
    // The folder and all below it are shared exactly when they now lie under the shared root.
    const bool shared = move->target == ProjectFolder::Shared
        || (move->target != ProjectFolder::Private && t.find(move->target)->shared);
    const ProjectStore store(m_context.store);
    // The subtree comes from the tree read before the move. That is still right, because the move
    // changes only the top folder's parent and not what lies below it.
    return store.moveFolder(move->id, move->target, 0, m_now())
            && store.setShared(t.subtree(move->id), shared)
        ? done()
        : refused(kNoFolder);
}

QByteArray ProjectCenterHandlers::restoreFolder(const ClientConnection &c,
                                                const QByteArray &payload)
{
    const std::optional<qint32> id = DecodeProjectId(payload);
    if (!id)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    const StoredFolder *folder = t.find(*id);
    // The folder must lie directly in the bin. One that sits inside a deleted folder was not
    // deleted by itself and comes back together with that folder.
    if (!folder || folder->companyId != c.companyId() || folder->parent != t.bin())
        return refused("Only folders in your Recycle Bin can be restored.");
    // Its old place may have gone meanwhile; then it goes back to the top.
    const int back = folder->deletedFrom == ProjectFolder::Shared
            || (t.find(folder->deletedFrom) && !t.inBin(folder->deletedFrom))
        ? folder->deletedFrom
        : (folder->shared ? int(ProjectFolder::Shared) : int(ProjectFolder::Private));
    // For a folder deleted from folder 7, back is 7 while 7 is visible and outside the bin. If 7
    // is gone or in the bin itself, back is the shared or private root, chosen by the folder's own
    // flag. The 0 clears the remembered place.
    return ProjectStore(m_context.store).moveFolder(*id, back, 0, m_now()) ? done()
                                                                           : refused(kNoFolder);
}

QByteArray ProjectCenterHandlers::emptyBin(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<qint32> id = DecodeProjectId(payload);
    if (!id)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    // The number sent must be that of the account's own bin, so a wrong or outdated one cannot
    // empty anything else.
    if (*id != t.bin())
        return refused("Only your own Recycle Bin can be emptied.");
    ProjectStore store(m_context.store);
    QList<int> folders = t.subtree(t.bin());
    // The subtree includes the bin itself, which must stay: it is a lasting system folder and only
    // its contents go.
    folders.removeOne(t.bin());
    QList<int> items;
    for (const StoredItem &i : store.items(t.bin()))
        items.append(i.itemKey);
    DirStore &db = m_context.store;
    // Items and folders go in one transaction, so a failure in either leaves the bin as it was.
    db.begin();
    if (!store.deleteItems(items) || !store.deleteFolders(folders)) {
        db.rollback();
        return refused("The Recycle Bin could not be emptied.");
    }
    db.commit();
    return done();
}

// Serves both the search and the listing of one folder. A request that cannot be read or names an
// unseen folder gets the empty text; a folder or search without results gets an encoded list with
// no entries.
QByteArray ProjectCenterHandlers::itemList(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<ProjectItemListRequest> request = DecodeProjectItemListRequest(payload);
    if (!request)
        return WireFrame::textPayload({});
    const ProjectTree t = tree(c.companyId());
    ProjectStore store(m_context.store);
    ProjectItemList list { request->folderId, {} };
    QList<StoredItem> items;
    if (request->folderId == ProjectFolder::Search) {
        // The search covers all visible folders, shared ones included, but nothing in the bin.
        QList<int> searched;
        for (const StoredFolder &f : t.folders())
            if (!t.inBin(f.folderId))
                searched.append(f.folderId);
        const QString words = text(request->search).trimmed();
        // Blank search words leave the list empty. Without this test the pattern would be "%%" and
        // match every item.
        if (!words.isEmpty()) {
            // The user's words are matched literally, so the LIKE wildcards are escaped. The
            // backslash must be done first, or the ones added for % and _ would be doubled.
            // "50%_a" becomes "50\%\_a", then gets a % on both sides.
            QString pattern = words;
            pattern.replace(u'\\', QStringLiteral("\\\\"))
                .replace(u'%', QStringLiteral("\\%"))
                .replace(u'_', QStringLiteral("\\_"));
            items = store.search(searched, u'%' + pattern + u'%', kSearchLimit);
        }
    } else {
        // The client may name the clipboard by a fixed code instead of its number, which differs
        // by account.
        const int folderId = request->folderId == ProjectFolder::ProductClipboard
            ? t.clipboard()
            : request->folderId;
        if (!t.find(folderId))
            return WireFrame::textPayload({});
        // The bin is asked for by its real number, but the reply names it by the fixed code. The
        // loop at the end tests that code too.
        if (folderId == t.bin())
            list.kind = ProjectFolder::RecycleBin;
        items = store.items(folderId);
        if (folderId == t.clipboard()) {
            // The clipboard keeps what was put aside in the past 30 days, and what is locked.
            const QDateTime cutoff = m_now().addDays(-kClipboardDays);
            // Listed on 31 March at noon, the cutoff is 1 March at noon: an unlocked item created
            // a minute earlier goes, one created exactly then stays.
            QList<int> expired;
            for (const StoredItem &i : items)
                if (!i.locked && i.created < cutoff)
                    expired.append(i.itemKey);
            store.deleteItems(expired);
            // The list was read before the deletion, so the expired items are also taken out here
            // to keep them from the reply.
            items.removeIf([&expired](const StoredItem &i) { return expired.contains(i.itemKey); });
        }
    }
    for (const StoredItem &i : items) {
        // For a deleted item the path shows where it came from, since the bin's own path would be
        // the same for all of them.
        const int place = list.kind == ProjectFolder::RecycleBin ? i.deletedFrom : i.folderId;
        list.items.append({ i.itemKey, bytes(i.name), i.type, ProjectStore::wireTime(i.modified),
                            bytes(i.extra), i.locked, bytes(t.path(place)) });
    }
    return EncodeProjectItemList(list);
}

// Stores an upload either over an existing item or as a new one, depending on the key. Success
// returns the item's key as decimal text, so the client can address the item afterwards.
QByteArray ProjectCenterHandlers::saveItem(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<ProjectUpload> upload = DecodeProjectUpload(payload);
    if (!upload)
        return refused(kUnreadable);
    // Product and PresProduct are used as the lowest and highest type, so a type added outside
    // that range is refused until this test is widened.
    if (upload->type < int(ProjectItemType::Product)
        || upload->type > int(ProjectItemType::PresProduct))
        return refused("The item's type is not known.");
    const QString name = cleanName(upload->name, kItemNameLimit);
    if (name.isEmpty())
        return refused(kEmptyName);
    const ProjectTree t = tree(c.companyId());
    ProjectStore store(m_context.store);
    StoredItem item;
    item.companyId = c.companyId();
    item.name = name;
    item.type = upload->type;
    item.extra = text(upload->text);
    item.extension = text(upload->extension);
    item.created = item.modified = m_now();
    // Key 0 means a new item. For any other key the folder in the request is not looked at.
    if (upload->itemKey != 0) {
        // A known key replaces that item wherever it is.
        const std::optional<StoredItem> old = visibleItem(t, upload->itemKey);
        if (const char *reason = itemRefusal(old, c.companyId()))
            return refused(reason);
        // A replacement adds no entry and only the difference in size: 130 KB over an old 100 KB
        // counts as 30 KB, and a smaller file gives a negative number.
        const QString full = quotaRefusal(c.companyId(), 0, upload->file.size() - old->fileSize);
        if (!full.isEmpty())
            return refused(full);
        item.itemKey = old->itemKey;
        return store.replaceItem(item, upload->file)
            ? EncodeProjectReply({ true, QByteArray::number(item.itemKey) })
            : refused(kNoItem);
    }
    item.folderId
        = upload->folderId == ProjectFolder::ProductClipboard ? t.clipboard() : upload->folderId;
    const StoredFolder *folder = t.find(item.folderId);
    // Tested before the general check, so that a client that has not chosen a folder yet gets a
    // message that says so.
    if (upload->folderId == ProjectFolder::ChooseFolder)
        return refused("Please choose a folder.");
    // Only visibility is asked for, not ownership, so items may be placed in shared folders of the
    // main account's other logins. The clipboard is allowed too, though it is a system folder.
    if (!folder || folder->folderId == t.bin() || t.inBin(folder->folderId))
        return refused(kNoTarget);
    const QString full = quotaRefusal(c.companyId(), 1, upload->file.size());
    if (!full.isEmpty())
        return refused(full);
    // insertItem gives the new key; anything not above 0 is a failure.
    const int key = store.insertItem(item, upload->file);
    return key > 0 ? EncodeProjectReply({ true, QByteArray::number(key) })
                   : refused("The item could not be stored.");
}

QByteArray ProjectCenterHandlers::deleteItem(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<qint32> key = DecodeProjectId(payload);
    if (!key)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    const std::optional<StoredItem> item = visibleItem(t, *key);
    if (const char *reason = itemRefusal(item, c.companyId()))
        return refused(reason);
    // Deleting twice would replace the remembered folder with one inside the bin, and restoreItem
    // could not find the way back.
    if (t.inBin(item->folderId))
        return refused("The item is already in the Recycle Bin.");
    // The item's present folder is passed on as the place to restore to.
    return ProjectStore(m_context.store).moveItem(*key, t.bin(), item->folderId, m_now())
        ? done()
        : refused(kNoItem);
}

QByteArray ProjectCenterHandlers::renameItem(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<ProjectRename> rename = DecodeProjectRename(payload);
    if (!rename)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    const std::optional<StoredItem> item = visibleItem(t, rename->id);
    if (const char *reason = itemRefusal(item, c.companyId()))
        return refused(reason);
    // There is no test for a leading colon as in renameFolder, because the colon has a meaning
    // only for folders.
    const QString name = cleanName(rename->name, kItemNameLimit);
    if (name.isEmpty())
        return refused(kEmptyName);
    return ProjectStore(m_context.store).renameItem(item->itemKey, name, m_now())
        ? done()
        : refused(kNoItem);
}

QByteArray ProjectCenterHandlers::moveItem(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<ProjectMove> move = DecodeProjectMove(payload);
    if (!move)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    const std::optional<StoredItem> item = visibleItem(t, move->id);
    if (const char *reason = itemRefusal(item, c.companyId()))
        return refused(reason);
    // As in saveItem, the clipboard's fixed code is turned into the account's own folder number
    // before the lookup.
    const int target
        = move->target == ProjectFolder::ProductClipboard ? t.clipboard() : move->target;
    const StoredFolder *folder = t.find(target);
    if (!folder || target == t.bin() || t.inBin(target))
        return refused(kNoTarget);
    if (t.inBin(item->folderId))
        return refused("Restore the item from the Recycle Bin first.");
    return ProjectStore(m_context.store).moveItem(item->itemKey, target, 0, m_now())
        ? done()
        : refused(kNoItem);
}

// Needs only visibility, not ownership, so an account can copy a colleague's shared item and then
// own the copy.
QByteArray ProjectCenterHandlers::copyItem(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<qint32> key = DecodeProjectId(payload);
    if (!key)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    std::optional<StoredItem> item = visibleItem(t, *key);
    if (!item)
        return refused(kNoItem);
    if (t.inBin(item->folderId))
        return refused("Items in the Recycle Bin cannot be copied.");
    // The copy counts against the copier's quota, whoever owns the original.
    const QString full = quotaRefusal(c.companyId(), 1, item->fileSize);
    if (!full.isEmpty())
        return refused(full);
    ProjectStore store(m_context.store);
    const QByteArray file = store.file(item->itemKey);
    // The copy is the copier's, unlocked, in the same folder.
    item->companyId = c.companyId();
    item->locked = false;
    // The copy has its own dates, so a copy made in the clipboard starts its 30 days anew. Name,
    // type, extra text, extension and folder are carried over.
    item->created = item->modified = m_now();
    item->opened = {};
    return store.insertItem(*item, file) > 0 ? done() : refused("The item could not be copied.");
}

QByteArray ProjectCenterHandlers::restoreItem(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<qint32> key = DecodeProjectId(payload, true);
    if (!key)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    const std::optional<StoredItem> item = visibleItem(t, *key);
    // Only items lying directly in the bin qualify. An item inside a deleted folder still belongs
    // to that folder and returns with it through restoreFolder.
    if (!item || item->companyId != c.companyId() || item->folderId != t.bin())
        return refused("Only items in your Recycle Bin can be restored.");
    const StoredFolder *back = t.find(item->deletedFrom);
    if (!back || t.inBin(item->deletedFrom))
        return refused("The item's folder no longer exists. Move it to another folder instead.");
    return ProjectStore(m_context.store).moveItem(*key, item->deletedFrom, 0, m_now())
        ? done()
        : refused(kNoItem);
}

QByteArray ProjectCenterHandlers::lockItems(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<ProjectLockRequest> request = DecodeProjectLockRequest(payload);
    if (!request)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    // All keys are checked before anything is written, so one foreign or missing item refuses the
    // whole request with its reason.
    for (const qint32 key : request->keys)
        if (const char *reason = itemRefusal(visibleItem(t, key), c.companyId()))
            return refused(reason);
    ProjectStore store(m_context.store);
    // The writes are all or nothing: if the third of five items fails, the first two are rolled
    // back.
    m_context.store.begin();
    for (const qint32 key : request->keys) {
        if (!store.setLocked(key, request->lock)) {
            m_context.store.rollback();
            return refused(kNoItem);
        }
    }
    m_context.store.commit();
    return done();
}

// The reply is raw bytes with no status, so every failure is an empty reply. An item that holds no
// file is answered the same way.
QByteArray ProjectCenterHandlers::download(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<qint32> key = DecodeRecordId(payload);
    if (!key)
        return {};
    const std::optional<StoredItem> item = visibleItem(tree(c.companyId()), *key);
    if (!item)
        return {};
    const QByteArray file = ProjectStore(m_context.store).file(*key);
    if (file.isEmpty())
        return {};
    // The modification time follows the contents directly, in UTC, so the client has to split it
    // off the end.
    return file + FileTimeBytes(item->modified.toUTC());
}

// Anyone who sees the item may record an opening, not just its owner. properties shows the time
// later.
QByteArray ProjectCenterHandlers::logOpen(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<qint32> key = DecodeRecordId(payload);
    if (!key || !visibleItem(tree(c.companyId()), *key))
        return successByte(false);
    return successByte(ProjectStore(m_context.store).setOpened(*key, m_now()));
}

QByteArray ProjectCenterHandlers::properties(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<ProjectPropertiesRequest> request = DecodeProjectPropertiesRequest(payload);
    if (!request)
        return refused(kUnreadable);
    const ProjectTree t = tree(c.companyId());
    // Folders and items are numbered separately, so the request's flag decides which of the two
    // the id refers to.
    if (request->folder) {
        const StoredFolder *folder = t.find(request->id);
        if (!folder)
            return refused(kNoFolder);
        // The colon is an internal mark and is not shown: ":Recycle Bin" is reported as "Recycle
        // Bin".
        const QString name = isSystemName(folder->name) ? folder->name.mid(1) : folder->name;
        return EncodeProjectProperties({ bytes(name),
                                         ProjectStore::wireTime(folder->created),
                                         ProjectStore::wireTime(folder->modified),
                                         {},
                                         bytes(ownerLogin(folder->companyId)) });
    }
    const std::optional<StoredItem> item = visibleItem(t, request->id);
    if (!item)
        return refused(kNoItem);
    return EncodeProjectProperties({ bytes(item->name), ProjectStore::wireTime(item->created),
                                     ProjectStore::wireTime(item->modified),
                                     ProjectStore::wireTime(item->opened),
                                     bytes(ownerLogin(item->companyId)) });
}

// An unreadable key, a missing item and an unseen one all give the same empty record, which is
// also the reply before login.
QByteArray ProjectCenterHandlers::itemInfo(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<qint32> key = DecodeRecordId(payload);
    const std::optional<StoredItem> item
        = key ? visibleItem(tree(c.companyId()), *key) : std::nullopt;
    if (!item)
        return EncodeProjectItemInfo({});
    return EncodeProjectItemInfo({ item->itemKey, item->folderId, item->type, bytes(item->name),
                                   bytes(item->extra), ProjectStore::wireTime(item->modified),
                                   bytes(item->extension) });
}

QByteArray ProjectCenterHandlers::itemPath(const ClientConnection &c, const QByteArray &payload)
{
    const std::optional<qint32> key = DecodeRecordId(payload);
    const ProjectTree t = tree(c.companyId());
    const std::optional<StoredItem> item = key ? visibleItem(t, *key) : std::nullopt;
    // The path is that of the folder holding the item, without the item's own name. An item that
    // is not found gives the empty text.
    return WireFrame::textPayload(item ? bytes(t.path(item->folderId)) : QByteArray());
}
