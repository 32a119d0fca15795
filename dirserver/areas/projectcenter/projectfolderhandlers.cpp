// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/projectcenter/projectfolderhandlers.h"

#include "dirserver/areas/projectcenter/projectreplies.h"
#include "dirserver/areas/projectcenter/projectstore.h"
#include "dirserver/areas/projectcenter/projecttree.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/dostime.h"
#include "common/protocol/projectcentercodec.h"
#include "common/protocol/recordid.h"
#include "common/wireframe.h"

#include <QFutureWatcher>
#include <QPromise>

#include <algorithm>
#include <memory>

using namespace ProjectReplies;

namespace {

// Items or folders deleted in one slice of a bin's emptying: a few milliseconds of work.
constexpr qsizetype kBinSlice = 256;
// Used wherever the store fails during an emptying: a transaction that won't open, a delete or
// commit that fails, and a slice that ends without giving a result.
const char kNotEmptied[] = "The Recycle Bin could not be emptied.";

// What is left to delete of a bin being emptied: its own items, then the folders below it,
// each before its parent, so that a bin left half-emptied holds no folder without its parent.
struct BinContents
{
    // Set once the first slice has checked the request and filled both lists. Later slices then
    // skip decoding and work from the lists alone, so an item put in the bin meanwhile isn't added
    // to this emptying.
    bool listed = false;
    // Keys of the items lying directly in the bin; those inside its folders are not listed here.
    QList<int> items;
    // Ids of the folders, deepest first, as emptyBinSlice reverses them.
    QList<int> folders;
    // Both counts move on only after a commit, so each is the index of the first entry of its list
    // that is still to be deleted.
    qsizetype itemsDone = 0;
    qsizetype foldersDone = 0;
};

// The folders below folderId, each after its parent.
QList<int> foldersBelow(const ProjectTree &t, int folderId)
{
    // One pass groups the folders by parent, so the walk below doesn't search the whole tree again
    // for each folder.
    QHash<int, QList<int>> children;
    for (const StoredFolder &f : t.folders())
        children[f.parent].append(f.folderId);
    // The list is result and queue in one: the loop reads its size afresh each round while it
    // grows. With 5 and 6 under 2 and 7 under 5, it goes from 2 to 2, 5, 6 and then to 2, 5, 6, 7.
    // It ends because no folder is its own ancestor, which moveFolder guards.
    QList<int> below { folderId };
    for (qsizetype next = 0; next < below.size(); ++next)
        below += children.value(below.at(next));
    // The starting folder only seeded the walk. If it stayed, emptying would delete the bin itself
    // along with its contents.
    below.removeFirst();
    return below;
}

// The next slice of the emptying (the first one checks the request and lists the bin): its
// reply when it was the last or refused, an empty one while more is left.
QByteArray emptyBinSlice(const ProjectAccess &access, int companyId, const QByteArray &payload,
                         BinContents &left)
{
    ProjectStore store(access.store());
    // The request is checked on the worker, not before the job is started, so a refusal comes back
    // through the same reply as a success.
    if (!left.listed) {
        const std::optional<qint32> id = DecodeProjectId(payload);
        if (!id)
            return refused(kUnreadable);
        const ProjectTree t = access.tree(companyId);
        if (*id != t.bin())
            return refused("Only your own Recycle Bin can be emptied.");
        for (const StoredItem &i : store.items(t.bin()))
            left.items.append(i.itemKey);
        left.folders = foldersBelow(t, t.bin());
        // The walk gives parents first. Reversed, 5, 6, 7 becomes 7, 6, 5, and a cut between
        // slices falls after the children.
        std::reverse(left.folders.begin(), left.folders.end());
        left.listed = true;
    }
    // Folders wait until the items are gone, so one slice holds one kind and a single count has to
    // move.
    const bool items = left.itemsDone < left.items.size();
    // mid() stops at the end of the list, so the last slice may be shorter: 600 items go as 256,
    // 256 and 88. A bin with nothing in it passes once with an empty folder slice and is then
    // done.
    const QList<int> slice = items ? left.items.mid(left.itemsDone, kBinSlice)
                                   : left.folders.mid(left.foldersDone, kBinSlice);
    DirStore &db = access.store();
    // Each slice is a transaction of its own. When a later one fails, what earlier slices deleted
    // stays deleted, and a new request lists what is left.
    if (!db.begin())
        return refused(kNotEmptied);
    // The commit is tried only when the delete succeeded; if either fails, this slice is undone
    // and the counts stay where they were.
    if (!(items ? store.deleteItems(slice) : store.deleteFolders(slice)) || !db.commit()) {
        db.rollback();
        return refused(kNotEmptied);
    }
    (items ? left.itemsDone : left.foldersDone) += slice.size();
    // An empty array is the sign for "call again", which works only because done() and refused()
    // give replies that aren't empty. With 300 items and 10 folders, the slices take 256, 44 and
    // 10, and the third answers done.
    return left.foldersDone < left.folders.size() || left.itemsDone < left.items.size()
        ? QByteArray()
        : done();
}

} // namespace

