// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"

#include "localdirserver.h"

#include "tests/support/dirserverprocess.h"
#include "tests/support/scopedtimezone.h"

#include "common/protocol/commands.h"
#include "common/protocol/dostime.h"
#include "common/protocol/sessioncodec.h"
#include "common/updatesignature.h"
#include "common/wireframe.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The text between the two 0x7f bytes ends in the version that the list test expects back for this
// file, 1.0.0.9. The first escape ends at the T because T is no hex digit; a marker starting with
// a letter from A to F would be swallowed into the escape.
const QByteArray kProgram = QByteArray("ELF program bytes \x7fTAVO-FILE-VERSION:1.0.0.9\x7f tail");
const QByteArray kNotes = "Release notes";

// False when the file can't be opened or fewer bytes were taken than given. The file is closed,
// and so flushed, on return, so a modification time read afterwards is the final one.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Each test starts with a program, its notes and a stray signature in a fresh folder, a server
// over that folder and demo logged in, but with no update announced: a test sends the control
// command itself.
class DirServerUpdate : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use server and client
    // without checking for null.
    void SetUp() override
    {
        ASSERT_TRUE(writeFile(folder.filePath("tavoclient"), kProgram));
        ASSERT_TRUE(writeFile(folder.filePath("UPDNOTES.TXT"), kNotes));
        // A signature lying in the folder is never offered: the server makes its own.
        ASSERT_TRUE(writeFile(folder.filePath("old.sig"), QByteArray(64, 'x')));
        // The fixed seed lets a test derive the same key pair by itself and compare it with the
        // server's public key.
        server = std::make_unique<LocalDirServer>(
            DirServerOptions { .updateFolder = folder.path(), .updateKeySeed = "update test" });
        ASSERT_TRUE(server->isReady()) << qPrintable(server->failure());
        client = std::make_unique<RawClient>(server->port());
        ASSERT_EQ(client->login("demo", "demo123"), "OK\t10001");
    }

    // The stamp as the list carries it: the modification time on disk, packed in DOS form and
    // written as a decimal number. The name must be that of a file in the folder, since the
    // converted value is dereferenced unchecked.
    QByteArray dosStamp(const char *name) const
    {
        return QByteArray::number(
            *DosStampFromDateTime(QFileInfo(folder.filePath(name)).lastModified()));
    }

    // Destroyed in reverse order: the client goes first, then the server, and the folder is
    // removed last.
    QTemporaryDir folder;
    std::unique_ptr<LocalDirServer> server;
    std::unique_ptr<RawClient> client;
};

} // namespace

TEST_F(DirServerUpdate, NothingOnOfferUntilAnnounced)
{
    // The reply is a count, the entries and two closing flags, so an empty offer is three zeros.
    EXPECT_EQ(client->requestText(Command::UpdateList, "0\t"), "0\t0\t0");
    EXPECT_EQ(client->request(Command::UpdateFile, WireFrame::textPayload("tavoclient")),
              QByteArray());
}

TEST_F(DirServerUpdate, ListsEachFileWithItsSignatureCompanion)
{
    ASSERT_EQ(server->control("update mandatory"), "OK");
    // Four fields an entry (name, version, stamp, size) between the count and the two flags: 1 + 4
    // * 4 + 2 = 19. Upper case sorts before lower case, so the notes come first. A signature has
    // no version, takes the stamp of the file it signs and is 64 bytes long. old.sig is not
    // counted.
    const QByteArrayList expected = {
        "4",
        "UPDNOTES.TXT",
        "",
        dosStamp("UPDNOTES.TXT"),
        QByteArray::number(kNotes.size()),
        // Notes and help pages are signed as programs are.
        "UPDNOTES.TXT.sig",
        "",
        dosStamp("UPDNOTES.TXT"),
        "64",
        "tavoclient",
        "1.0.0.9",
        dosStamp("tavoclient"),
        QByteArray::number(kProgram.size()),
        "tavoclient.sig",
        "",
        dosStamp("tavoclient"),
        "64",
        "0",
        "0",
    };
    EXPECT_EQ(client->requestText(Command::UpdateList, "0\t").split('\t'), expected);
}

