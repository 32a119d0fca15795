// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/projectcenterfiles.h"

#include "client/base/folders.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks how Project Center items are uploaded, downloaded and looked up by playing the server's
// side of the talk. A test first scripts the requests it expects with their replies, then
// connects, makes the calls, and lets expectPeerDone confirm that the script was used up. The
// order of the script must match the order of the calls. Message boxes are recorded and compared
// through boxes(), and working copies go to a temporary folder set as SessionTempDir.
QByteArray uploadBytes(const QByteArray &itemText, const QByteArray &file = {})
{
    // The length counts the zero byte after the text, and the file's bytes follow without a length
    // of their own. "-1\t1\tMug\t100\t\t0" has 15 characters, so the number sent is 16. Without a
    // file the payload ends at the zero byte.
    return Int32Bytes(qint32(itemText.size() + 1)) + itemText + '\0' + file;
}

QByteArray text(const char *t)
{
    return WireFrame::textPayload(t);
}

// Adds a session folder of its own to the logged-in peer. Tests may clear SessionTempDir to play a
// missing folder, since SetUp sets it again for the next one.
class ProjectCenterFilesTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        // The base class is set up first, so the peer and prompts are ready before the folder is
        // prepared. A failed assertion here keeps the test body from running.
        LoggedInPeerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        SessionTempDir = dir.path();
    }
    // Returns the full path of a file that is already closed, so the upload reads the complete
    // bytes. It uses EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(dir.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

// Every item goes with the key the caller had; one refused item in the middle makes the whole
// save false, with its box, though the last item was saved.
TEST_F(ProjectCenterFilesTest, UploadIsFalseWhenAnyItemWasRefused)
{
    // The fields are folder, type, name, text, extension and key. The caller passes three items as
    // name and text pairs in one tab-separated string, and they go out as three requests. A reply
    // of "1" brings the item's key, while "0" brings the reason for the refusal.
    peer.expectRequest(Command::PCSaveItem, uploadBytes("-1\t1\tMug\t100\t\t0"))
        .sendReply(text("1\t41"));
    peer.expectRequest(Command::PCSaveItem, uploadBytes("-1\t1\tCup\t101\t\t0"))
        .sendReply(text("0\tThe clipboard is full."));
    peer.expectRequest(Command::PCSaveItem, uploadBytes("-1\t1\tPen\t102\t\t0"))
        .sendReply(text("1\t43"));
    connectToPeer();
    qint32 key = 0;
    EXPECT_FALSE(UploadProjectCenterItem(ProjectFolder::ProductClipboard, ProjectItemType::Product,
                                         3, "Mug\t100\tCup\t101\tPen\t102", {}, key));
    expectPeerDone();
    // The key ends up as that of the last saved item. The three requests still carried 0, so the
    // 41 from the first reply must not slip into the next request, where it would replace the Mug
    // instead of adding an item.
    EXPECT_EQ(key, 43);
    EXPECT_EQ(boxes(), QStringList { "warning|Could not save item" });
    EXPECT_TRUE(prompts.shown.at(0).text.contains("The item Cup could not be saved"));
    EXPECT_TRUE(prompts.shown.at(0).text.contains("The clipboard is full."));
}

// The file's extension and bytes: an empty file sends the text alone, a name without an
// extension an empty extension field; a known key replaces that item.
TEST_F(ProjectCenterFilesTest, UploadSendsTheFileAndItsExtension)
{
    // The extension is the fifth field and the key 7 the last. For README the fifth field is empty
    // but its tab stays, as otherwise the key would move into the extension's place.
    const struct
    {
        QString name;
        QByteArray bytes;
        QByteArray itemText;
    } cases[] = {
        { "logo.png", "PNGDATA", "12\t6\tLogo\tBlue\tpng\t7" },
        { "empty.txt", "", "12\t6\tLogo\tBlue\ttxt\t7" },
        { "README", "x", "12\t6\tLogo\tBlue\t\t7" },
    };
    // The whole script is queued before connecting, and the second loop uploads in the same order.
    for (const auto &c : cases)
        peer.expectRequest(Command::PCSaveItem, uploadBytes(c.itemText, c.bytes))
            .sendReply(text("1\t7"));
    connectToPeer();
    for (const auto &c : cases) {
        qint32 key = 7;
        EXPECT_TRUE(UploadProjectCenterItem(12, ProjectItemType::Artwork, 1, "Logo\tBlue",
                                            writeFile(c.name, c.bytes), key))
            << qPrintable(c.name);
        EXPECT_EQ(key, 7);
    }
    expectPeerDone();
    EXPECT_TRUE(boxes().isEmpty());
}