// One bin's emptying, a child of the connection that asked: its slices run one at a time on
// the worker, and the next one is started from the event loop, after what waits there.
class ProjectFolderHandlers::BinEmptier : public QObject
{
public:
    // The worker is held by reference and belongs to the handlers, so they must outlive the
    // emptier. The connection is the parent: when it goes, the emptier goes too and no further
    // slice is started.
    BinEmptier(StoreWorker &worker, const ProjectAccess &access, int companyId, QByteArray payload,
               QObject *parent)
        : QObject(parent)
        , m_worker(worker)
        , m_access(access)
        , m_companyId(companyId)
        , m_payload(std::move(payload))
    {
        // Started here so that the future handed out by reply() already belongs to a running
        // promise.
        m_reply.start();
    }

    QFuture<QByteArray> reply() { return m_reply.future(); }

    // Starts one slice and sees to its result. It must not be called again while a slice is
    // running, since both would work on the same lists and counts.
    void next()
    {
        // The job captures copies and the shared lists but not this, because it may still be
        // running when the connection and the emptier are gone.
        QFuture<QByteArray> slice
            = m_worker.run(m_companyId,
                           [access = m_access, companyId = m_companyId, payload = m_payload,
                            left = m_left](DirStore &store) {
                               return emptyBinSlice(access.on(store), companyId, payload, *left);
                           });
        // Where the worker has already run the job within run(), the result is taken at once and
        // no watcher is needed.
        if (slice.isFinished())
            return sliced(slice);
        // The watcher is a child of the emptier, and the emptier is also the connection's context,
        // so a slice that ends after its deletion calls nothing back.
        auto *watcher = new QFutureWatcher<QByteArray>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
            // Deleted later because this runs inside the watcher's own signal.
            watcher->deleteLater();
            sliced(watcher->future());
        });
        // Set after the connection is made, or a slice that ends in between could finish
        // unnoticed.
        watcher->setFuture(std::move(slice));
    }

private:
    void sliced(const QFuture<QByteArray> &slice)
    {
        // A job that was cancelled or broke off has no result to read, so the count is asked first
        // and the client still gets an answer.
        const QByteArray result = slice.resultCount() > 0 ? slice.result() : refused(kNotEmptied);
        if (result.isEmpty()) {
            // Queued as a connection's turn is: the requests waiting go first.
            QMetaObject::invokeMethod(
                this, [this] { next(); }, Qt::QueuedConnection);
            return;
        }
        // The result has to go in before finish(), since a finished promise takes no more results.
        m_reply.addResult(result);
        m_reply.finish();
        // Not a plain delete: next() or the watcher's lambda, both running on this object, may
        // still be on the stack.
        deleteLater();
    }

    StoreWorker &m_worker;
    const ProjectAccess m_access;
    const int m_companyId;
    const QByteArray m_payload;
    // Shared with the slice running, which may outlive the emptier.
    const std::shared_ptr<BinContents> m_left = std::make_shared<BinContents>();
    QPromise<QByteArray> m_reply;
};

ProjectFolderHandlers::ProjectFolderHandlers(ServerContext &context, std::function<QDateTime()> now)
    : m_access(context.store, std::move(now))
    , m_worker(context.store)
{ }

void ProjectFolderHandlers::registerWith(CommandTable &table)
{
    using Payload = CommandTable::Payload;
    // The reply for a connection that isn't logged in; commands whose replies have another form
    // give their own refusal instead.
    const QByteArray no = notLoggedIn();
    const auto add = [&](quint16 code, const QByteArray &refusal, auto method,
                         Payload payload = Payload::Text) {
        addCommand(table, this, code, refusal, method, payload);
    };
    add(Command::PCFolderList, no, &ProjectFolderHandlers::folderList, Payload::Fixed);
    // This command answers with a number, so the refusal is 0 here, as it is for the failures
    // inside newFolder.
    add(Command::PCNewFolder, CommandTable::intReply(0), &ProjectFolderHandlers::newFolder);
    add(Command::PCRenameFolder, no, &ProjectFolderHandlers::renameFolder);
    add(Command::PCDeleteFolder, no, &ProjectFolderHandlers::deleteFolder);
    addWorkerCommand(table, m_worker, m_access, Command::PCMoveFolder, no,
                     &ProjectFolderHandlers::moveFolder);
    add(Command::PCProperties, no, &ProjectFolderHandlers::properties);
    // Registered by hand because the reply comes later: the handler returns an empty array and
    // emptyBin hands the connection a future for the real answer.
    table.add(
        Command::PCEmptyRecycleBin, CommandTable::Access::LoggedIn, no,
        [this](ClientConnection &c, const QByteArray &p) {
            emptyBin(c, p);
            return QByteArray();
        },
        Payload::Text);
    add(Command::PCRestoreFolder, no, &ProjectFolderHandlers::restoreFolder);
}

