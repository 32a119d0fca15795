// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/projectcentercalls.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using ProjectCenterCallsTest = LoggedInPeerTest;

QByteArray text(const char *t)
{
    return WireFrame::textPayload(t);
}

// The flagged replies: the server's reason comes back with a refusal, a cut reply fails.
TEST_F(ProjectCenterCallsTest, FlaggedRepliesTellRefusalFromFailure)
{
    // The peer is scripted before the client connects, and the calls below run in the same order
    // as these expectations.
    peer.expectRequest(Command::PCRenameFolder, text("12\tOffers")).sendReply(text("1\t"));
    peer.expectRequest(Command::PCDeleteItems, text("40"))
        .sendReply(text("0\tThe item is locked."));
    // The key is followed by an empty second value, hence the trailing tab. The reply is a lone
    // zero byte: a refusal that carries no reason, so the text checked below is empty.
    peer.expectRequest(Command::PCRestoreItem, text("40\t")).sendReply(QByteArray(1, '\0'));
    // The length announces nine bytes, but one follows before the reset. That byte is the yes
    // flag, so a reply cut short must count as failed even when its start looks like success. It
    // comes last because the reset ends the connection.
    peer.expectRequest(Command::PCMoveFolder, text("12\t7")).send(Int32Bytes(9) + "1").reset();
    connectToPeer();

    const ServerCall<ProjectReply> renamed = calls::renameProjectFolder(cm, { 12, "Offers" });
    EXPECT_TRUE(renamed.answered());
    const ServerCall<ProjectReply> deleted = calls::deleteProjectItem(cm, 40);
    EXPECT_TRUE(deleted.refused());
    // The reply splits at its tab: the flag 0 makes the refusal, the rest is the reason.
    EXPECT_EQ(deleted.value.text, QByteArray("The item is locked."));
    const ServerCall<ProjectReply> restored = calls::restoreProjectItem(cm, 40);
    EXPECT_TRUE(restored.refused());
    EXPECT_TRUE(restored.value.text.isEmpty());
    EXPECT_TRUE(calls::moveProjectFolder(cm, { 12, 7 }).failed());
    expectPeerDone();
}

// An upload sends the length, the item text with its zero byte and the file; the new key is
// the text after the flag.
TEST_F(ProjectCenterCallsTest, SaveItemSendsTheUploadAndReadsTheKey)
{
    const ProjectUpload upload { 77, 1, "Mug 12", "12345", {}, 0, {} };
    // Twenty bytes: 15 of values (2 + 1 + 6 + 5 + 0 + 1) and five tabs. The empty fifth value
    // leaves two tabs side by side.
    const QByteArray itemText("77\t1\tMug 12\t12345\t\t0", 20);
    // The length counts the 20 text bytes and the zero byte, so 21. The zero is added as a char,
    // because a string literal holding just a zero would append nothing. No file bytes follow, as
    // the upload has none.
    peer.expectRequest(Command::PCSaveItem, Int32Bytes(21) + itemText + '\0')
        .sendReply(text("1\t4711"));
    connectToPeer();
    const ServerCall<ProjectReply> saved = calls::saveProjectItem(cm, upload);
    EXPECT_TRUE(saved.answered());
    EXPECT_EQ(saved.value.text, QByteArray("4711"));
    expectPeerDone();
}

