// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/frmbigqpic.h"

#include "common/protocol/commands.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Drives the product picture window against a scripted peer: each test tells the peer which
// request bytes to expect and what to answer, calls LoadPicture, and then reads the message, the
// picture and the radio buttons from the window. The request has to be scripted before the call
// that sends it. The zoom tests at the end need no peer; they feed text to the zoom reader and
// check that the box, the bar and the buttons stay in step with one zoom value.
const QString kNotAvailable = QStringLiteral("A high definition picture is not available.");
const QString kNoBlank = QStringLiteral("A high definition picture without sample decoration is "
                                        "not available.  Please try with sample decoration.");

// Command 1007 for product 34 of supplier 12 at 1800 pixels, variant in a 4-byte slot.
QByteArray pictureRequest(char variant)
{
    // The three zero bytes fill the variant's slot, so the size 1800 starts at the next 4-byte
    // boundary. The peer compares whole payloads, which is why the padding matters as much as the
    // numbers.
    return Int32Bytes(12) + Int32Bytes(34) + QByteArray(1, variant) + QByteArray(3, '\0')
        + Int32Bytes(1800);
}

class BigPictureTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        window = new TfrmBigQPic;
        // The tests build the window directly, so the global pointer is set here by hand.
        frmBigQPic = window;
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the window goes while what the base class set
        // up still exists.
        delete window;
        LoggedInPeerTest::TearDown();
    }

    TfrmBigQPic *window = nullptr;
};

// The variant asked for, corrected by what the product offers, goes into the request; an empty
// reply is told by the variant the user asked for last.
TEST_F(BigPictureTest, EmptyReplyPerVariant)
{
    // An asked '?' means the remembered variant. The sent variant can differ from both: with "L"
    // offered, 'B' goes out as 'L' while 'B' stays remembered. With only "B" offered, a remembered
    // 'L' still goes out as 'L'.
    struct Case
    {
        const char *name;
        QByteArray offered;
        char asked;
        char requested;
        char remembered;
        QString message;
        // Yes is enabled when 'L' is among the offered variants and No when 'B' is, whichever
        // variant was asked for.
        bool yesEnabled;
        bool noEnabled;
    };
    // In order: each case starts with what the one before remembered.
    const Case cases[] = {
        { "with decoration", "LB", 'L', 'L', 'L', kNotAvailable, true, true },
        { "blank", "LB", 'B', 'B', 'B', kNoBlank, true, true },
        { "remembered blank", "LB", '?', 'B', 'B', kNoBlank, true, true },
        { "blank not offered", "L", 'B', 'L', 'B', kNoBlank, true, false },
        { "decoration again", "LB", 'L', 'L', 'L', kNotAvailable, true, true },
        { "only blank offered, remembered decoration", "B", '?', 'L', 'L', kNotAvailable, false,
          true },
    };
    // One connection and one window serve all the cases, so the remembered variant carries over
    // from row to row.
    connectToPeer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        peer.expectRequest(Command::ProductPicture, pictureRequest(c.requested)).sendReply({});
        window->LoadPicture(12, 34, c.asked, c.offered, QStringLiteral("Mug"),
                            QStringLiteral("M-1"), false);
        EXPECT_TRUE(peer.waitIdle());
        EXPECT_EQ(window->RememberedVariant(), c.remembered);
        // The text follows the remembered variant, not the sent one: "blank not offered" sends 'L'
        // yet reports that no undecorated picture is available.
        EXPECT_EQ(window->Msg->text(), c.message);
        EXPECT_FALSE(window->Msg->isHidden());
        EXPECT_TRUE(window->Pic->isHidden());
        EXPECT_EQ(window->SampleCheck->isEnabled(), c.yesEnabled);
        EXPECT_EQ(window->NoLogoCheck->isEnabled(), c.noEnabled);
        // The checked button follows the variant sent, so it can differ from the remembered one:
        // after 'B' was turned into 'L', Yes is checked.
        EXPECT_EQ(window->SampleCheck->isChecked(), c.requested == 'L');
    }
    expectPeerDone();
    // Every failure is told in the window, never in a box.
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(BigPictureTest, FailuresBeforeOrOfTheRequest)
{
    connectToPeer();
    // Not pictured: nothing is asked.
    window->LoadPicture(12, 34, 'L', "LB", QStringLiteral("Mug"), QStringLiteral("M-1"), true);
    EXPECT_EQ(window->Msg->text(), QStringLiteral("Picture not provided in catalog"));
    // A request that fails.
    peer.expectRequest(Command::ProductPicture, pictureRequest('L')).close();
    // The peer closes the connection instead of answering, and the window reports it with the same
    // text as an empty reply for 'L'.
    window->LoadPicture(12, 34, 'L', "LB", QStringLiteral("Mug"), QStringLiteral("M-1"), false);
    EXPECT_EQ(window->Msg->text(), kNotAvailable);
    EXPECT_TRUE(window->Pic->isHidden());
    expectPeerDone();
}

