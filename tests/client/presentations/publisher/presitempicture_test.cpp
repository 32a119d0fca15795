// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/items/presitempicture.h"

#include "client/base/settings.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/publisher/document/prespicturefile.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/widgets/picturebox.h"
#include "tests/client/support/picturebytes.h"
#include "tests/client/support/shownboxes.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks how an item's picture gets in and out of the item page: from a file or the clipboard, by
// turning and erasing, by copying, and on request to the studio. Each test clicks a tool button by
// name and then compares the bytes in the item, the picture boxes and the prompts that were shown.
// The item's ItemPicData is what counts as kept; the boxes are just a view of it and may hold a
// smaller picture. Prompts gather over a test, so they are cleared wherever a later check needs to
// see its own boxes alone.
const QString kCouldNotOpen = u"The picture you selected could not be opened.  Please make sure "
                              "it is in an acceptable image format and that the file is not in "
                              "use."_s;

// A picture whose top left pixel is red and the rest blue, so a turn shows where it went.
QImage markedPicture(int width, int height)
{
    // A single marked corner is enough to tell the four quarter turns apart, which the size alone
    // could not: a turn to the left and one to the right give the same size.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    return image;
}

class PresItemPictureTest : public ::testing::Test
{
protected:
    // Binds an item without a picture, so each test begins from the empty state. Without a valid
    // directory the helper files could not be written, hence the fatal check.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        page.setItem(&item);
    }
    // The file is closed as the function returns, so its bytes are on disk before the page opens
    // the path. The name is free of any tie to the content, which lets a test put plain text under
    // a .png ending.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void click(const QString &name) { page.findChild<QToolButton *>(name)->click(); }
    PictureBox *box(const QString &name) { return page.findChild<PictureBox *>(name); }
    // Decodes the item's own bytes rather than asking a picture box, so a check on it speaks of
    // what is kept and not of what is displayed. Empty or unreadable bytes give a null image of
    // size 0 x 0.
    QImage stored() const { return QImage::fromData(item.ItemPicData); }
    // The item shows a 40 x 20 picture taken from a file.
    void givePicture()
    {
        // A fatal failure here leaves just this helper, not the test that called it, which is why
        // the callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(page.SetItemPictureFromFile(
            writeFile(u"start.png"_s, PictureToPngBytes(markedPicture(40, 20)))));
        prompts.shown.clear();
    }

    ClientGlobalsGuard globals;
    FakePrompts prompts;
    PublisherContext context { &prompts };
    PresItemPage page { context };
    PresentationItem item;
    // Removed with its files when the fixture is destroyed, so tests may reuse file names without
    // meeting each other's pictures.
    QTemporaryDir dir;
};

