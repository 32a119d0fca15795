// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/folders.h"
#include "client/suppliers/mediacardlist.h"
#include "client/suppliers/suppinfoutils.h"
#include "common/protocol/commands.h"
#include "common/protocol/suppliercodec.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/picturebytes.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A length-prefixed block of the media list stream.
QByteArray block(const QByteArray &bytes)
{
    return Int32Bytes(qint32(bytes.size())) + bytes;
}

QByteArray itemText(const QByteArray &title, qint32 id, const QByteArray &description,
                    const QByteArray &type)
{
    return title + '\t' + QByteArray::number(id) + '\t' + description + '\t' + type + '\t'
        + '\0';
}

QStringList captionsOf(const MediaCardList &cards)
{
    QStringList captions;
    for (const MediaCard &card : cards.cards())
        captions << card.title;
    return captions;
}

class MediaListTest : public LoggedInPeerTest
{
protected:
    void expectList(qint32 supplier, const QByteArray &reply)
    {
        peer.expectRequest(Command::MediaList, Int32Bytes(supplier)).sendReply(reply);
    }
    // The cards' thumbnails come in after the list: waits for the last.
    bool thumbnailsRead()
    {
        QSignalSpy read(&cards, &MediaCardList::thumbnailsRead);
        return !cards.readingThumbnails() || read.wait(20000);
    }

    MediaCardList cards;
};

TEST_F(MediaListTest, FillsOneCardPerItemWithItsHiddenData)
{
    const QByteArray reply = Int32Bytes(2)
        + block(itemText("Caf\xe9 catalog", 31, "The whole line", "pdf"))
        + block(JpegBytes(200, 50))
        + block(itemText("Factory tour", 32, "Five minutes", "mp4")) + Int32Bytes(0);
    expectList(2417, reply);
    connectToPeer();
    cards.addCard(u"left over"_s, {}, {}, 1, u"pdf"_s);

    EXPECT_TRUE(LoadMediaList(&cards, 2417));
    ASSERT_TRUE(thumbnailsRead());
    const QList<MediaCard> shown = cards.cards();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].title, u"Caf\u00e9 catalog"_s);
    EXPECT_EQ(shown[0].description, u"The whole line"_s);
    EXPECT_EQ(shown[0].mediaId, 31);
    EXPECT_EQ(shown[0].fileType, u"pdf"_s);
    // 100 pixels high in proportion, unless that is wider than a card.
    EXPECT_EQ(shown[0].thumbnail.size(), QSize(MediaCardList::CardWidth, 40));
    EXPECT_EQ(shown[1].title, u"Factory tour"_s);
    EXPECT_EQ(shown[1].mediaId, 32);
    EXPECT_TRUE(shown[1].thumbnail.isNull());
    expectPeerDone();
}

TEST_F(MediaListTest, EmptyAndNegativeLengthsAreEmptyAndABadThumbnailStopsNoCard)
{
    const QByteArray reply = Int32Bytes(4)
        // A text of length 0: an empty caption and media id 0.
        + Int32Bytes(0) + block(JpegBytes(40, 100))
        // Negative lengths: no bytes follow them.
        + Int32Bytes(-5) + Int32Bytes(-1)
        // A thumbnail that is no JPEG leaves only its own card without a picture.
        + block(itemText("Broken", 33, "", "jpg")) + block("not a picture at all")
        + block(itemText("Brochure", 34, "", "pdf")) + block(JpegBytes(50, 50));
    expectList(2417, reply);
    connectToPeer();

    EXPECT_TRUE(LoadMediaList(&cards, 2417));
    ASSERT_TRUE(thumbnailsRead());
    const QList<MediaCard> shown = cards.cards();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0].title, QString());
    EXPECT_EQ(shown[0].mediaId, 0);
    EXPECT_EQ(shown[0].thumbnail.size(), QSize(40, 100));
    EXPECT_EQ(shown[1].title, QString());
    EXPECT_TRUE(shown[1].thumbnail.isNull());
    EXPECT_EQ(shown[2].title, u"Broken"_s);
    EXPECT_TRUE(shown[2].thumbnail.isNull());
    EXPECT_EQ(shown[3].title, u"Brochure"_s);
    EXPECT_EQ(shown[3].thumbnail.size(), QSize(100, 100));
    expectPeerDone();
}