QByteArray ProjectFolderHandlers::folderList(const ClientConnection &c, const QByteArray &) const
{
    const QList<StoredFolder> folders = m_access.tree(c.companyId()).folders();
    QList<ProjectFolderEntry> entries;
    entries.reserve(folders.size());
    // Names go out as stored, so a system folder keeps the leading character that properties()
    // cuts off.
    for (const StoredFolder &f : folders)
        entries.append({ f.parent, bytes(f.name), f.folderId });
    return EncodeProjectFolderList(entries);
}

QByteArray ProjectFolderHandlers::newFolder(const ClientConnection &c,
                                            const QByteArray &payload) const
{
    const std::optional<qint32> parent = DecodeProjectNewFolderRequest(payload);
    if (!parent)
        return CommandTable::intReply(0);
    const ProjectTree t = m_access.tree(c.companyId());
    // A new folder takes the shared flag of the place it is made in: true under the shared root,
    // false under the private one, otherwise that of its parent. The two roots are tested apart
    // from the tree's folders.
    bool shared = *parent == ProjectFolder::Shared;
    if (*parent != ProjectFolder::Shared && *parent != ProjectFolder::Private) {
        const StoredFolder *under = t.find(*parent);
        if (!under || under->companyId != c.companyId() || isSystemName(under->name)
            || t.inBin(*parent))
            return CommandTable::intReply(0);
        shared = under->shared;
    }
    // Asks for room for one more entry and no bytes.
    if (!m_access.quotaRefusal(c.companyId(), 1, 0).isEmpty())
        return CommandTable::intReply(0);
    // Read once, so that both times of the new folder are the same.
    const QDateTime now = m_access.now();
    return CommandTable::intReply(
        ProjectStore(m_access.store())
            .insertFolder({ 0, c.companyId(), m_access.mainAccount(c.companyId()), *parent,
                            QString::fromLatin1(ProjectNewFolderName), shared, 0, now, now }));
}

QByteArray ProjectFolderHandlers::renameFolder(const ClientConnection &c,
                                               const QByteArray &payload) const
{
    const std::optional<ProjectRename> rename = DecodeProjectRename(payload);
    if (!rename)
        return refused(kUnreadable);
    const ProjectTree t = m_access.tree(c.companyId());
    const StoredFolder *folder = t.find(rename->id);
    // The pointer may be null here. folderRefusal has to give a reason for that, since folder is
    // used without a further test below; it points into t and is valid only as long as t is.
    if (const char *reason = folderRefusal(folder, c.companyId()))
        return refused(reason);
    // The checks that follow look at the cleaned name, because that is the one stored.
    const QString name = cleanName(rename->name, ProjectFolderNameLimit);
    if (name.isEmpty())
        return refused(kEmptyName);
    if (isSystemName(name))
        return refused(kColonName);
    return ProjectStore(m_access.store()).renameFolder(folder->folderId, name, m_access.now())
        ? done()
        : refused(kNoFolder);
}

QByteArray ProjectFolderHandlers::deleteFolder(const ClientConnection &c,
                                               const QByteArray &payload) const
{
    const std::optional<qint32> id = DecodeProjectId(payload);
    if (!id)
        return refused(kUnreadable);
    const ProjectTree t = m_access.tree(c.companyId());
    const StoredFolder *folder = t.find(*id);
    if (const char *reason = folderRefusal(folder, c.companyId()))
        return refused(reason);
    // A second delete would replace the remembered parent with a folder inside the bin, and
    // restoreFolder could no longer put it back in its old place.
    if (t.inBin(*id))
        return refused("The folder is already in the Recycle Bin.");
    // The old parent is stored as the place to restore to. Folders below keep their own parents
    // and so travel along, and the shared flag is left alone because restoreFolder may need it.
    return ProjectStore(m_access.store()).moveFolder(*id, t.bin(), folder->parent, m_access.now())
        ? done()
        : refused(kNoFolder);
}

