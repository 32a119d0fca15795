// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/picturecache.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "client/widgets/picturebox.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/pipewatch.h"
#include "tests/support/scriptedpeer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/picturebytes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Encodes a number with the program's own frame writer, so that scripted requests and replies have
// the byte form the client uses.
QByteArray int32(qint32 value)
{
    QByteArray out;
    WireFrame::appendInt32(out, value);
    return out;
}

// An ID ending in 1 is a JPEG and one ending in 2 a bitmap; other endings get no extension. Thus
// 479241 becomes "479241.jpg", while 10 and 0 stay bare numbers.
TEST(PictureCacheNameTest, ExtensionFollowsTheLastDigitOfTheId)
{
    const struct
    {
        int id;
        const char *name;
    } cases[] = {
        { 11, "11.jpg" }, { 12, "12.bmp" },         { 13, "13" }, { 10, "10" }, { 1, "1.jpg" },
        { 2, "2.bmp" },   { 479241, "479241.jpg" }, { 0, "0" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(PictureCacheFileName(c.id), QString::fromLatin1(c.name)) << c.id;
}

// Runs the picture cache in a temporary data folder against a scripted server. A test plants cache
// files, scripts the requests it expects, connects, and finally checks that the script was played
// to its end. A picture taken from the cache therefore shows itself by the absence of a request.
class PictureCacheTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Must come before the first use of PictureCacheFolder(), or the test would work in the
        // user's real cache.
        SetDataLocationOverride(m_dir.filePath(u"share"_s));
        ASSERT_TRUE(QDir().mkpath(PictureCacheFolder()));
        LoggedInPeerTest::SetUp();
        // Set after the base class has done its own set-up, so these are the values a test starts
        // with.
        Settings.LoggedIn = true;
        Settings.TransferRate = 0;
    }
    void TearDown() override
    {
        // The connection is taken down while the override still holds, so that nothing running
        // until then can reach the real data folder.
        LoggedInPeerTest::TearDown();
        SetDataLocationOverride(std::nullopt);
    }
    // Folder and name are joined without a separator, so the folder text has to end with one.
    static QString cached(int id) { return PictureCacheFolder() + PictureCacheFileName(id); }
    static void writeCached(int id, const QByteArray &bytes)
    {
        // The file is flushed and closed when this function returns, before the code under test
        // looks at it.
        QFile file(cached(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(PictureCacheTest, ACachedPictureIsShownWithoutARequestAndTouched)
{
    writeCached(21, JpegBytes(30, 20, Qt::green));
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-20);
    {
        QFile file(cached(21));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // The script is written before connecting. A picture in the cache must not cause any request.
    peer.expectSilence(200);
    connectToPeer();
    PictureBox image;
    image.hide();

    EXPECT_TRUE(LoadCachedPicture(21, &image, false));
    EXPECT_FALSE(image.isHidden());
    EXPECT_EQ(image.bitmap().size(), QSize(30, 20));
    // Showing a picture renews its modification time. The file was made 20 days old, so a time
    // later than 19 days after that means it was touched just now.
    EXPECT_GT(QFileInfo(cached(21)).lastModified(), old.addDays(19));
    EXPECT_TRUE(IsPictureCached(u"21.jpg"_s));
    EXPECT_FALSE(IsPictureCached(u"22.bmp"_s));
    expectPeerDone();
}

TEST_F(PictureCacheTest, AMissingPictureIsFetchedIntoTheCache)
{
    peer.expectRequest(Command::PictureFile, int32(31)).sendReply(FileReplyBytes(JpegBytes(16, 8, Qt::green)));
    connectToPeer();
    PictureBox image;

    EXPECT_TRUE(LoadCachedPicture(31, &image, false));
    EXPECT_EQ(image.bitmap().size(), QSize(16, 8));
    // The fetched picture must also be stored under its cache name, not merely shown.
    EXPECT_TRUE(QFileInfo(cached(31)).isFile());
    expectPeerDone();
}

TEST_F(PictureCacheTest, ADamagedCachedFileIsDeletedAndFetchedAgainExactlyOnce)
{
    // Fetched again and fine.
    writeCached(41, "damaged");
    peer.expectRequest(Command::PictureFile, int32(41)).sendReply(FileReplyBytes(JpegBytes(10, 10, Qt::green)));
    // Fetched again and still damaged: hidden, with no third try.
    writeCached(43, "damaged");
    peer.expectRequest(Command::PictureFile, int32(43)).sendReply(FileReplyBytes("still damaged"));
    // Silence after the two replies proves that the second damaged picture is not requested once
    // more.
    peer.expectSilence(200);
    connectToPeer();

    PictureBox good;
    good.hide();
    EXPECT_TRUE(LoadCachedPicture(41, &good, false));
    EXPECT_FALSE(good.isHidden());
    EXPECT_EQ(good.bitmap().size(), QSize(10, 10));

    PictureBox bad;
    // Shown first, so that the hidden state checked below must come from the failed load.
    bad.show();
    EXPECT_FALSE(LoadCachedPicture(43, &bad, false));
    EXPECT_TRUE(bad.isHidden());
    expectPeerDone();
}

TEST_F(PictureCacheTest, APictureCutShortOrAPipeInTheCacheIsFetchedAgain)
{
    // Without its last bytes a JPEG still decodes, grey where the data ended.
    writeCached(61, JpegBytes(40, 30, Qt::green).chopped(2));
    // The chopped bytes are the JPEG's end marker. Since decoding alone would accept the cut file,
    // this request shows that completeness is checked as well.
    peer.expectRequest(Command::PictureFile, int32(61)).sendReply(FileReplyBytes(JpegBytes(40, 30, Qt::green)));
    // A pipe would block whoever opens it.
    PipeWatch pipe(cached(71));
    ASSERT_TRUE(pipe.made());
    peer.expectRequest(Command::PictureFile, int32(71)).sendReply(FileReplyBytes(JpegBytes(12, 12, Qt::green)));
    connectToPeer();

    PictureBox cut;
    EXPECT_TRUE(LoadCachedPicture(61, &cut, false));
    // The cache now holds the whole picture, two bytes longer than the planted file.
    EXPECT_EQ(QFileInfo(cached(61)).size(), JpegBytes(40, 30, Qt::green).size());

    PictureBox piped;
    EXPECT_TRUE(LoadCachedPicture(71, &piped, false));
    // The pipe had to be recognised without opening it, as opening would have blocked the client.
    EXPECT_FALSE(pipe.released());
    EXPECT_EQ(piped.bitmap().size(), QSize(12, 12));
    // A regular file now stands where the pipe was, so the next load can use the cache.
    EXPECT_TRUE(QFileInfo(cached(71)).isFile());
    expectPeerDone();
}

TEST_F(PictureCacheTest, OfflineAPipeInTheCacheIsNeverOpened)
{
    Settings.LoggedIn = false;
    PipeWatch pipe(cached(81));
    ASSERT_TRUE(pipe.made());
    PictureBox image;
    // Offline there is no server to replace the pipe with a picture, so the box is hidden instead.
    ShowCachedPicture(81, true, &image);
    EXPECT_TRUE(image.isHidden());
    EXPECT_FALSE(pipe.released());
}

TEST_F(PictureCacheTest, OfflineAnUncachedPictureLeavesTheControlAloneButShowCachedHidesIt)
{
    Settings.LoggedIn = false;
    PictureBox image;
    image.show();
    // Loading only reports the failure and leaves the box as it was, so the caller can decide what
    // to show. ShowCachedPicture() makes that decision and hides it.
    EXPECT_FALSE(LoadCachedPicture(51, &image, false));
    EXPECT_FALSE(image.isHidden());

    ShowCachedPicture(51, true, &image);
    EXPECT_TRUE(image.isHidden());
}

TEST_F(PictureCacheTest, ShowCachedPictureMakesOnlyClickablePicturesLiveAndHidesIdZero)
{
    writeCached(61, JpegBytes(4, 4, Qt::green));
    PictureBox image;
    image.hide();

    ShowCachedPicture(61, true, &image);
    EXPECT_FALSE(image.isHidden());
    EXPECT_TRUE(image.isEnabled());
    EXPECT_EQ(image.cursor().shape(), Qt::PointingHandCursor);

    // The same box is used again, so the enabled state and the hand cursor from the first call
    // must be taken back.
    ShowCachedPicture(61, false, &image);
    EXPECT_FALSE(image.isHidden());
    EXPECT_FALSE(image.isEnabled());
    EXPECT_EQ(image.cursor().shape(), Qt::ArrowCursor);

    // ID 0 stands for no picture and hides a box that was visible until now.
    ShowCachedPicture(0, false, &image);
    EXPECT_TRUE(image.isHidden());
}

TEST_F(PictureCacheTest, AdPictureIdComesFromTheServerForAPositionAndIsKeptForANegativeOne)
{
    writeCached(71, JpegBytes(6, 6, Qt::green));
    writeCached(81, JpegBytes(7, 7, Qt::green));
    // The server is asked only which picture belongs to position 2. Both pictures are already
    // cached, so no picture request may follow.
    peer.expectRequest(Command::AdPictureId, int32(2)).sendReply(int32(71)).expectSilence(200);
    connectToPeer();
    PictureBox image;

    int id = 0;
    EXPECT_TRUE(LoadAdPicture(2, &image, id));
    EXPECT_EQ(id, 71);
    EXPECT_EQ(image.bitmap().size(), QSize(6, 6));

    // With a negative position the ID is an input: 81 is loaded as it is and the server is not
    // asked.
    id = 81;
    EXPECT_TRUE(LoadAdPicture(-1, &image, id));
    EXPECT_EQ(id, 81);
    EXPECT_EQ(image.bitmap().size(), QSize(7, 7));
    expectPeerDone();
}

TEST_F(PictureCacheTest, Subtype7AccountsSeeNoAdvertisements)
{
    Settings.Subtype = 7;
    peer.expectSilence(200);
    connectToPeer();
    PictureBox image;
    image.show();
    // A preset value shows that the refusal leaves the caller's ID untouched.
    int id = 5;
    EXPECT_FALSE(LoadAdPicture(0, &image, id));
    EXPECT_TRUE(image.isHidden());
    EXPECT_EQ(id, 5);
    expectPeerDone();
}

TEST_F(PictureCacheTest, AdDetailsOpenThePagesTheLinkOrANotice)
{
    struct Case
    {
        QByteArray reply;
        QString box; // "caption" of an information box, or empty
        QString link; // the link handed through the redirect, or empty
        bool viewer = false;
    };
    const Case cases[] = {
        { "", u"Ad Information Not Available"_s, {}, false },
        { "9\t\t\thttps://advertiser.example.com/\t", {}, u"https://advertiser.example.com/"_s },
        { "9\t\t\twww.advertiser.example.com\t", {}, u"http://www.advertiser.example.com"_s },
        { "9\t\t\t\t", u"No Additional Ad Information"_s, {} },
        { "9\tAD123P1\t\thttps://advertiser.example.com/\t", {}, {}, true },
        { "9\tAD123P1\tAD123P2\t\t", {}, {}, true },
    };
    // All replies are scripted before connecting, in the order in which the second loop asks for
    // them.
    for (const Case &c : cases)
        peer.expectRequest(Command::AdDetails, int32(4242))
            .sendReply(WireFrame::textPayload(c.reply));
    connectToPeer();

    QList<AdDetails> viewed;
    QWidget callingForm;
    // Stands in for the window that shows the advertisement's pages and checks that the calling
    // form is handed through.
    SetAdPagesViewer([&](const AdDetails &info, QWidget *form) {
        EXPECT_EQ(form, &callingForm);
        viewed << info;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        // A new shell for each case, so that its list of opened addresses starts empty.
        FakeDesktopShell shell;
        prompts.shown.clear();
        viewed.clear();

        ShowAdDetails(4242, &callingForm);

        QStringList boxes;
        for (const FakePrompts::Shown &shown : prompts.shown)
            boxes << shown.kind + u'|' + shown.caption;
        EXPECT_EQ(boxes, c.box.isEmpty() ? QStringList() : QStringList(u"information|"_s + c.box));
        if (c.link.isEmpty()) {
            EXPECT_TRUE(shell.urls.isEmpty());
        } else {
            ASSERT_EQ(shell.urls.size(), 1);
            // The target travels percent-encoded in the "Link" parameter of the redirect address
            // and is decoded before the comparison.
            EXPECT_EQ(QUrlQuery(shell.urls.at(0)).queryItemValue(u"Link"_s, QUrl::FullyDecoded),
                      c.link);
        }
        // The expected details come from the same decoder, so this checks that they arrive
        // unchanged, not how they are parsed. The decoded result is dereferenced only for the
        // cases that have pages.
        EXPECT_EQ(viewed,
                  c.viewer ? QList { *DecodeAdDetailsReply(WireFrame::textPayload(c.reply)) }
                           : QList<AdDetails>());
    }
    // The viewer refers to local variables of this test and must be removed before they go out of
    // scope.
    SetAdPagesViewer({});
    expectPeerDone();
}

} // namespace
