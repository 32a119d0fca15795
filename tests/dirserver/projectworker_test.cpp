// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Project Center's files are written and read off the server's thread: what comes back is
// what went in, one client's replies keep the order of its requests, other clients are served
// while a file waits to be written, and a server stopped with a file in flight stops cleanly.
#include "localdirserver.h"
#include "rawclient.h"

#include "common/protocol/commands.h"
#include "common/protocol/projectcentercodec.h"
#include "common/protocol/projectitems.h"
#include "common/protocol/recordid.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include "dirserver/store/dirstore.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Megabytes of bytes that differ from place to place, so a piece out of place shows.
QByteArray patterned(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((quint64(i) * 2654435761u + quint64(seed)) >> 11);
    return bytes;
}

QByteArray uploadPayload(qint32 folder, qint32 replacing, const QByteArray &name,
                         const QByteArray &file)
{
    return EncodeProjectUpload(
        { folder, int(ProjectItemType::Presentation), name, "", "pres", replacing, file });
}

qint32 savedKey(const QByteArray &reply)
{
    const ProjectReply saved = DecodeProjectReply(reply);
    return saved.ok ? saved.text.toInt() : 0;
}

ProjectItemList itemsOf(const QByteArray &reply)
{
    return DecodeProjectItemList(reply).value_or(ProjectItemList { 0, {} });
}

const ProjectItemRow *rowOf(const ProjectItemList &list, qint32 key)
{
    for (const ProjectItemRow &row : list.items)
        if (row.key == key)
            return &row;
    return nullptr;
}

qint32 folderNamed(RawClient &client, const QByteArray &name)
{
    const auto folders = DecodeProjectFolderList(client.request(Command::PCFolderList));
    for (const ProjectFolderEntry &f : folders.value_or(QList<ProjectFolderEntry>()))
        if (f.name == name)
            return f.id;
    return 0;
}

// The database's write lock, held by a connection of the test's own: a file to be written
// waits for it, while the server's thread goes on reading.
class WriteLock
{
public:
    explicit WriteLock(const QString &path)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        m_db.setDatabaseName(path);
        m_held = m_db.open() && QSqlQuery(m_db).exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~WriteLock()
    {
        release();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kName);
    }
    bool isHeld() const { return m_held; }
    void release()
    {
        if (m_held)
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        m_held = false;
        m_db.close();
    }

private:
    static constexpr const char *kName = "projectworker-write-lock";
    QSqlDatabase m_db;
    bool m_held = false;
};

// A chain of depth folders, each inside the one before, under demo's private root, written
// straight to the database (thousands of requests would take the test minutes); the ids from
// the top down, empty when it could not be written.
QList<qint32> writeChain(const QString &database, int depth)
{
    const QString name = QStringLiteral("projectworker-chain");
    QList<qint32> chain;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(database);
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("PRAGMA busy_timeout = 30000"))
            && q.exec(QStringLiteral("SELECT main_account FROM pc_folders WHERE company_id = 10001"))
            && q.next() && db.transaction()) {
            const int main = q.value(0).toInt();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral(
                "INSERT INTO pc_folders (company_id, main_account, parent_id, name, shared,"
                " deleted_from, created, modified) VALUES (10001, ?, ?, ?, 0, 0,"
                " '2024-01-01 00:00:00', '2024-01-01 00:00:00')"));
            qint32 parent = ProjectFolder::Private;
            for (int n = 0; n < depth; ++n) {
                insert.addBindValue(main);
                insert.addBindValue(parent);
                insert.addBindValue(QStringLiteral("Deep %1").arg(n));
                if (!insert.exec())
                    break;
                parent = insert.lastInsertId().toInt();
                chain.append(parent);
            }
            if (!db.commit() || chain.size() != depth)
                chain.clear();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return chain;
}