QByteArray ProjectFolderHandlers::moveFolder(const ProjectAccess &access, int companyId,
                                             const QByteArray &payload)
{
    const std::optional<ProjectMove> move = DecodeProjectMove(payload);
    if (!move)
        return refused(kUnreadable);
    const ProjectTree t = access.tree(companyId);
    if (const char *reason = folderRefusal(t.find(move->id), companyId))
        return refused(reason);
    if (t.inBin(move->id))
        return refused("Restore the folder from the Recycle Bin first.");
    // The roots need none of these checks, which all ask about a folder of the tree.
    if (move->target != ProjectFolder::Shared && move->target != ProjectFolder::Private) {
        const StoredFolder *target = t.find(move->target);
        if (!target)
            return refused(kNoFolder);
        // Otherwise a loop could arise: with 7 inside 5, moving 5 into 7 would make each the
        // other's ancestor and cut both off from the roots.
        if (t.isWithin(move->target, move->id))
            return refused("A folder cannot be moved into itself or one of its own folders.");
        if (isSystemName(target->name) || t.inBin(move->target))
            return refused("Folders cannot be placed in this folder.");
        if (target->companyId != companyId)
            return refused(kNotYourFolder);
    }
    // The folder and all below it are shared exactly when they now lie under the shared root.
    const bool shared = move->target == ProjectFolder::Shared
        || (move->target != ProjectFolder::Private && t.find(move->target)->shared);
    const ProjectStore store(access.store());
    // The tree was read before the move, but what lies below the moved folder is the same before
    // and after. The 0 says that no place to restore to is remembered.
    return store.moveFolder(move->id, move->target, 0, access.now())
            && store.setShared(t.subtree(move->id), shared)
        ? done()
        : refused(kNoFolder);
}

QByteArray ProjectFolderHandlers::restoreFolder(const ClientConnection &c,
                                                const QByteArray &payload) const
{
    const std::optional<qint32> id = DecodeProjectId(payload);
    if (!id)
        return refused(kUnreadable);
    const ProjectTree t = m_access.tree(c.companyId());
    const StoredFolder *folder = t.find(*id);
    // Only a folder directly in the bin qualifies; one deeper down comes back with the deleted
    // folder that holds it.
    if (!folder || folder->companyId != c.companyId() || folder->parent != t.bin())
        return refused("Only folders in your Recycle Bin can be restored.");
    // Its old place may have gone meanwhile; then it goes back to the top.
    const int back = folder->deletedFrom == ProjectFolder::Shared
            || (t.find(folder->deletedFrom) && !t.inBin(folder->deletedFrom))
        ? folder->deletedFrom
        : (folder->shared ? int(ProjectFolder::Shared) : int(ProjectFolder::Private));
    // If folder 12 was deleted from 9 and 9 is now in the bin as well, 12 goes to the shared or
    // private root by its own flag. The 0 clears the remembered place.
    return ProjectStore(m_access.store()).moveFolder(*id, back, 0, m_access.now())
        ? done()
        : refused(kNoFolder);
}

void ProjectFolderHandlers::emptyBin(ClientConnection &c, const QByteArray &payload)
{
    auto *emptier = new BinEmptier(m_worker, m_access, c.companyId(), payload, &c);
    const QFuture<QByteArray> reply = emptier->reply();
    // The first slice may run to its end within this call. The emptier deletes itself only from
    // the event loop, and the future taken above keeps the answer.
    emptier->next();
    c.answerWhenReady(reply);
}

QByteArray ProjectFolderHandlers::properties(const ClientConnection &c,
                                             const QByteArray &payload) const
{
    const std::optional<ProjectPropertiesRequest> request = DecodeProjectPropertiesRequest(payload);
    if (!request)
        return refused(kUnreadable);
    const ProjectTree t = m_access.tree(c.companyId());
    // One command serves both kinds, and the id alone doesn't tell them apart, so the flag decides
    // which is looked up.
    if (request->folder) {
        // The tree holds no times: the folder's own row has them.
        const std::optional<StoredFolder> folder = t.find(request->id)
            ? ProjectStore(m_access.store()).folder(request->id)
            : std::nullopt;
        // Covers a folder the account can't see, which the tree doesn't have, as well as one whose
        // row has gone since the tree was read.
        if (!folder)
            return refused(kNoFolder);
        // A system folder's name is stored with a leading character that marks it; the client gets
        // the name without it.
        const QString name = isSystemName(folder->name) ? folder->name.mid(1) : folder->name;
        return EncodeProjectProperties({ bytes(name),
                                         ProjectStore::wireTime(folder->created),
                                         ProjectStore::wireTime(folder->modified),
                                         {},
                                         bytes(m_access.ownerLogin(folder->companyId)) });
    }
    const std::optional<StoredItem> item = m_access.visibleItem(t, request->id);
    if (!item)
        return refused(kNoItem);
    return EncodeProjectProperties({ bytes(item->name), ProjectStore::wireTime(item->created),
                                     ProjectStore::wireTime(item->modified),
                                     ProjectStore::wireTime(item->opened),
                                     bytes(m_access.ownerLogin(item->companyId)) });
}