// Hundreds of thumbnails, each claiming a page's size from a few bytes: the list returns with
// its cards before any picture is read, the pictures come in through the event loop, and
// those no thumbnail needs are refused, not decoded.
TEST_F(MediaListTest, ThumbnailsAreReadAfterTheListReturnsAndHugeClaimsAreRefused)
{
    const int items = 300;
    QByteArray reply = Int32Bytes(items + 1);
    for (int i = 0; i < items; ++i) {
        reply += block(itemText("Tour " + QByteArray::number(i), 100 + i, "", "mp4"))
            + block(HugeClaimJpegBytes(5700, 5700));
    }
    reply += block(itemText("Brochure", 99, "", "pdf")) + block(JpegBytes(1600, 1200));
    expectList(2417, reply);
    connectToPeer();

    EXPECT_TRUE(LoadMediaList(&cards, 2417));
    ASSERT_EQ(cards.count(), items + 1);
    for (const MediaCard &card : cards.cards())
        ASSERT_TRUE(card.thumbnail.isNull()) << card.title.toStdString();
    EXPECT_TRUE(cards.readingThumbnails());

    ASSERT_TRUE(thumbnailsRead());
    const QList<MediaCard> shown = cards.cards();
    for (int i = 0; i < items; ++i)
        EXPECT_TRUE(shown[i].thumbnail.isNull()) << i;
    EXPECT_EQ(shown[items].thumbnail.size(), QSize(133, MediaCardList::ThumbnailHeight));
    EXPECT_FALSE(cards.view()->item(items)->icon().isNull());
    expectPeerDone();
}

// A new list drops the thumbnails of the one before that were still being read.
TEST_F(MediaListTest, ANewListDropsThePicturesOfTheOneBefore)
{
    expectList(2417,
               Int32Bytes(1) + block(itemText("Old", 31, "", "pdf")) + block(JpegBytes(50, 50)));
    expectList(2418, Int32Bytes(1) + block(itemText("New", 41, "", "pdf")) + Int32Bytes(0));
    connectToPeer();
    EXPECT_TRUE(LoadMediaList(&cards, 2417));
    EXPECT_TRUE(LoadMediaList(&cards, 2418));
    EXPECT_FALSE(cards.readingThumbnails());
    // Long enough for the first picture to have been read and handed back.
    QTest::qWait(200);
    ASSERT_EQ(cards.count(), 1);
    EXPECT_TRUE(cards.cards()[0].thumbnail.isNull());
    expectPeerDone();
}

TEST_F(MediaListTest, RepliesCutShortMakeCardsOnlyOfWholeItems)
{
    const QByteArray whole = block(itemText("Catalog", 31, "", "pdf")) + Int32Bytes(-1);
    const QList<std::pair<QByteArray, QStringList>> cases = {
        { QByteArray(), {} },
        { QByteArray("\x02\x00", 2), {} },
        { Int32Bytes(0), {} },
        { Int32Bytes(-3) + whole, {} },
        // The count says more than the reply holds.
        { Int32Bytes(1000000) + whole, { u"Catalog"_s } },
        // The second item's picture runs past the end.
        { Int32Bytes(2) + whole + block(itemText("Tour", 32, "", "mp4")) + Int32Bytes(500)
              + JpegBytes(10, 10).left(20),
          { u"Catalog"_s } },
        // Its text does.
        { Int32Bytes(2) + whole + Int32Bytes(100) + "Tour\t32", { u"Catalog"_s } },
        // And a length cut in the middle.
        { Int32Bytes(2) + whole + QByteArray("\x10\x00", 2), { u"Catalog"_s } },
    };
    for (const auto &[reply, captions] : cases)
        expectList(2417, reply);
    connectToPeer();
    for (const auto &[reply, captions] : cases) {
        EXPECT_TRUE(LoadMediaList(&cards, 2417)) << reply.toHex().constData();
        EXPECT_EQ(captionsOf(cards), captions) << reply.toHex().constData();
    }
    expectPeerDone();
}

TEST_F(MediaListTest, WithoutAConnectionTheCardsAreEmptiedAndNothingIsAsked)
{
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    cards.addCard(u"left over"_s, {}, {}, 1, u"pdf"_s);
    EXPECT_FALSE(LoadMediaList(&cards, 2417));
    EXPECT_EQ(cards.count(), 0);
}