// How many of ids the client's folder list holds.
qsizetype listedOf(RawClient &client, const QList<qint32> &ids)
{
    const auto folders = DecodeProjectFolderList(client.request(Command::PCFolderList));
    qsizetype listed = 0;
    for (const ProjectFolderEntry &f : folders.value_or(QList<ProjectFolderEntry>()))
        listed += ids.contains(f.id) ? 1 : 0;
    return listed;
}

class DirServerProjectWorker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server->isReady()) << qPrintable(server->failure());
        ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
        ASSERT_EQ(demoalert.login("demoalert", "demo123"), "OK\t10003");
        spring = folderNamed(demo, "Spring Promotion");
        ASSERT_GT(spring, 0);
    }

    // How many requests of code the server has taken up.
    int requestsOf(quint16 code)
    {
        const QByteArray counted = QByteArray::number(code) + '=';
        for (const QByteArray &word : server->control("stats").split(' '))
            if (word.startsWith(counted))
                return word.mid(counted.size()).toInt();
        return 0;
    }

    std::unique_ptr<LocalDirServer> server = std::make_unique<LocalDirServer>();
    RawClient demo { server->port() };
    RawClient demoalert { server->port() };
    qint32 spring = 0;
};

// Large files, new and replacing (a larger and a smaller one), come back byte for byte with
// the time they were saved; what one connection asks in a row is answered in that order.
TEST_F(DirServerProjectWorker, LargeFilesComeBackAsTheyWentAndRepliesKeepTheirOrder)
{
    const QByteArray first = patterned(12 * 1024 * 1024, 1);
    const qint32 key
        = savedKey(demo.request(Command::PCSaveItem, uploadPayload(spring, 0, "Large", first)));
    ASSERT_GT(key, 0);
    const QByteArray downloaded = demo.request(Command::PCDownloadItem, EncodeRecordId(key));
    // The file, then the 8 bytes of its time.
    ASSERT_EQ(downloaded.size(), first.size() + 8);
    EXPECT_TRUE(downloaded.startsWith(first));

    for (const QByteArray &replacement : { patterned(20 * 1024 * 1024, 2), patterned(3000, 3) }) {
        // Sent at once: the list must show the replaced item, the download its new bytes.
        demo.sendRequest(Command::PCSaveItem, uploadPayload(0, key, "Replaced", replacement));
        demo.sendRequest(Command::PCItemList, EncodeProjectItemListRequest({ spring, {} }));
        demo.sendRequest(Command::PCDownloadItem, EncodeRecordId(key));
        EXPECT_EQ(savedKey(demo.readReply().value_or(QByteArray())), key);
        const ProjectItemList list = itemsOf(demo.readReply().value_or(QByteArray()));
        ASSERT_NE(rowOf(list, key), nullptr);
        EXPECT_EQ(rowOf(list, key)->name, "Replaced");
        const QByteArray again = demo.readReply().value_or(QByteArray());
        EXPECT_EQ(again.size(), replacement.size() + 8);
        EXPECT_TRUE(again.startsWith(replacement));
    }
}

// While a file waits for the database, another client's requests are served; its lock request
// is answered after the upload, and both are kept.
TEST_F(DirServerProjectWorker, OthersAreServedWhileAnUploadWaitsAndTheirLocksHold)
{
    const qint32 theirs = savedKey(demoalert.request(
        Command::PCSaveItem,
        uploadPayload(ProjectFolder::ProductClipboard, 0, "Theirs", patterned(1000, 4))));
    ASSERT_GT(theirs, 0);
    const QByteArray clipboard
        = EncodeProjectItemListRequest({ ProjectFolder::ProductClipboard, {} });
    ASSERT_NE(rowOf(itemsOf(demoalert.request(Command::PCItemList, clipboard)), theirs), nullptr);

    WriteLock lock(server->databasePath());
    ASSERT_TRUE(lock.isHeld());
    const QByteArray file = patterned(8 * 1024 * 1024, 5);
    demo.sendRequest(Command::PCSaveItem, uploadPayload(spring, 0, "Held", file));
    // Counted as it is taken up, on the thread that serves the control port too: the upload is
    // in hand, and cannot be written before the lock goes. The other client is served
    // meanwhile.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server->control("stats").contains(" 1043=2"); }, 60000));
    const ProjectItemList listed = itemsOf(demoalert.request(Command::PCItemList, clipboard));
    ASSERT_NE(rowOf(listed, theirs), nullptr);
    EXPECT_FALSE(rowOf(listed, theirs)->locked);
    demoalert.sendRequest(Command::PCLockItems,
                          EncodeProjectLockRequest({ { theirs, theirs, theirs }, true }));
    lock.release();

    const qint32 held = savedKey(demo.readReply().value_or(QByteArray()));
    EXPECT_GT(held, 0);
    EXPECT_TRUE(DecodeProjectReply(demoalert.readReply().value_or(QByteArray())).ok);
    const ProjectItemList after = itemsOf(demoalert.request(Command::PCItemList, clipboard));
    const ProjectItemRow *locked = rowOf(after, theirs);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->locked);
    EXPECT_TRUE(demo.request(Command::PCDownloadItem, EncodeRecordId(held)).startsWith(file));
}

