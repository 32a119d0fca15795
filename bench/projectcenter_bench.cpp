// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Project Center against tavo-dirserver, started as its own process, on loopback:
// - the folder tree of an account with 2,000 folders, from the folder-list request through the
//   client's connection to the tree built, beside reading the same reply bytes from memory and
//   building the same tree: the baseline has no server and no connection, so the gap is the
//   connection, the round trip and the server's list;
// - a folder of 5,000 items listed in the Project Center window, its rows filled and sorted,
//   beside reading the same reply from memory: again no server, no connection and no rows;
// - a 20 MB art file uploaded through the client's connection and stored by the stand-in,
//   beside the same upload from a bare client to the stand-in, which stores it the same way
//   (the gap is the client's encoding and connection). The same request's bytes written to the
//   least server with the same framing, which stores nothing and only answers, are in the
//   console only: the wire's own share.
// The account's folders are added to a copy of the sample database before the stand-in serves
// it (kept in the build folder between runs, TAVO_BENCH_CACHE_DIR; see sampledatabase.h).
#include "bench/minimalframeserver.h"
#include "bench/ratioreporter.h"
#include "bench/sampledatabase.h"
#include "bench/temporaryuserfolders.h"
#include "client/base/settings.h"
#include "client/net/projectcentercalls.h"
#include "client/net/tcm.h"
#include "client/projectcenter/frmprojectcenter.h"
#include "client/projectcenter/projectcenterviews.h"
#include "client/projectcenter/projectfoldertree.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "dirserver/app/areas.h"
#include "dirserver/areas/projectcenter/projectstore.h"
#include "dirserver/store/dirstore.h"
#include "tests/dirserver/rawclient.h"
#include "tests/support/dirserverprocess.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kScale = 1;
constexpr int kFolders = 2000;
// Each folder's subfolders: a tree some five levels deep, as an account that files by client and
// job grows.
constexpr int kFanOut = 6;
constexpr qsizetype kArtBytes = 20 * 1024 * 1024;
constexpr int kItems = 5000;
const QString kLoginId = u"demo"_s;
// The bare client's account: the server refuses a second connection of the client's.
constexpr char kBareLoginId[] = "demo9";

// Folders added to the account's in the stand-in's own tables until it keeps total (through
// its commands, each new folder would reload the whole tree first). Filled breadth first under
// the shared and private nodes, kFanOut to a folder, named out of creation order so the tree's
// sort has work to do. False when a row was not stored.
bool SeedFolderTree(const DirStore &db, const AccountRecord &account, int total)
{
    const ProjectStore store(db);
    const int main = account.mainAccount != 0 ? account.mainAccount : account.companyId;
    const QDateTime now = QDateTime::currentDateTime();
    struct Parent
    {
        int id;
        bool shared;
    };
    QList<Parent> parents { { ProjectFolder::Shared, true }, { ProjectFolder::Private, false } };
    const qsizetype kept = store.visibleFolders(account.companyId, main).size();
    for (qsizetype n = kept, made = 0; n < total; ++n, ++made) {
        const Parent parent = parents.at(made / kFanOut);
        const QString name = u"Job "_s + QString::number((made * 7919) % 10007);
        const int id = store.insertFolder(
            { 0, account.companyId, main, parent.id, name, parent.shared, 0, now, now });
        if (id == 0)
            return false;
        parents.append({ id, parent.shared });
    }
    return true;
}

// count products added to folderId in the stand-in's own tables, named out of order so a
// list's sort has work to do; their keys, fewer when a row was not stored.
QList<int> SeedProjectItems(const DirStore &db, const AccountRecord &account,
                                             int folderId, int count)
{
    const ProjectStore store(db);
    const QDateTime now = QDateTime::currentDateTime();
    QList<int> keys;
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(500000 + (i * 7919) % 100000);
        StoredItem product;
        product.folderId = folderId;
        product.companyId = account.companyId;
        product.name = u"Product "_s + number;
        product.type = int(ProjectItemType::Product);
        product.extra = number;
        product.created = product.modified = now;
        const int key = store.insertItem(product, {});
        if (key == 0)
            break;
        keys.append(key);
    }
    return keys;
}

qsizetype treeSize(const FolderNode &root)
{
    qsizetype nodes = 0;
    std::vector<const FolderNode *> stack { &root };
    while (!stack.empty()) {
        const FolderNode *node = stack.back();
        stack.pop_back();
        ++nodes;
        for (const FolderNode &child : node->children)
            stack.push_back(&child);
    }
    return nodes;
}