TEST_F(PresItemPictureTest, ImportKeepsThePictureAsPng)
{
    QSignalSpy changed(&page, &PresItemPage::changed);
    // The answer for the file dialog is queued before the click, because the click runs the whole
    // import before it returns.
    prompts.fileNames << writeFile(u"pen.jpg"_s, JpegBytes(30, 60));
    click(u"ImportPicBtn"_s);

    // One prompt in all, the dialog itself: a successful import shows no message.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, u"open"_s);
    // The source was a JPEG, so the PNG signature proves that the picture was encoded anew and not
    // copied byte for byte.
    EXPECT_TRUE(item.ItemPicData.startsWith("\x89PNG"));
    EXPECT_EQ(stored().size(), QSize(30, 60));
    EXPECT_FALSE(box(u"ItemPic"_s)->isHidden());
    EXPECT_FALSE(box(u"ItemThumbPic"_s)->isHidden());
    EXPECT_EQ(box(u"ItemThumbPic"_s)->bitmap().size(), QSize(30, 60));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PresItemPictureTest, AFileThatDoesNotLoadChangesNothingAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(givePicture());
    const QByteArray before = item.ItemPicData;
    QSignalSpy changed(&page, &PresItemPage::changed);
    // Four ways to fail: text under a picture's name, a JPEG made to claim 60000 x 60000 pixels, a
    // PNG cut off after 60 bytes and a path with no file. All must end in the same warning and
    // leave the old picture alone.
    const QStringList bad = {
        writeFile(u"notes.png"_s, "These are notes, not a picture."),
        writeFile(u"huge.jpg"_s, HugeClaimJpegBytes(60000, 60000)),
        writeFile(u"cut.png"_s, PictureToPngBytes(markedPicture(40, 20)).left(60)),
        dir.filePath(u"missing.png"_s),
    };
    for (const QString &path : bad) {
        prompts.shown.clear();
        EXPECT_FALSE(page.SetItemPictureFromFile(path)) << qPrintable(path);
        EXPECT_EQ(ShownBoxes(prompts), QStringList { u"warning|Could not open picture"_s });
        // value(0) gives an empty entry when nothing was shown, so a missing warning fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(prompts.shown.value(0).text, kCouldNotOpen);
        EXPECT_EQ(item.ItemPicData, before);
        EXPECT_FALSE(box(u"ItemPic"_s)->isHidden());
        EXPECT_EQ(box(u"ItemPic"_s)->bitmap().size(), QSize(40, 20));
    }
    // Counted once for all four files; the spy was made after the first picture was set, so that
    // change is not in it.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PresItemPictureTest, StoredBytesThatDoNotDecodeShowNoPictureAndStay)
{
    // Bytes already in an item are handled more quietly than a chosen file: both boxes hide, no
    // warning appears, and the bytes stay as they were so that showing an item cannot destroy its
    // data.
    for (const QByteArray &bytes : { QByteArray("garbage"), HugeClaimJpegBytes(60000, 60000) }) {
        PresentationItem other;
        other.ItemPicData = bytes;
        page.setItem(&other);
        EXPECT_TRUE(box(u"ItemPic"_s)->isHidden());
        EXPECT_TRUE(box(u"ItemThumbPic"_s)->isHidden());
        EXPECT_EQ(other.ItemPicData, bytes);
        EXPECT_TRUE(prompts.shown.isEmpty());
        // The page must drop the local item before it goes out of scope at the end of the pass.
        page.setItem(nullptr);
    }
    PresentationItem served;
    // A stored JPEG is shown as it is; the conversion to PNG belongs to an import, not to display.
    served.ItemPicData = JpegBytes(50, 25);
    page.setItem(&served);
    EXPECT_FALSE(box(u"ItemPic"_s)->isHidden());
    EXPECT_EQ(served.ItemPicData, JpegBytes(50, 25)) << "showing writes nothing";
    page.setItem(nullptr);
}

TEST_F(PresItemPictureTest, RotateTurnsAQuarterClockwise)
{
    ASSERT_NO_FATAL_FAILURE(givePicture());
    QSignalSpy changed(&page, &PresItemPage::changed);
    click(u"RotatePicBtn"_s);
    const QImage turned = stored();
    ASSERT_EQ(turned.size(), QSize(20, 40));
    // In a clockwise quarter turn the 40 x 20 picture becomes 20 x 40 and its top left pixel moves
    // to the last column of the first row, x = 19. Turned the other way it would land at (0, 39).
    EXPECT_EQ(turned.pixel(19, 0), qRgb(255, 0, 0)) << "the top left corner goes top right";
    EXPECT_EQ(box(u"ItemThumbPic"_s)->bitmap().size(), QSize(20, 40));
    EXPECT_EQ(changed.count(), 1);
}

// A photo shows at the size of its box, decoded no larger; what leaves the page (rotated,
// copied, to the studio) is the whole picture.
TEST_F(PresItemPictureTest, APhotoShowsAtItsBoxSizeAndLeavesWhole)
{
    item.ItemPicData = JpegBytes(1600, 1200);
    page.setItem(&item);
    const QSize shown = box(u"ItemPic"_s)->bitmap().size();
    EXPECT_LE(shown.width(), 400);
    // Cross-multiplied to test the 4:3 shape of 1600 x 1200 in whole numbers: 400 x 300, for
    // instance, gives 1200 on both sides.
    EXPECT_EQ(shown.width() * 3, shown.height() * 4);
    EXPECT_EQ(page.picture().size(), QSize(1600, 1200));
    // With the notice switched off the copy raises no prompt, and the image check below shows that
    // it still copies.
    Settings.HideClipMsg = true;
    click(u"CopyPicBtn"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(1600, 1200));
    QGuiApplication::clipboard()->clear();
    click(u"RotatePicBtn"_s);
    // The turn works from the stored picture. Had it used the reduced one in the box, the item
    // would have lost its full size for good.
    EXPECT_EQ(stored().size(), QSize(1200, 1600));
}

TEST_F(PresItemPictureTest, EraseAsksWithNoPreselected)
{
    ASSERT_NO_FATAL_FAILURE(givePicture());
    const QByteArray before = item.ItemPicData;
    // No answer is queued, so this click is answered No and the picture has to stay.
    click(u"ErasePic"_s);
    EXPECT_EQ(ShownBoxes(prompts), QStringList { u"question|Erase picture?"_s });
    EXPECT_EQ(prompts.shown[0].text, u"Are you sure you want to erase this picture?"_s);
    // The question also has to offer No as its default, so that a hasty Enter does not erase the
    // picture.
    EXPECT_EQ(prompts.questionDefaults.last(), Prompts::Answer::No);
    EXPECT_EQ(item.ItemPicData, before);

    prompts.questionAnswers << true;
    click(u"ErasePic"_s);
    EXPECT_TRUE(item.ItemPicData.isEmpty());
    EXPECT_TRUE(box(u"ItemPic"_s)->isHidden());
    EXPECT_TRUE(box(u"ItemThumbPic"_s)->isHidden());

    prompts.shown.clear();
    click(u"ErasePic"_s);
    EXPECT_TRUE(prompts.shown.isEmpty()) << "nothing to erase, nothing asked";
}

TEST_F(PresItemPictureTest, PasteAsksBeforeReplacingAndKeepsThePictureWithoutOne)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setImage(markedPicture(12, 34));
    click(u"PastePicBtn"_s);
    EXPECT_TRUE(prompts.shown.isEmpty()) << "no picture yet, nothing to ask";
    EXPECT_EQ(stored().size(), QSize(12, 34));

    clipboard->setImage(markedPicture(56, 78));
    // Nothing is queued, so the replacement is declined and the 12 x 34 picture stays.
    click(u"PastePicBtn"_s); // No
    EXPECT_EQ(ShownBoxes(prompts), QStringList { u"question|Are you sure?"_s });
    EXPECT_EQ(prompts.shown[0].text,
              u"Pasting a picture from the Windows clipboard will erase "
              "the current picture.  Are you sure you want to continue?"_s);
    EXPECT_EQ(stored().size(), QSize(12, 34));
    prompts.questionAnswers << true;
    click(u"PastePicBtn"_s);
    EXPECT_EQ(stored().size(), QSize(56, 78));

    // With text on the clipboard the question still comes first, and only after a Yes does the
    // page find no image. That must end in the warning with the 56 x 78 picture kept, so the old
    // one may not be dropped before the new one is in hand.
    clipboard->setText(u"words"_s);
    prompts.shown.clear();
    prompts.questionAnswers << true;
    click(u"PastePicBtn"_s);
    EXPECT_EQ(ShownBoxes(prompts),
              (QStringList { u"question|Are you sure?"_s, u"warning|Could not open picture"_s }));
    EXPECT_EQ(stored().size(), QSize(56, 78));
    clipboard->clear();
}