// A lock request naming an item that is not the client's locks nothing, not even the items
// named before it.
TEST_F(DirServerProjectWorker, ALockRequestWithAnItemNotOwnedLocksNothing)
{
    const QByteArray clipboard
        = EncodeProjectItemListRequest({ ProjectFolder::ProductClipboard, {} });
    const qint32 mine = savedKey(
        demo.request(Command::PCSaveItem,
                     uploadPayload(ProjectFolder::ProductClipboard, 0, "Mine", patterned(100, 6))));
    const qint32 theirs = savedKey(demoalert.request(
        Command::PCSaveItem,
        uploadPayload(ProjectFolder::ProductClipboard, 0, "Theirs", patterned(100, 7))));
    ASSERT_GT(mine, 0);
    ASSERT_GT(theirs, 0);
    EXPECT_FALSE(
        DecodeProjectReply(demo.request(Command::PCLockItems,
                                        EncodeProjectLockRequest({ { mine, theirs }, true })))
            .ok);
    const ProjectItemList listed = itemsOf(demo.request(Command::PCItemList, clipboard));
    const ProjectItemRow *row = rowOf(listed, mine);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->locked);
}

// Stopping the server while an upload is in flight (being written, or not yet read off the
// socket) waits for it or drops it: no hang, no crash, and the client sees the connection go.
TEST_F(DirServerProjectWorker, AServerStoppedWithAnUploadInFlightStopsCleanly)
{
    demo.sendRequest(Command::PCSaveItem,
                     uploadPayload(spring, 0, "In flight", patterned(16 * 1024 * 1024, 8)));
    server.reset();
    EXPECT_NE(demo.waitForClose(), RawClient::Close::StillOpen);
}

// A chain thousands of folders deep moves whole (shared below the shared root, private again
// below the private one), goes to the bin whole, and the bin's emptying, which waits for the
// database here, leaves the other client served meanwhile and then takes the chain and the
// file inside it.
TEST_F(DirServerProjectWorker, ADeepChainMovesWholeAndItsBinEmptiesWhileOthersAreServed)
{
    const QList<qint32> chain = writeChain(server->databasePath(), 3000);
    ASSERT_EQ(chain.size(), 3000);
    const qint32 inside = savedKey(
        demo.request(Command::PCSaveItem, uploadPayload(chain.last(), 0, "Deep", patterned(1000, 9))));
    ASSERT_GT(inside, 0);
    EXPECT_EQ(listedOf(demoalert, chain), 0) << "private";
    for (const auto &[target, seen] : { std::pair(ProjectFolder::Shared, chain.size()),
                                        std::pair(ProjectFolder::Private, qsizetype(0)) }) {
        EXPECT_TRUE(DecodeProjectReply(demo.request(Command::PCMoveFolder,
                                                    EncodeProjectMove({ chain.first(), target })))
                        .ok);
        EXPECT_EQ(listedOf(demoalert, chain), seen) << "shared below the shared root only";
    }

    const qint32 bin = folderNamed(demo, ":Recycle Bin");
    ASSERT_GT(bin, 0);
    ASSERT_TRUE(
        DecodeProjectReply(demo.request(Command::PCDeleteFolder, EncodeProjectId(chain.first()))).ok);
    WriteLock lock(server->databasePath());
    ASSERT_TRUE(lock.isHeld());
    demo.sendRequest(Command::PCEmptyRecycleBin, EncodeProjectId(bin));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server->control("stats").contains(" 1072=1"); }, 60000));
    EXPECT_GT(DecodeProjectFolderList(demoalert.request(Command::PCFolderList))
                  .value_or(QList<ProjectFolderEntry>())
                  .size(),
              0)
        << "served while the bin waits";
    lock.release();
    EXPECT_TRUE(DecodeProjectReply(demo.readReply().value_or(QByteArray())).ok);
    EXPECT_EQ(listedOf(demo, chain), 0);
    EXPECT_TRUE(demo.request(Command::PCDownloadItem, EncodeRecordId(inside)).isEmpty());
}