TEST(MediaCardList, AClickReportsTheCardClicked)
{
    MediaCardList cards;
    cards.resize(600, 400);
    cards.addCard(u"Catalog"_s, QImage(), u"The line"_s, 31, u"pdf"_s);
    cards.addCard(u"Tour"_s, QImage(), u"Five minutes"_s, 32, u"mp4"_s);
    cards.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cards));
    QSignalSpy clicked(&cards, &MediaCardList::cardClicked);

    QListWidget *view = cards.view();
    const QRect second = view->visualItemRect(view->item(1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(clicked.size(), 1);
    const auto card = clicked.at(0).at(0).value<MediaCard>();
    EXPECT_EQ(card.title, u"Tour"_s);
    EXPECT_EQ(card.mediaId, 32);
    EXPECT_EQ(card.fileType, u"mp4"_s);
    EXPECT_EQ(card.description, u"Five minutes"_s);

    cards.clear();
    EXPECT_TRUE(cards.cards().isEmpty());
}

class MediaFileTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        ASSERT_TRUE(session.isValid());
        SessionTempDir = session.path();
    }

    QString target(const QString &type) const { return session.filePath(u"media."_s + type); }

    // The session folder inside a folder of the test's own, so what a stray name could write
    // beside it is the test's to see, not whatever else the system temp folder holds.
    QTemporaryDir root;
    QTemporaryDir session { root.filePath(u"session-XXXXXX"_s) };
};

TEST_F(MediaFileTest, StoresTheFileUnderItsTypeInTheSessionFolder)
{
    peer.expectRequest(Command::MediaFile, Int32Bytes(31))
        .sendReply(FileReplyBytes("%PDF-1.4 catalog"));
    connectToPeer();

    QString path;
    EXPECT_TRUE(DownloadMediaFile(31, u"pdf"_s, &path));
    EXPECT_EQ(path, target(u"pdf"_s));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("%PDF-1.4 catalog"));
    expectPeerDone();
}

TEST_F(MediaFileTest, AFailedDownloadLeavesNoEarlierFileOfThatTypeBehind)
{
    peer.expectRequest(Command::MediaFile, Int32Bytes(31))
        .sendReply(FileReplyBytes("first brochure"))
        .expectRequest(Command::MediaFile, Int32Bytes(32))
        .sendReply(QByteArray());
    connectToPeer();

    QString path;
    ASSERT_TRUE(DownloadMediaFile(31, u"pdf"_s, &path));
    ASSERT_EQ(ReadFileBytes(path), QByteArray("first brochure"));
    QFile::setPermissions(path, QFile::ReadOwner); // read-only, as a reader may leave it

    QString second = u"unchanged"_s;
    EXPECT_FALSE(DownloadMediaFile(32, u"pdf"_s, &second));
    EXPECT_EQ(second, u"unchanged"_s);
    // The first brochure must not be opened in place of the second.
    EXPECT_FALSE(QFileInfo::exists(target(u"pdf"_s)));
    expectPeerDone();
}

TEST_F(MediaFileTest, ALinkInPlaceOfTheFileIsRemovedNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(u"keep.txt"_s);
    ASSERT_TRUE(WriteFileBytes(outside, "keep me"));
    ASSERT_TRUE(QFile::link(outside, target(u"txt"_s)));
    peer.expectRequest(Command::MediaFile, Int32Bytes(40)).sendReply(FileReplyBytes("notes"));
    connectToPeer();

    QString path;
    EXPECT_TRUE(DownloadMediaFile(40, u"txt"_s, &path));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(ReadFileBytes(path), QByteArray("notes"));
    EXPECT_EQ(ReadFileBytes(outside), QByteArray("keep me"));
    expectPeerDone();
}

TEST_F(MediaFileTest, ATypeThatIsNoPlainWordAsksNothingAndMakesNoFile)
{
    // Only the last, acceptable request reaches the server.
    peer.expectRequest(Command::MediaFile, Int32Bytes(99)).sendReply(FileReplyBytes("notes"));
    connectToPeer();
    for (const QString &type :
         { u"../x"_s, QString(), u"a/b"_s, u"toolongtype"_s, u"..\\x"_s, u"pdf/../../y"_s }) {
        QString path = u"unchanged"_s;
        EXPECT_FALSE(DownloadMediaFile(31, type, &path)) << type.toStdString();
        EXPECT_EQ(path, u"unchanged"_s);
    }
    EXPECT_EQ(QDir(session.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(session.path()).dir().filePath(u"x"_s)));
    QString path;
    EXPECT_TRUE(DownloadMediaFile(99, u"txt"_s, &path));
    expectPeerDone();
}

TEST_F(MediaFileTest, WithoutAConnectionNothingIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    ASSERT_TRUE(WriteFileBytes(target(u"pdf"_s), "older"));
    QString path = u"unchanged"_s;
    EXPECT_FALSE(DownloadMediaFile(31, u"pdf"_s, &path));
    EXPECT_EQ(path, u"unchanged"_s);
}

} // namespace