// An extension is text from outside: what the record cannot carry is folded as an import
// folds it, and a box says what was stored, once for all the items sent with the file.
TEST_F(ProjectCenterFilesTest, AnExtensionTheRecordCannotCarryIsFoldedWithAWord)
{
    // The first extension has a letter with a plain Latin counterpart, so it becomes "rtf". The
    // Cyrillic letters have none and give a question mark each. The accented letters of the third
    // fit into one byte each, so nothing is changed and no box is due.
    const struct
    {
        QString name;
        QByteArray extension;
        QString told; // the box's text holds it; empty for no box
    } cases[] = {
        { u"plan.\u0159tf"_s, "rtf", u"\u201c\u0159tf\u201d was stored as \u201crtf\u201d"_s },
        { u"Angebot.\u0434\u043e\u043a"_s, "???",
          u"\u201c\u0434\u043e\u043a\u201d was stored as \u201c???\u201d"_s },
        { u"caf\u00e9.\u00e9t\u00e9"_s, "\xe9t\xe9", {} },
    };
    for (const auto &c : cases) {
        // Two items are sent with one file, so each case needs two scripted requests. Both carry
        // the same folded extension and the same file bytes.
        peer.expectRequest(Command::PCSaveItem,
                           uploadBytes("12\t6\tLogo\tBlue\t" + c.extension + "\t7", "x"))
            .sendReply(text("1\t7"));
        peer.expectRequest(Command::PCSaveItem,
                           uploadBytes("12\t6\tMark\tRed\t" + c.extension + "\t7", "x"))
            .sendReply(text("1\t7"));
    }
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The boxes of the case before are removed, so that exactly one box in the list shows that
        // two items did not bring two messages.
        prompts.shown.clear();
        qint32 key = 7;
        EXPECT_TRUE(UploadProjectCenterItem(12, ProjectItemType::Artwork, 2,
                                            "Logo\tBlue\tMark\tRed", writeFile(c.name, "x"), key));
        if (c.told.isEmpty()) {
            EXPECT_TRUE(boxes().isEmpty());
            continue;
        }
        ASSERT_EQ(boxes(), QStringList { "information|Extension changed" });
        EXPECT_TRUE(prompts.shown.at(0).text.contains(c.told))
            << prompts.shown.at(0).text.toStdString();
    }
    expectPeerDone();
}

// The file is read before the first request goes out. If it cannot be read, the key keeps its
// value and the server never hears of an item that would lack its file.
TEST_F(ProjectCenterFilesTest, UploadOfAFileThatCannotBeReadSendsNothing)
{
    connectToPeer();
    qint32 key = 5;
    EXPECT_FALSE(UploadProjectCenterItem(12, ProjectItemType::Note, 1, "Note\t",
                                         dir.path() + "/missing.txt", key));
    EXPECT_EQ(key, 5);
    EXPECT_EQ(boxes(), QStringList { "warning|Could not save item" });
    expectPeerDone();
    EXPECT_TRUE(peer.received().isEmpty());
}

// A refused connection is not reported by these functions: they return false or an empty path, and
// the list of boxes stays empty. This differs from an unreadable file or a missing session folder,
// where the function itself shows a warning.
TEST_F(ProjectCenterFilesTest, NotConnectedLeavesTheKeyAndShowsNoBoxOfItsOwn)
{
    refuseConnect();
    qint32 key = 5;
    EXPECT_FALSE(UploadProjectCenterItem(12, ProjectItemType::Note, 1, "Note\t", {}, key));
    EXPECT_EQ(key, 5);
    EXPECT_FALSE(GetProjectCenterItemInfo(40));
    EXPECT_FALSE(LogProjectCenterOpen(40));
    EXPECT_TRUE(DownloadProjectCenterWorkingCopy(40, "txt").isEmpty());
    EXPECT_TRUE(boxes().isEmpty());
}