TEST_F(DirServerUpdate, ServesListedFilesWithTheirTimeAndAVerifyingSignature)
{
    ASSERT_EQ(server->control("update mandatory"), "OK");
    const QByteArray fileTime
        = FileTimeBytes(QFileInfo(folder.filePath("tavoclient")).lastModified());

    const QByteArray program
        = client->request(Command::UpdateFile, WireFrame::textPayload("tavoclient"));
    // A file reply is the contents followed by 8 bytes of file time. The size is asserted first so
    // that the two slices below split it exactly.
    ASSERT_EQ(program.size(), kProgram.size() + 8);
    EXPECT_EQ(program.left(kProgram.size()), kProgram);
    EXPECT_EQ(program.right(8), fileTime);

    const QByteArray signature
        = client->request(Command::UpdateFile, WireFrame::textPayload("tavoclient.sig"));
    ASSERT_EQ(signature.size(), 64 + 8);
    // The signature covers the contents alone, without the file time sent after them.
    EXPECT_TRUE(UpdateSignature::verify(kProgram, signature.left(64), server->publicKeyHex()));
    EXPECT_EQ(server->publicKeyHex(), UpdateSignature::keyPairFromSeed("update test").publicKeyHex);
    // The built-in key must fail on the same signature, which shows that the seeded key made it.
    EXPECT_FALSE(UpdateSignature::verify(kProgram, signature.left(64),
                                         UpdateSignature::defaultPublicKeyHex()));

    EXPECT_EQ(
        client->request(Command::UpdateFile, WireFrame::textPayload("UPDNOTES.TXT")).chopped(8),
        kNotes);
    const QByteArray notesSignature
        = client->request(Command::UpdateFile, WireFrame::textPayload("UPDNOTES.TXT.sig"));
    ASSERT_EQ(notesSignature.size(), 64 + 8);
    EXPECT_TRUE(UpdateSignature::verify(kNotes, notesSignature.left(64), server->publicKeyHex()));
}