struct Fixture
{
    Fixture()
    {
        if (!seedDatabase())
            return;
        server = std::make_unique<DirServerProcess>(QStringList { u"--db"_s, database });
        if (!server->isReady()) {
            failure = u"tavo-dirserver: "_s + server->failure();
            return;
        }
        if (!connect(tcm))
            return;
        if (!tcm.Request(Command::PCFolderList, {}, TCM::AnyLength, &folderReply)) {
            failure = u"the folder list was not read"_s;
            return;
        }
        const std::optional<QList<ProjectFolderEntry>> folders
            = DecodeProjectFolderList(folderReply);
        if (!folders || folders->size() != kFolders) {
            failure = u"the folder list does not hold the seeded folders"_s;
            return;
        }
        treeNodes = treeSize(BuildFolderTree(*folders, ProjectCenterMode::Browse, kLoginId));
        if (!tcm.Request(Command::PCItemList,
                         EncodeProjectItemListRequest({ itemFolder, {} }), TCM::AnyLength,
                         &itemReply)) {
            failure = u"the item list was not read"_s;
            return;
        }
        // The art file goes into a seeded folder under the private node; the first upload
        // makes the item every timed one replaces, so the account's quota holds.
        for (const ProjectFolderEntry &f : *folders) {
            if (f.parent == ProjectFolder::Private && f.name.startsWith("Job "))
                art.folderId = f.id;
        }
        art.type = int(ProjectItemType::Artwork);
        art.name = "Bench Art";
        art.extension = "png";
        art.file = QByteArray(kArtBytes, '\0');
        for (qsizetype i = 0; i < art.file.size(); ++i)
            art.file[i] = char((i * 2654435761u) >> 24);
        const ServerCall<ProjectReply> saved = calls::saveProjectItem(tcm, art);
        art.itemKey = saved.value.text.toInt();
        if (!saved.answered() || art.itemKey <= 0) {
            failure = u"the art file was not uploaded: "_s + QString::fromLatin1(saved.value.text);
            return;
        }
        ready = prepareBareUpload();
    }

    ~Fixture() { tcm.CloseSocket(); }

    // Another sample account on a bare client to the stand-in, with an art file of its own in a
    // folder of its own, for the upload without the client's connection.
    bool prepareBareUpload()
    {
        bare = std::make_unique<RawClient>(server->port());
        const QByteArray login = bare->login(kBareLoginId, "demo123");
        const QByteArray folderId = bare->request(
            Command::PCNewFolder, EncodeProjectNewFolderRequest(ProjectFolder::Private));
        bareArt = art;
        bareArt.itemKey = 0;
        bareArt.folderId = folderId.size() == 4 ? WireFrame::readInt32(folderId.constData()) : 0;
        const ProjectReply saved
            = DecodeProjectReply(bare->request(Command::PCSaveItem, EncodeProjectUpload(bareArt)));
        bareArt.itemKey = saved.text.toInt();
        if (!login.startsWith("OK\t") || bareArt.folderId <= 0 || !saved.ok
            || bareArt.itemKey <= 0) {
            failure = u"the bare client's art file was not uploaded"_s;
            return false;
        }
        return true;
    }

    // A copy of the sample database with the account's folders grown to kFolders, closed
    // before the stand-in opens it.
    bool seedDatabase()
    {
        const QString cached
            = CachedSampleDatabase(QStringLiteral(TAVO_BENCH_CACHE_DIR), kScale, &failure);
        if (cached.isEmpty())
            return false;
        database = folder.filePath(u"projectcenter.sqlite"_s);
        if (!QFile::copy(cached, database)) {
            failure = u"cannot copy the sample database"_s;
            return false;
        }
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        DirStore db;
        if (!db.open(database, dirServerSchemas(), &failure))
            return false;
        const std::optional<AccountRecord> account = db.accountByLogin(kLoginId);
        if (!account || !db.begin() || !SeedFolderTree(db, *account, kFolders - 1)) {
            failure = u"the folders were not stored"_s;
            return false;
        }
        const int main = account->mainAccount != 0 ? account->mainAccount : account->companyId;
        const QDateTime now = QDateTime::currentDateTime();
        itemFolder = ProjectStore(db).insertFolder({ 0, account->companyId, main,
                                                     ProjectFolder::Private, u"Bench Items"_s,
                                                     false, 0, now, now });
        if (itemFolder == 0 || SeedProjectItems(db, *account, itemFolder, kItems).size() != kItems
            || !db.commit()) {
            failure = u"the items were not stored"_s;
            return false;
        }
        return true;
    }

    // The client's connection, logged in with a saved password.
    bool connect(TCM &cm)
    {
        Settings = userrec();
        Settings.ServerName = u"127.0.0.1:"_s + QString::number(server->port());
        Settings.LoginID = kLoginId;
        Settings.SavePassword = true;
        SetPassword(Settings, u"demo123"_s);
        cm.setConnectUi(&ui);
        if (!cm.EnsureConnected()) {
            failure = u"the client could not log in: "_s + prompts.shown.value(0).text;
            return false;
        }
        return true;
    }