// A large file is written and read beside the small requests, a download by the size of the
// stored file it reads, not of its request: another account's download is answered while an
// upload of the other size waits for the database, before it.
TEST_F(DirServerProjectWorker, ADownloadIsAnsweredWhileAnotherAccountsUploadOfTheOtherSizeWaits)
{
    const struct
    {
        const char *what;
        qsizetype stored;
        qsizetype held;
    } cases[] = {
        { "a small file beside a large upload", 4, 2 * 1024 * 1024 },
        { "a large file beside a small upload", 2 * 1024 * 1024, 4096 },
    };
    int seed = 10;
    for (const auto &[what, stored, held] : cases) {
        SCOPED_TRACE(what);
        const QByteArray theirs = patterned(stored, ++seed);
        const qint32 key = savedKey(
            demoalert.request(Command::PCSaveItem,
                              uploadPayload(ProjectFolder::ProductClipboard, 0, "Theirs", theirs)));
        ASSERT_GT(key, 0);

        WriteLock lock(server->databasePath());
        ASSERT_TRUE(lock.isHeld());
        // Taken up, the upload is in its lane's hands and waits there for the lock.
        const int saves = requestsOf(Command::PCSaveItem) + 1;
        demo.sendRequest(Command::PCSaveItem,
                         uploadPayload(spring, 0, "Held", patterned(held, ++seed)));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return requestsOf(Command::PCSaveItem) == saves; }, 60000));
        const QByteArray downloaded
            = demoalert.request(Command::PCDownloadItem, EncodeRecordId(key));
        EXPECT_EQ(downloaded.size(), theirs.size() + 8);
        EXPECT_TRUE(downloaded.startsWith(theirs)) << "answered while the upload waits";
        EXPECT_TRUE(demo.staysQuiet(0)) << "the upload cannot be written yet";
        lock.release();
        EXPECT_GT(savedKey(demo.readReply().value_or(QByteArray())), 0);
    }
}

class DirServerTakeover : public DirServerProjectWorker
{
protected:
    // demo's session taken over by a login of its own.
    void takeOver()
    {
        RawClient &next = *later.emplace_back(std::make_unique<RawClient>(server->port()));
        ASSERT_EQ(next.login("demo", "demo123", true), "OK\t10001");
    }

    std::vector<std::unique_ptr<RawClient>> later;
};

// A connection taken over while its request waits for the database gets the reason in place
// of the reply, and is closed.
TEST_F(DirServerTakeover, AConnectionWaitingForItsReplyGetsTheReasonInstead)
{
    WriteLock lock(server->databasePath());
    ASSERT_TRUE(lock.isHeld());
    demo.sendRequest(Command::PCSaveItem, uploadPayload(spring, 0, "Held", patterned(4096, 12)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server->control("stats").contains(" 1043=1"); }, 60000));
    takeOver();
    EXPECT_TRUE(demo.readPush().value_or(QByteArray()).startsWith("BYE:0\tAccount In Use\t"));
    EXPECT_EQ(demo.waitForClose(), RawClient::Close::Graceful);
    lock.release();
    EXPECT_TRUE(later.back()->request(Command::PCFolderList).size() > 4) << "the new session";
}