TEST_F(PresItemPictureTest, CopyTellsUnlessTheNoticeIsHidden)
{
    click(u"CopyPicBtn"_s);
    EXPECT_TRUE(prompts.shown.isEmpty()) << "no picture, nothing copied";
    ASSERT_NO_FATAL_FAILURE(givePicture());

    Settings.HideClipMsg = false;
    // Queues the reply to the notice whose effect is checked below: HideClipMsg goes from false to
    // true, and the next copy then stays silent.
    prompts.hideableAnswers << Prompts::HideableResult { true, true };
    click(u"CopyPicBtn"_s);
    EXPECT_EQ(ShownBoxes(prompts), QStringList { u"hideable|Picture Clipped"_s });
    EXPECT_EQ(prompts.shown[0].text,
              u"The picture has been copied to the clipboard!  To paste this image into another "
              "Windows program, open the other program and choose Edit | Paste."_s);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(40, 20));
    EXPECT_TRUE(Settings.HideClipMsg) << "the box's choice is kept";

    prompts.shown.clear();
    click(u"CopyPicBtn"_s);
    EXPECT_TRUE(prompts.shown.isEmpty());
    QGuiApplication::clipboard()->clear();
}

TEST_F(PresItemPictureTest, TheThumbnailEnlargesUnderTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(givePicture());
    PictureBox *thumb = box(u"ItemThumbPic"_s);
    PictureBox *zoom = box(u"ItemThumbPicZoom"_s);
    EXPECT_TRUE(zoom->isHidden());
    QEvent enter(QEvent::Enter);
    // Enter and Leave are sent directly to the thumbnail, so the test needs neither a shown window
    // nor a real pointer.
    QCoreApplication::sendEvent(thumb, &enter);
    EXPECT_FALSE(zoom->isHidden());
    // The enlarged box holds the picture at its own 40 x 20.
    EXPECT_EQ(zoom->bitmap().size(), QSize(40, 20));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(thumb, &leave);
    EXPECT_TRUE(zoom->isHidden());
}

// The studio button asks the window for the round trip, and only while there is a picture to
// send; the page itself changes nothing.
TEST_F(PresItemPictureTest, TheStudioButtonAsksForTheRoundTripOnlyWithAPicture)
{
    QSignalSpy requested(&page, &PresItemPage::studioRequested);
    // The item has no picture yet, so the click must not raise the request at all.
    click(u"MocklanePic"_s);
    EXPECT_EQ(requested.size(), 0);

    ASSERT_NO_FATAL_FAILURE(givePicture());
    const QByteArray before = item.ItemPicData;
    click(u"MocklanePic"_s);
    EXPECT_EQ(requested.size(), 1);
    EXPECT_TRUE(prompts.shown.isEmpty());
    // The request carries no result back by itself: the item's bytes stay the same, and whoever
    // handles the signal can take the picture from page.picture().
    EXPECT_EQ(item.ItemPicData, before);
    EXPECT_EQ(page.picture().size(), QSize(40, 20));
}

} // namespace