TEST_F(DirServerUpdate, ServesNothingButTheNamesOfTheList)
{
    ASSERT_EQ(server->control("update mandatory"), "OK");
    // Several of these would reach the real program if the name were resolved as a path, such as
    // "./tavoclient"; only an exact name from the list counts. old.sig does lie in the folder but
    // is not listed.
    for (const char *name :
         { "../tavoclient", "./tavoclient", "sub/tavoclient", "..\\tavoclient", "C:tavoclient",
           "/etc/passwd", "..", ".", "", "old.sig", "missing", "tavoclient/" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(client->request(Command::UpdateFile, WireFrame::textPayload(name)), QByteArray());
    }
}

TEST_F(DirServerUpdate, DeclinedOptionalUpdateIsNotOfferedAgainButAMandatoryOneIs)
{
    ASSERT_EQ(server->control("update optional compareall"), "OK");
    const QByteArrayList offered = client->requestText(Command::UpdateList, "0\t").split('\t');
    // The same 19 fields as in the mandatory list, so the flags are at 17 and 18; here both are 1.
    ASSERT_EQ(offered.size(), 19);
    EXPECT_EQ(offered.mid(17), (QByteArrayList { "1", "1" }));
    // A leading 1 in the request says that the offer was declined: an optional update then gives
    // an empty list, while the mandatory one below is listed all the same.
    EXPECT_EQ(client->requestText(Command::UpdateList, "1\t"), "0\t0\t0");

    ASSERT_EQ(server->control("update mandatory"), "OK");
    EXPECT_TRUE(client->requestText(Command::UpdateList, "1\t").startsWith("4\t"));

    // Withdrawing the offer empties the list and also stops the files from being served.
    ASSERT_EQ(server->control("update none"), "OK");
    EXPECT_EQ(client->requestText(Command::UpdateList, "0\t"), "0\t0\t0");
    EXPECT_EQ(client->request(Command::UpdateFile, WireFrame::textPayload("tavoclient")),
              QByteArray());
}

TEST(DirServerUpdateControl, AnnouncingNeedsAnUpdateFolder)
{
    LocalDirServer server;
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    EXPECT_TRUE(server.control("update mandatory").startsWith("ERR "));
    EXPECT_TRUE(server.control("update sometimes").startsWith("ERR "));
    // Withdrawing needs no folder, so it succeeds where announcing is refused.
    EXPECT_EQ(server.control("update none"), "OK");
}

// The server stamps in UTC whatever zone it runs in, as the client does: in a zone 5:45 ahead
// a local stamp would be 15 minutes off modulo 30 and the file never up to date.
// Its own process, so that the zone is the one the server starts in.
TEST(DirServerUpdateZone, StampsAreUtcInAZoneOffByThreeQuartersOfAnHour)
{
    // Set before the server process starts, and as the first local it outlives that process.
    const ScopedTimeZone kathmandu("Asia/Kathmandu");
    QTemporaryDir folder;
    const QString notes = folder.filePath("UPDNOTES.TXT");
    ASSERT_TRUE(writeFile(notes, kNotes));
    // DOS time counts in steps of two seconds, so an even 10 is kept exactly, as 5. In local time
    // this would be 14:15:10, with another hour and minute in the stamp.
    const QDateTime written(QDate(2023, 6, 1), QTime(8, 30, 10), QTimeZone::utc());
    {
        // The time is set after the contents are written, as a later write would change it again.
        // ReadWrite opens the file without truncating it.
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    DirServerProcess server({ "--update-dir", folder.path() });
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    RawClient client(server.port());
    ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
    ASSERT_EQ(server.control("update mandatory"), "OK");

    const QByteArrayList list = client.requestText(Command::UpdateList, "0\t").split('\t');
    // Index 0 is the count and 1 to 4 are the first entry, whose stamp is at 3.
    ASSERT_GE(list.size(), 5);
    EXPECT_EQ(list.at(1), "UPDNOTES.TXT");
    // 2023-06-01 08:30:10 UTC.
    EXPECT_EQ(list.at(3),
              QByteArray::number(((43u << 9 | 6u << 5 | 1u) << 16) | (8u << 11 | 30u << 5 | 5u)));
}

namespace {

// The standard presentation template lies in the server's samples folder.
class DirServerStandardTemplate : public ::testing::Test
{
protected:
    // Called by each test and not from SetUp, so that a test can fill the folders first. A failed
    // ASSERT leaves only this function, hence the ASSERT_NO_FATAL_FAILURE around the calls.
    void startServer()
    {
        server = std::make_unique<LocalDirServer>(DirServerOptions {
            .updateFolder = updates.path(), .samplesFolder = samples.path() });
        ASSERT_TRUE(server->isReady()) << qPrintable(server->failure());
    }
    QByteArray ask(RawClient &client, const char *name)
    {
        return client.request(Command::UpdateFile, WireFrame::textPayload(name));
    }

    QTemporaryDir samples;
    QTemporaryDir updates;
    std::unique_ptr<LocalDirServer> server;
};

} // namespace

TEST_F(DirServerStandardTemplate, IsServedWithItsTimeBeforeLoginAndWithoutAnOffer)
{
    const QByteArray bytes = "TPT template bytes";
    ASSERT_TRUE(writeFile(samples.filePath(kStandardTemplateFile), bytes));
    ASSERT_TRUE(writeFile(updates.filePath("tavoclient"), kProgram));
    ASSERT_NO_FATAL_FAILURE(startServer());
    // With the program on offer, the stranger's empty reply below comes from the missing login and
    // not from a missing offer.
    ASSERT_EQ(server->control("update mandatory"), "OK");
    const QByteArray fileTime
        = FileTimeBytes(QFileInfo(samples.filePath(kStandardTemplateFile)).lastModified());

    RawClient stranger(server->port());
    stranger.readGreeting();
    EXPECT_EQ(ask(stranger, kStandardTemplateFile), bytes + fileTime);
    // Program files still need a login.
    EXPECT_EQ(ask(stranger, "tavoclient"), QByteArray());

    RawClient demo(server->port());
    ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    EXPECT_EQ(ask(demo, kStandardTemplateFile), bytes + fileTime);
    EXPECT_EQ(ask(demo, "tavoclient").chopped(8), kProgram);
}

TEST_F(DirServerStandardTemplate, AMissingTemplateGetsAnEmptyReply)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    RawClient stranger(server->port());
    stranger.readGreeting();
    EXPECT_EQ(ask(stranger, kStandardTemplateFile), QByteArray());

    RawClient demo(server->port());
    ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    EXPECT_EQ(ask(demo, kStandardTemplateFile), QByteArray());
    // The empty reply is an answer: the connection stays open after it.
    EXPECT_TRUE(demo.isConnected());
}