TEST_F(BigPictureTest, APictureShowsWithTheCaption)
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray jpeg;
    {
        // The inner scope ends the buffer's use of the byte array before the array is handed to
        // the peer as the reply.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
    }
    connectToPeer();
    peer.expectRequest(Command::ProductPicture, pictureRequest('L')).sendReply(jpeg);
    // Nothing was chosen in this window before, so '?' goes out as 'L'.
    window->LoadPicture(12, 34, '?', "LB", QStringLiteral("Mug"), QStringLiteral("M-1"), false);
    EXPECT_TRUE(window->Msg->isHidden());
    EXPECT_FALSE(window->Pic->isHidden());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Product Picture - M-1 Mug"));
    expectPeerDone();
}

// Setting the buttons from LoadPicture reloads nothing; choosing "No" and then "Yes" reloads
// twice, each in its variant.
TEST_F(BigPictureTest, TheRadioButtonsReloadOnlyWhenTheUserChooses)
{
    connectToPeer();
    peer.expectRequest(Command::ProductPicture, pictureRequest('L')).sendReply({});
    window->LoadPicture(12, 34, 'L', "LB", QStringLiteral("Mug"), QStringLiteral("M-1"), false);
    EXPECT_TRUE(peer.waitIdle());
    // Both replies are queued in the order of the clicks below: No asks for 'B', then Yes asks for
    // 'L'.
    peer.expectRequest(Command::ProductPicture, pictureRequest('B')).sendReply({});
    peer.expectRequest(Command::ProductPicture, pictureRequest('L')).sendReply({});
    window->NoLogoCheck->click();
    window->SampleCheck->click();
    // A click switches one radio button on and the other off. The wait catches a late extra
    // request, such as one sent for the button that went off.
    peer.expectSilence(100);
    expectPeerDone();
    // One request from the load and one from each click.
    EXPECT_EQ(peer.received().size(), 3);
}

TEST(BigPictureZoomTest, ZoomBoxEntries)
{
    struct Case
    {
        const char *text;
        ZoomEntry expected;
    };
    // One trailing percent sign is optional. Whole numbers are pulled into 25 to 200, so "20"
    // gives 25 and "300%" gives 200, but a number too large for 32 bits is invalid and is not cut
    // to 200. Empty text is a kind of its own, apart from invalid text.
    const Case cases[] = {
        { "", { ZoomEntry::Empty, 0 } },
        { "150", { ZoomEntry::Percent, 150 } },
        { "150%", { ZoomEntry::Percent, 150 } },
        { "20", { ZoomEntry::Percent, 25 } },
        { "300%", { ZoomEntry::Percent, 200 } },
        { "99999999999", { ZoomEntry::Invalid, 0 } },
        { "%", { ZoomEntry::Invalid, 0 } },
        { "1.5", { ZoomEntry::Invalid, 0 } },
        { "page width", { ZoomEntry::Invalid, 0 } },
        { "-50", { ZoomEntry::Invalid, 0 } },
        { "50%%", { ZoomEntry::Invalid, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadBigPictureZoom(QString::fromLatin1(c.text)), c.expected);
    }
}

// The display follows the zoom: the box, the bar and the buttons at the limits; a letter in
// the box warns and puts the zoom back.
TEST(BigPictureZoomTest, ZoomDisplayAndLimits)
{
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    TfrmBigQPic window;
    window.SetZoom(195);
    window.ZoomInBtnClick();
    EXPECT_EQ(window.Zoom(), 200);
    EXPECT_EQ(window.ZoomEdit->currentText(), QStringLiteral("200%"));
    EXPECT_EQ(window.ZoomBar->value(), 200);
    EXPECT_FALSE(window.ZoomInBtn->isEnabled());
    EXPECT_TRUE(window.ZoomOutBtn->isEnabled());

    window.ZoomEdit->setEditText(QStringLiteral("20"));
    window.ZoomEditClick();
    EXPECT_EQ(window.Zoom(), 25);
    EXPECT_FALSE(window.ZoomOutBtn->isEnabled());
    // Calling the handler directly bypasses the disabled button, so the lower limit has to hold in
    // the handler as well.
    window.ZoomOutBtnClick();
    EXPECT_EQ(window.Zoom(), 25);

    window.ZoomBar->setValue(75);
    EXPECT_EQ(window.Zoom(), 75);
    EXPECT_EQ(window.ZoomEdit->currentText(), QStringLiteral("75%"));

    window.ZoomEdit->setEditText(QStringLiteral("abc"));
    window.ZoomEditClick();
    EXPECT_EQ(window.Zoom(), 75);
    EXPECT_EQ(window.ZoomEdit->currentText(), QStringLiteral("75%"));
    // A count of one also shows that the earlier "20" was raised to 25 without a warning.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Invalid measurement"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("That is not a valid measurement."));
}

} // namespace