// A taken-over connection whose large reply waits unread is not kept open for it: its
// client gets less than the reply before the connection goes, whichever login comes next.
TEST_F(DirServerTakeover, AConnectionThatReadsNothingIsClosedWithoutItsLargeReply)
{
    const QByteArray file = patterned(24 * 1024 * 1024, 13);
    const qint32 key
        = savedKey(demo.request(Command::PCSaveItem, uploadPayload(spring, 0, "Large", file)));
    ASSERT_GT(key, 0);
    demo.sendRequest(Command::PCDownloadItem, EncodeRecordId(key));
    // The reply made and waiting to be sent, most of it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QByteArray flow = server->control("flow");
            const qsizetype at = flow.indexOf("unsent-peak=");
            return at >= 0 && flow.mid(at + 12).toLongLong() > 8 * 1024 * 1024;
        },
        60000));
    takeOver();
    qint64 received = 0;
    EXPECT_NE(demo.waitForClose(&received), RawClient::Close::StillOpen);
    EXPECT_LT(received, file.size());
    // The next login's own download comes whole.
    EXPECT_TRUE(later.back()->request(Command::PCDownloadItem, EncodeRecordId(key)).startsWith(file));
}

// In memory the stand-in runs worker jobs on its own thread: a bin of a deep chain is emptied
// in slices, and what waits on the server's thread meanwhile runs between them. A look at the
// stored chain that queues itself again each time it has looked sees it part gone, part there.
TEST(DirServerProjectBin, AnEmptyingInMemoryLetsOthersRunBetweenItsSlices)
{
    LocalDirServer server({}, LocalDirServer::Store::Memory);
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    RawClient demo(server.port());
    ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");

    QList<qint32> chain;
    for (qint32 parent = ProjectFolder::Private; chain.size() < 700;) {
        parent = DecodeRecordId(
                     demo.request(Command::PCNewFolder, EncodeProjectNewFolderRequest(parent)))
                     .value_or(0);
        ASSERT_GT(parent, 0);
        chain.append(parent);
    }
    const qint32 bin = folderNamed(demo, ":Recycle Bin");
    ASSERT_GT(bin, 0);
    ASSERT_TRUE(
        DecodeProjectReply(demo.request(Command::PCDeleteFolder, EncodeProjectId(chain.first()))).ok);

    // Written and read on the server's thread only, until stopped is set.
    QList<qsizetype> seen;
    std::atomic<bool> stopped = false;
    std::function<void(DirStore &)> look = [&](DirStore &store) {
        QSqlQuery q = store.prepare(
            QStringLiteral("SELECT COUNT(*) FROM pc_folders WHERE folder_id BETWEEN ? AND ?"));
        q.addBindValue(chain.first());
        q.addBindValue(chain.last());
        const qsizetype left = DirStore::exec(q) && q.next() ? q.value(0).toLongLong() : -1;
        seen << left;
        if (left > 0 && seen.size() < 1000000)
            server.postOnStore(look);
        else
            stopped = true;
    };
    demo.sendRequest(Command::PCEmptyRecycleBin, EncodeProjectId(bin));
    server.postOnStore(look);
    EXPECT_TRUE(DecodeProjectReply(demo.readReply().value_or(QByteArray())).ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.load(); }, 60000));

    EXPECT_EQ(seen.last(), 0);
    QByteArrayList counts;
    for (const qsizetype n : seen)
        if (counts.isEmpty() || counts.last() != QByteArray::number(n))
            counts << QByteArray::number(n);
    EXPECT_TRUE(std::any_of(seen.cbegin(), seen.cend(),
                            [&](qsizetype n) { return n > 0 && n < chain.size(); }))
        << "seen while the bin empties: " << counts.join(' ').constData();
}

} // namespace