// Only 1 to 10 ASCII letters or digits of the server's extension reach a file name.
TEST(ProjectCenterFileExtensionTest, KeepsOnlyShortAlphanumericExtensions)
{
    // A bad extension is dropped whole and not trimmed to its good part: "../../x" gives nothing
    // rather than "x", and 11 letters give nothing where 10 are kept. The case of the letters is
    // left as it came.
    const struct
    {
        const char *server;
        const char *kept;
    } cases[] = {
        { "png", "png" },         { "JPEG", "JPEG" },     { "mp4", "mp4" },
        { "abcdefghij", "abcdefghij" }, { "", "" },       { "abcdefghijk", "" },
        { "../../x", "" },        { "a/b", "" },          { "tar.gz", "" },
        { "p g", "" },            { "\xe9t\xe9", "" },    { "png\\x", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProjectCenterFileExtension(c.server), QString::fromLatin1(c.kept)) << c.server;
}

// Working copies are created, so two callers never get the same name, and only in the
// session folder.
TEST_F(ProjectCenterFilesTest, WorkingCopiesAreCreatedExclusively)
{
    QString first, second;
    // The call leaves an empty file behind under the name it returns. That reserves the name, so
    // the second call has to find another one.
    ASSERT_TRUE(MakeProjectCenterTempName(first, "jpg"));
    ASSERT_TRUE(MakeProjectCenterTempName(second, "jpg"));
    EXPECT_NE(first, second);
    for (const QString &path : { first, second }) {
        const QFileInfo info(path);
        EXPECT_TRUE(info.exists()) << qPrintable(path);
        EXPECT_EQ(info.absolutePath(), QDir(dir.path()).absolutePath());
        EXPECT_TRUE(info.fileName().startsWith("PC_T"));
        EXPECT_EQ(info.suffix(), "jpg");
    }
    QString none;
    // Without an extension the name has no dot either, so it does not end in a bare one.
    ASSERT_TRUE(MakeProjectCenterTempName(none, {}));
    EXPECT_FALSE(QFileInfo(none).fileName().contains('.'));
    // This name is built from the item's key alone, so the same item gives the same path on each
    // call, unlike the temporary names above.
    EXPECT_EQ(MakeProjectCenterFileName(4711, "tpp"), dir.path() + "/PC_4711.tpp");

    // With no session folder the call must fail rather than create a file relative to the current
    // directory, and the caller's string must stay as it was.
    SessionTempDir.clear();
    QString untouched = "kept";
    EXPECT_FALSE(MakeProjectCenterTempName(untouched, "jpg"));
    EXPECT_EQ(untouched, "kept");
}

// The server's extension never builds a path: a bad one gives a copy without extension in
// the session folder.
TEST_F(ProjectCenterFilesTest, WorkingCopyTakesOnlyASafeExtension)
{
    // The reply is the file's content followed by eight more bytes that do not belong to it. Of
    // these 11 bytes the working copy must hold the first three.
    const QByteArray fileReply = QByteArray("ART") + QByteArray(8, '\0');
    peer.expectRequest(Command::PCDownloadItem, Int32Bytes(40)).sendReply(fileReply);
    peer.expectRequest(Command::PCDownloadItem, Int32Bytes(41)).sendReply(fileReply);
    connectToPeer();
    const QString png = DownloadProjectCenterWorkingCopy(40, "png");
    // The download still succeeds, because a bad extension costs the copy its extension and not
    // its content.
    const QString bad = DownloadProjectCenterWorkingCopy(41, "/../../evil");
    expectPeerDone();
    for (const QString &path : { png, bad }) {
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("ART"));
    }
    EXPECT_EQ(QFileInfo(png).suffix(), "png");
    EXPECT_FALSE(QFileInfo(bad).fileName().contains('.'));
}

// Without a session folder nothing is asked and the user is told; a download that brings no
// file leaves no working copy behind.
TEST_F(ProjectCenterFilesTest, WorkingCopyFailsWithAMessageWithoutASessionFolder)
{
    // An empty reply carries no file. The working copy is created before its content arrives, so
    // the function has to delete it again, and the folder must be empty afterwards.
    peer.expectRequest(Command::PCDownloadItem, Int32Bytes(41)).sendReply({});
    connectToPeer();
    EXPECT_TRUE(DownloadProjectCenterWorkingCopy(41, "txt").isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    SessionTempDir.clear();
    EXPECT_TRUE(DownloadProjectCenterWorkingCopy(40, "txt").isEmpty());
    expectPeerDone();
    // Just the request for item 41 arrived. The folder is checked before the server is asked, so
    // item 40 caused no traffic.
    EXPECT_EQ(peer.received().size(), 1);
    EXPECT_TRUE(boxes().contains("warning|Could not open item"));
}

TEST_F(ProjectCenterFilesTest, InfoLogAndPathAskTheServer)
{
    // The name is the fourth field and the extension the last, with an empty field between the
    // name and the date. A reply of "0" alone means that there is no such item and gives an empty
    // optional.
    peer.expectRequest(Command::PCItemInfo, Int32Bytes(40))
        .sendReply(text("40\t12\t5\tMemo\t\t2026-01-02\ttxt"));
    peer.expectRequest(Command::PCItemInfo, Int32Bytes(41)).sendReply(text("0"));
    peer.expectRequest(Command::PCLogOpen, Int32Bytes(40)).sendReply(QByteArray(1, '\1'));
    peer.expectRequest(Command::ProjectCenterPath, Int32Bytes(40))
        .sendReply(text("Private (demo)\\Spring Promotion"));
    connectToPeer();
    const std::optional<ProjectItemInfo> info = GetProjectCenterItemInfo(40);
    // This has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, QByteArray("Memo"));
    EXPECT_EQ(info->extension, QByteArray("txt"));
    EXPECT_FALSE(GetProjectCenterItemInfo(41));
    EXPECT_TRUE(LogProjectCenterOpen(40));
    EXPECT_EQ(ProjectCenterItemPath(40), QByteArray("Private (demo)\\Spring Promotion"));
    expectPeerDone();
}

} // namespace