// The decoded replies: a list that does not read fails, an empty one is a refusal.
TEST_F(ProjectCenterCallsTest, ListsDecodeOrFail)
{
    peer.expectRequest(Command::PCFolderList).sendReply(text("1\t-3\tClients\t12"));
    // The row is the same as above, but the count promises two, so the list does not read.
    peer.expectRequest(Command::PCFolderList).sendReply(text("2\t-3\tClients\t12"));
    peer.expectRequest(Command::PCFolderList).sendReply(QByteArray(1, '\0'));
    peer.expectRequest(Command::PCItemList, text("-4\tmug\t"))
        .sendReply(text("1\t-4\t40\tMug\t1\t2026-01-02\t12345\t0\tPrivate (demo)"));
    // The count promises three rows and the first breaks off after two values, where the row above
    // has eight.
    peer.expectRequest(Command::PCItemList, text("12\t\t")).sendReply(text("3\t12\t40"));
    connectToPeer();

    // The three folder requests are identical, so the order of the script alone decides which
    // reply each call gets.
    const ServerCall<QList<ProjectFolderEntry>> folders = calls::projectFolders(cm);
    EXPECT_TRUE(folders.answered());
    EXPECT_EQ(folders.value, (QList<ProjectFolderEntry> { { -3, "Clients", 12 } }));
    EXPECT_TRUE(calls::projectFolders(cm).failed());
    EXPECT_TRUE(calls::projectFolders(cm).refused());

    const ServerCall<ProjectItemList> found = calls::projectItems(cm, { -4, "mug" });
    // These two must stop the test when they fail, since the first item is read right after.
    ASSERT_TRUE(found.answered());
    ASSERT_EQ(found.value.items.size(), 1);
    EXPECT_EQ(found.value.items[0].key, 40);
    EXPECT_EQ(found.value.items[0].folder, QByteArray("Private (demo)"));
    EXPECT_TRUE(calls::projectItems(cm, { 12, {} }).failed());
    expectPeerDone();
}

// The four-byte key requests: item info names the key asked for or the item is unknown; the
// log is a one-byte yes; the path is a text.
TEST_F(ProjectCenterCallsTest, KeyedRequestsReadTheirReplies)
{
    peer.expectRequest(Command::PCItemInfo, Int32Bytes(40))
        .sendReply(text("40\t12\t6\tLogo\tBlue\t2026-01-02\tpng"));
    // The reply names key 0 instead of the 41 asked for, which reads as an unknown item.
    peer.expectRequest(Command::PCItemInfo, Int32Bytes(41)).sendReply(text("0"));
    peer.expectRequest(Command::PCLogOpen, Int32Bytes(40)).sendReply(QByteArray(1, '\1'));
    peer.expectRequest(Command::PCLogOpen, Int32Bytes(41)).sendReply(QByteArray(1, '\0'));
    peer.expectRequest(Command::ProjectCenterPath, Int32Bytes(40))
        .sendReply(text("Private (demo)\\Clients"));
    // The caller passes just the parent, -3; the folder name in the request comes from the call
    // itself. The reply is a four-byte number, and zero means no folder was made.
    peer.expectRequest(Command::PCNewFolder, text("New Folder\t-3")).sendReply(Int32Bytes(0));
    peer.expectRequest(Command::PCProperties, text("I\t40"))
        .sendReply(text("0\tNo such item."));
    connectToPeer();

    const ServerCall<ProjectItemInfo> info = calls::projectItemInfo(cm, 40);
    EXPECT_TRUE(info.answered());
    EXPECT_EQ(info.value, (ProjectItemInfo { 40, 12, 6, "Logo", "Blue", "2026-01-02", "png" }));
    EXPECT_TRUE(calls::projectItemInfo(cm, 41).refused());
    EXPECT_TRUE(calls::logProjectItemOpen(cm, 40).answered());
    EXPECT_TRUE(calls::logProjectItemOpen(cm, 41).refused());
    EXPECT_EQ(calls::projectItemPath(cm, 40).value, QByteArray("Private (demo)\\Clients"));
    EXPECT_TRUE(calls::newProjectFolder(cm, -3).refused());
    EXPECT_TRUE(calls::projectProperties(cm, { false, 40 }).refused());
    expectPeerDone();
}

// The reply is the file's bytes followed by eight zero bytes. The exact comparison at the end
// shows that these eight are taken off and do not end up in the saved file.
TEST_F(ProjectCenterCallsTest, DownloadWritesTheItemsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    peer.expectRequest(Command::PCDownloadItem, Int32Bytes(40))
        .sendReply(QByteArray("note text") + QByteArray(8, '\0'));
    connectToPeer();
    EXPECT_TRUE(calls::downloadProjectItem(cm, 40, dir.path(), "n.txt").answered());
    expectPeerDone();
    QFile file(QDir(dir.path()).filePath("n.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("note text"));
}

} // namespace