    QTemporaryDir folder;
    QString database;
    std::unique_ptr<DirServerProcess> server;
    FakeConnectUi ui;
    FakePrompts prompts; // a failure reports instead of waiting for a click
    TCM tcm;
    QByteArray folderReply;
    qsizetype treeNodes = 0;
    qint32 itemFolder = 0;
    QByteArray itemReply;
    ProjectUpload art;
    std::unique_ptr<RawClient> bare;
    ProjectUpload bareArt;
    bool ready = false;
    QString failure;
};

std::unique_ptr<Fixture> fixture;

void FolderTreeThroughClient(benchmark::State &state)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    for (auto _ : state) {
        const ServerCall<QList<ProjectFolderEntry>> listed = calls::projectFolders(f->tcm);
        const FolderNode root = BuildFolderTree(listed.value, ProjectCenterMode::Browse, kLoginId);
        if (!listed.answered() || treeSize(root) != f->treeNodes) {
            state.SkipWithError("the tree changed");
            return;
        }
    }
}

void FolderTreeFromMemory(benchmark::State &state)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    for (auto _ : state) {
        const std::optional<QList<ProjectFolderEntry>> folders
            = DecodeProjectFolderList(f->folderReply);
        const FolderNode root = BuildFolderTree(*folders, ProjectCenterMode::Browse, kLoginId);
        if (treeSize(root) != f->treeNodes) {
            state.SkipWithError("the tree changed");
            return;
        }
    }
}

void UploadThroughClient(benchmark::State &state)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    for (auto _ : state) {
        const ServerCall<ProjectReply> saved = calls::saveProjectItem(f->tcm, f->art);
        if (!saved.answered()) {
            state.SkipWithError("the upload was refused");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kArtBytes);
}

// In the console only: the upload's frame, encoded once, written on a socket to the least server
// (which stores nothing) and its empty reply read, after the greeting.
void UploadOnBareSocket(benchmark::State &state)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    MinimalFrameServer least;
    if (!least.isReady()) {
        state.SkipWithError(least.failure().c_str());
        return;
    }
    RawClient socket(least.port());
    socket.readGreeting();
    const QByteArray frame
        = WireFrame::encodeRequest(Command::PCSaveItem, EncodeProjectUpload(f->art));
    const auto upload = [&] {
        socket.send(frame);
        const std::optional<QByteArray> reply = socket.readReply();
        return reply && reply->isEmpty();
    };
    // One untimed first, as the client's connection and the stand-in had theirs: the least
    // server's buffer grows to the frame once.
    if (!upload()) {
        state.SkipWithError("the least server did not answer");
        return;
    }
    for (auto _ : state) {
        if (!upload()) {
            state.SkipWithError("the least server did not answer");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kArtBytes);
}

// The upload's baseline: the same upload through a bare client to the stand-in, which stores
// the file as it does the client's.
void UploadToStandInOnBareSocket(benchmark::State &state)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    const QByteArray payload = EncodeProjectUpload(f->bareArt);
    for (auto _ : state) {
        if (!DecodeProjectReply(f->bare->request(Command::PCSaveItem, payload)).ok) {
            state.SkipWithError("the upload was refused");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kArtBytes);
}

// A folder of kItems items as the Project Center window shows it: the list asked for through
// the client's connection and its rows filled and sorted, beside reading the same reply.
void ItemRowsInTheWindow(benchmark::State &state)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    CM = &f->tcm;
    TfrmProjectCenter window;
    window.FormShow();
    for (auto _ : state) {
        window.LoadItems(f->itemFolder);
        if (window.FileList->topLevelItemCount() != kItems) {
            state.SkipWithError("the rows are not the folder's items");
            break;
        }
    }
    CM = nullptr;
}

void ItemListFromMemory(benchmark::State &state)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    for (auto _ : state) {
        const std::optional<ProjectItemList> list = DecodeProjectItemList(f->itemReply);
        if (!list || list->items.size() != kItems) {
            state.SkipWithError("the reply does not hold the folder's items");
            return;
        }
    }
}

BENCHMARK(FolderTreeThroughClient)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FolderTreeFromMemory)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ItemRowsInTheWindow)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ItemListFromMemory)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UploadThroughClient)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UploadToStandInOnBareSocket)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UploadOnBareSocket)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);

    RatioReporter reporter;
    reporter.addRatio("FolderTreeThroughClient/real_time", "FolderTreeFromMemory/real_time",
                      "Project Center tree of 2,000 folders: through the client and the stand-in "
                      "/ the same reply decoded from memory (no server, no connection)",
                      "<=1.5");
    reporter.addRatio("ItemRowsInTheWindow/real_time", "ItemListFromMemory/real_time",
                      "Project Center folder of 5,000 items: rows shown from the stand-in / the "
                      "same reply decoded from memory (no server, no connection, no rows)",
                      "<=1.5");
    reporter.addRatio("UploadThroughClient/real_time", "UploadToStandInOnBareSocket/real_time",
                      "Project Center 20 MB art file upload, stored by the stand-in: through the "
                      "client / from a bare client",
                      "<=1.3");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
