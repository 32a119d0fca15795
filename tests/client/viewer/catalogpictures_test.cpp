// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/viewer/catalogpictures.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/print/dmprint.h"
#include "client/session/sessions.h"
#include "client/viewer/frmpic.h"
#include "client/viewer/frmpicres.h"
#include "client/widgets/pictureview.h"
#include "common/protocol/commands.h"
#include "common/protocol/picturerequest.h"
#include "common/tvpcontainer.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/picturebytes.h"

#include <QBuffer>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// What the server answers to 1020: the request with the flag and the neighbours filled in.
QByteArray infoReply(const PictureRecord &request, bool available, const QByteArray &previous,
                     const QByteArray &next)
{
    // The other fields go back as they came, so a test can compare the download request with this
    // reply byte for byte.
    PictureRecord reply = request;
    reply.available = available ? 1 : 0;
    reply.previousPage = previous;
    reply.nextPage = next;
    return EncodePictureRecord(reply);
}

// The record of a request frame (u16 code, i32 length, payload).
PictureRecord sentRecord(const QByteArray &frame)
{
    // Skips the 2 bytes of the code and the 4 of the length. A payload that does not decode
    // becomes an empty record, so the caller's comparison fails instead of an empty optional being
    // read.
    return DecodePictureRecord(frame.mid(6)).value_or(PictureRecord {});
}

quint16 sentCode(const QByteArray &frame)
{
    // The low byte comes first: 1020 arrives as FC 03. Without the uchar casts a byte such as FC
    // could be negative where char is signed, and would spoil the sum. The frame must hold at
    // least two bytes.
    return quint16(uchar(frame[0]) | (uchar(frame[1]) << 8));
}

// Supplier and year match what catalogPage() puts into the block, so the record equals the request
// that block should lead to. The neighbours and the flag stay at their defaults.
PictureRecord pageRequest(const QByteArray &page, char kind = 'C', char quality = 'H')
{
    PictureRecord record;
    record.supplierId = 1234;
    record.catalogYear = 2024;
    record.pageName = page;
    record.quality = quality;
    record.kind = kind;
    return record;
}

// Gives each test a session 1 for a catalog page, a temporary folder for the downloads and a tab
// strip to look at. The tests fill the session's picture block, script the peer's replies and then
// call the code under test, which works on the same global session.
class CatalogPictureTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Set before the base class starts up, so that downloads land in this test's own folder,
        // where tempFile() finds them.
        SessionTempDir = m_dir.path();
        LoggedInPeerTest::SetUp();
        // With the question hidden a load starts without waiting for a user. Tests about the
        // question turn this off themselves.
        Settings.HidePicResMsg = true;
        Settings.DefaultPicRes = 'H';
        Settings.TransferRate = 0;
        CurSession = 1;
        // The sessions are global, so whatever an earlier test left in this one is wiped first.
        Sessions[1] = SessionRec {};
        Sessions[1].InUse = true;
        Sessions[1].SessionType = stCatalogPage;
        SetSessionTabStrip(&strip);
    }
    void TearDown() override
    {
        // The viewer goes while the strip is still registered. If the test opened none, the
        // pointer is null and the delete does nothing.
        delete Sessions[1].PicForm.data();
        SetSessionTabStrip(nullptr);
        LoggedInPeerTest::TearDown();
    }

    // A reference into the global session, so a change made here is seen by the viewer and the
    // other way round.
    SessionPictureRequest &block() { return Sessions[1].Picture; }
    void catalogPage(const char *page, const char *previous, const char *next, char quality = 'H')
    {
        // The year is given twice, as the number sent to the server and as the text shown in the
        // window. The expiry date is text only.
        SetSessionPictureRequest(block(), 'C', 1234, 2024, "2024", "12/31/24", page, previous,
                                 next, quality);
    }
    // 1020 answered as available with the neighbours, then 1008 with the picture.
    void servePage(const PictureRecord &request, const QByteArray &previous,
                   const QByteArray &next, const QByteArray &file)
    {
        // Takes whatever is asked, so a test that cares about the request has to look at
        // peer.received() afterwards.
        peer.expectAnyRequest()
            .sendReply(infoReply(request, true, previous, next))
            .expectAnyRequest()
            .sendReply(FileReplyBytes(file));
    }
    // Null when the session has no form, which is how the tests see that a viewer has gone.
    TfrmPic *viewer() { return qobject_cast<TfrmPic *>(Sessions[1].PicForm.data()); }
    QString tempFile(const QString &name) const { return m_dir.filePath(name); }

    FakeTabStrip strip;

private:
    QTemporaryDir m_dir;
};

// ---- the download -------------------------------------------------------------------------

// A reply of another length than the record's is a failed request: no box of its own, as
// for a lost connection. An unavailable or unreadable record names what is missing.
TEST_F(CatalogPictureTest, OnlyAnAvailablePictureInAWholeRecordIsDownloaded)
{
    // The refused replies are all built from this one request, so each differs from a good answer
    // in one respect only.
    const PictureRecord request = pageRequest("7");
    QByteArray unterminated = infoReply(request, true, "6", "8");
    std::memset(unterminated.data() + 8, 'x', 5); // the page name runs past its width
    // A box is noted as its kind, a bar and its caption.
    const QStringList unavailable { u"information|Catalog Page Unavailable"_s };
    const struct
    {
        const char *what;
        QByteArray reply;
        QStringList boxes;
    } refused[] = {
        { "unavailable", infoReply(request, false, "6", "8"), unavailable },
        { "59 bytes", infoReply(request, true, "6", "8").left(59), {} },
        { "61 bytes", infoReply(request, true, "6", "8") + '\0', {} },
        { "empty", {}, {} },
        { "unterminated", unterminated, unavailable },
    };
    connectToPeer();
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        // Fills the block anew for each case. Without this the neighbours "6" and "8" taken from
        // the first reply would still be there in the later cases.
        catalogPage("7", "", "", 'H');
        prompts.shown.clear();
        // After the refused reply nothing more may be sent: a download request here would break
        // the silence.
        peer.expectAnyRequest().sendReply(c.reply).expectSilence(150);
        EXPECT_FALSE(FetchCatalogPicture(block()));
        expectPeerDone();
        EXPECT_EQ(boxes(), c.boxes);
        // The last frame received is still the question about the picture, so no download was
        // asked for.
        EXPECT_EQ(sentCode(peer.received().last()), Command::PictureInfo);
        // Only a whole record reaches the block: its neighbours and flag.
        const bool whole = QByteArray(c.what) == "unavailable";
        EXPECT_STREQ(block().previousPage, whole ? "6" : "");
        EXPECT_STREQ(block().nextPage, whole ? "8" : "");
        // The flag stays 0 even where the reply carried a 1 in a record of the wrong length.
        EXPECT_EQ(block().available, 0);
        EXPECT_TRUE(cm.IsConnected(true)) << "the stream stays in step";
    }
}

TEST_F(CatalogPictureTest, TheFileIsNamedByKindAndTheRecordGoesBackAsReturned)
{
    // Advertisements are saved as plain JPEG files, the other three kinds as containers. The
    // caption is the one shown when the picture cannot be had.
    const struct
    {
        char kind;
        const char *file;
        const char *caption;
    } cases[] = {
        { 'A', "pictmp.jpg", "Advertisement Information Unavailable" },
        { 'C', "pictmp.tvp", "Catalog Page Unavailable" },
        { 'G', "pictmp.tvp", "General Information Unavailable" },
        { 'S', "pictmp.tvp", "Special Unavailable" },
    };
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // An advertisement belongs to no supplier in the request, so its number is 0. The year is
        // 0 for all four kinds.
        SetSessionPictureRequest(block(), c.kind, c.kind == 'A' ? 0 : 77, 0, {}, {}, "1", {}, {},
                                 'S');
        const PictureRecord request = [&] {
            PictureRecord r = pageRequest("1", c.kind, 'S');
            r.supplierId = c.kind == 'A' ? 0 : 77;
            r.catalogYear = 0;
            return r;
        }();
        // These bytes are used twice: as the answer to the first request and as the exact payload
        // expected in the second.
        const QByteArray reply = infoReply(request, true, "", "2");
        // Three kinds share the name "pictmp.tvp", so the letter in the content shows that the
        // file is from this pass and not from the one before.
        const QByteArray content = "picture of " + QByteArray(1, c.kind);
        peer.expectRequest(Command::PictureInfo, EncodePictureRecord(request))
            .sendReply(reply)
            .expectRequest(Command::PictureDownload, reply)
            .sendReply(FileReplyBytes(content));
        prompts.shown.clear();
        EXPECT_TRUE(FetchCatalogPicture(block()));
        expectPeerDone();
        EXPECT_STREQ(block().downloadFileName, c.file);
        EXPECT_STREQ(block().nextPage, "2");
        QFile file(tempFile(QString::fromLatin1(c.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), content);
        EXPECT_TRUE(boxes().isEmpty());

        // A download that fails leaves the earlier file whole and says what is missing.
        peer.expectAnyRequest().sendReply(reply).expectAnyRequest().sendReply({});
        EXPECT_FALSE(FetchCatalogPicture(block()));
        expectPeerDone();
        EXPECT_EQ(boxes(), QStringList { u"information|"_s + QString::fromLatin1(c.caption) });
        file.seek(0);
        EXPECT_EQ(file.readAll(), content);
    }
}

TEST_F(CatalogPictureTest, TheQualityQuestionIsSkippedWithTheDefaultWhenHidden)
{
    // The '?' stands for a quality not yet chosen. With the question hidden, the default replaces
    // it both in the request and in the block.
    catalogPage("3", "", "", '?');
    // Differs from the 'H' set in SetUp, so the 'S' seen below can only come from this setting.
    Settings.DefaultPicRes = 'S';
    servePage(pageRequest("3", 'C', 'S'), "2", "4", "x");
    connectToPeer();
    EXPECT_TRUE(RunPictureQualityDialog(block()));
    expectPeerDone();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(sentRecord(peer.received().at(0)).quality, 'S');
    EXPECT_EQ(block().quality, 'S');
    EXPECT_EQ(frmPicRes, nullptr);
}

TEST_F(CatalogPictureTest, ChoosingLowWithDontAskStoresTheDefault)
{
    // Has to be off before the dialog is built, since the dialog already shows the question, with
    // its load timer idle, right after construction.
    Settings.HidePicResMsg = false;
    catalogPage("3", "", "", '?');
    TfrmPicRes dialog(nullptr, block());
    EXPECT_FALSE(dialog.ResMsg->isHidden());
    EXPECT_FALSE(dialog.StartLoad->isActive());
    // The click below runs the whole load before it returns, so the replies have to be waiting by
    // then.
    servePage(pageRequest("3", 'C', 'S'), "2", "4", "x");
    connectToPeer();
    // The tick is read when a quality is chosen, so it has to be set before the click. It is what
    // turns the choice of Low into the stored default and hides the question from then on.
    dialog.DontAskBox->setChecked(true);
    dialog.StdBtnClick();
    expectPeerDone();
    EXPECT_TRUE(dialog.Loaded);
    EXPECT_TRUE(dialog.ResMsg->isHidden());
    EXPECT_TRUE(Settings.HidePicResMsg);
    EXPECT_EQ(Settings.DefaultPicRes, 'S');

    catalogPage("3", "", "", '?');
    // The dialog above has just turned this on, so it is turned off again for the question to be
    // asked.
    Settings.HidePicResMsg = false;
    TfrmPicRes cancelled(nullptr, block());
    cancelled.CancelBtnClick();
    EXPECT_FALSE(cancelled.Loaded);
    // Cancelling chooses nothing, so the block keeps its '?' and can be asked about again.
    EXPECT_EQ(block().quality, '?');
}

// The box that says a picture is missing comes once "Loading Picture..." is gone, whether the
// load started at once or after a choice in the dialog.
TEST_F(CatalogPictureTest, AMissingPictureIsToldOnceTheLoadingWindowIsGone)
{
    // Two ways to start the load times two ways to fail. All four must end in the same single box.
    const struct
    {
        const char *what;
        bool ask; // the dialog asks for the quality first; Low is chosen
        bool available; // else the record says unavailable; if available the download fails
    } cases[] = {
        { "unavailable, loaded at once", false, false },
        { "download fails, loaded at once", false, true },
        { "unavailable, Low chosen", true, false },
        { "download fails, Low chosen", true, true },
    };
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Settings.HidePicResMsg = !c.ask;
        // With '?' the quality comes from the click on Low, otherwise it is in the block from the
        // start. Either way the request is for 'S'.
        catalogPage("7", "", "", c.ask ? '?' : 'S');
        const QByteArray reply = infoReply(pageRequest("7", 'C', 'S'), c.available, "", "");
        if (c.available)
            peer.expectAnyRequest().sendReply(reply).expectAnyRequest().sendReply({});
        else
            peer.expectAnyRequest().sendReply(reply);
        QList<bool> loadingShown;
        // Looks at the window at the moment the box comes up. A check after the call would find
        // the window gone whatever the order had been.
        prompts.whenShown = [&](const FakePrompts::Shown &) {
            loadingShown << (frmPicRes && frmPicRes->isVisible());
        };
        prompts.shown.clear();
        // RunPictureQualityDialog returns only when the load is over, so the click has to come
        // from a timer running in its event loop. In the cases that load at once the button is not
        // visible and the timer does nothing.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [] {
            if (frmPicRes && frmPicRes->isVisible() && frmPicRes->StdBtn->isVisible())
                frmPicRes->StdBtn->click();
        });
        user.start(10);
        EXPECT_FALSE(RunPictureQualityDialog(block()));
        user.stop();
        expectPeerDone();
        // The hook holds a reference to this pass's list, so it is dropped before the list goes.
        prompts.whenShown = {};
        EXPECT_EQ(boxes(), QStringList { u"information|Catalog Page Unavailable"_s });
        // A single false: one box was shown, and the loading window was not visible then.
        EXPECT_EQ(loadingShown, QList<bool> { false });
        EXPECT_EQ(frmPicRes, nullptr);
    }
}

// ---- the viewer ---------------------------------------------------------------------------

TEST_F(CatalogPictureTest, TheOpenerShowsThePageWithItsNeighbours)
{
    // First page, last page and one in between. Only whether a neighbour is empty matters to the
    // buttons, so the names need not fit page 5.
    const struct
    {
        const char *previous;
        const char *next;
    } cases[] = { { "", "2" }, { "4", "" }, { "4", "6" } };
    connectToPeer();
    QWidget back;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.previous) + "/" + c.next);
        catalogPage("5", "", "", 'S');
        // A catalog page arrives as a container around the JPEG, while an advertisement arrives as
        // the bare JPEG.
        servePage(pageRequest("5", 'C', 'S'), c.previous, c.next, Tvp::pack(JpegBytes(40, 60)));
        ASSERT_TRUE(OpenCatalogPicture(1, &back, u"Acme Pens"_s, true));
        expectPeerDone();
        TfrmPic *pic = viewer();
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(strip.active, pic);
        EXPECT_EQ(pic->PrevBtn->isEnabled(), *c.previous != '\0');
        EXPECT_EQ(pic->NextBtn->isEnabled(), *c.next != '\0');
        EXPECT_EQ(pic->windowTitle(), u"Acme Pens (TAVO #1234) - Catalog Page 5"_s);
        // The supplier number, a "p" and the page name.
        EXPECT_EQ(pic->DefaultFileName(), u"1234p5"_s);
        EXPECT_EQ(pic->ResMsg->text(), u"Low"_s);
        EXPECT_EQ(pic->YearMsg->text(), u"2024"_s);
        EXPECT_EQ(pic->CatExpiresLbl->text(), u"12/31/24"_s);
        EXPECT_EQ(pic->Pic->picture().size(), QSize(40, 60));
        EXPECT_FALSE(pic->GotoPanel->isHidden());
        // The link belongs to advertisements, where it is shown and the panel for going to a page
        // is hidden instead.
        EXPECT_TRUE(pic->WebLink->isHidden());
    }
}

// The page's texts come from the server: what looks like HTML shows as written, also without
// the programs' label guard.
TEST_F(CatalogPictureTest, ThePagesTextsShowAsWritten)
{
    connectToPeer();
    QWidget back;
    // The markup sits in the year and expiry texts, which the viewer shows as they are in the
    // block.
    SetSessionPictureRequest(block(), 'C', 1234, 2024, "<b>24</b>", "<i>x</i>", "5", "", "", 'S');
    servePage(pageRequest("5", 'C', 'S'), "", "", Tvp::pack(JpegBytes(40, 60)));
    ASSERT_TRUE(OpenCatalogPicture(1, &back, u"Acme Pens"_s, true));
    expectPeerDone();
    const TfrmPic *pic = viewer();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->YearMsg->text(), u"<b>24</b>"_s);
    EXPECT_EQ(pic->CatExpiresLbl->text(), u"<i>x</i>"_s);
    // text() returns the string as it was set in any format, so the checks above would also pass
    // for a label that renders the tags. Only the plain text format keeps Qt from detecting and
    // drawing them as HTML.
    for (const QLabel *label : { pic->PageMsg, pic->YearMsg, pic->CatExpiresLbl })
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST_F(CatalogPictureTest, AContainerThatDoesNotOpenFreesTheViewer)
{
    connectToPeer();
    catalogPage("5", "", "", 'H');
    // The exchange itself succeeds, so the failure comes only when the file is opened. It has a
    // caption of its own, unlike a container that opens but holds no picture, which gives "Image
    // Error".
    servePage(pageRequest("5"), "", "", "not a container");
    EXPECT_FALSE(OpenCatalogPicture(1, nullptr, u"Acme"_s, true));
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"warning|TVP Image Error"_s });
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_EQ(strip.active, nullptr);
}

// A catalog page saved to the Project Center opens in a tab of its own from its description,
// its picture fetched already as "pictmp.jpg": nothing is asked of the server. Without the
// picture the tab goes again.
TEST_F(CatalogPictureTest, ATabOpenedWithAPageDescriptionShowsThePictureFetchedForIt)
{
    // Lets OpenSessionTab build a viewer for this type of session. It is undone at the end of the
    // test, so that later tests start without it.
    RegisterCatalogViewer();
    // Empties the session that SetUp marked as in use, so that the new tab can take number 1,
    // where viewer() and block() look.
    Sessions[1] = SessionRec {};
    // Fields parted by tabs: the supplier's name, kind, number, year, page, quality and expiry
    // date.
    const QByteArray description("Acme Pens\tC\t1234\t2024\t5\tH\t12/31/24");
    {
        // The braces close the file before the tab opens, so the whole picture is on disk when the
        // viewer reads it.
        QFile jpeg(tempFile(u"pictmp.jpg"_s));
        ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
        jpeg.write(JpegBytes(40, 60));
    }
    ASSERT_TRUE(OpenSessionTab(stCatalogPage, description));
    TfrmPic *pic = viewer();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(strip.active, pic);
    EXPECT_EQ(strip.tabs.last().caption, u"TAVO #1234 pg 5"_s);
    EXPECT_EQ(pic->windowTitle(), u"Acme Pens (TAVO #1234) - Catalog Page 5"_s);
    EXPECT_EQ(pic->Pic->picture().size(), QSize(40, 60));
    EXPECT_TRUE(pic->GotoPanel->isHidden());
    // The block names the JPEG although the kind is 'C', for which a download would use
    // "pictmp.tvp".
    EXPECT_EQ(PictureBlockText(block().downloadFileName), QByteArray("pictmp.jpg"));
    EXPECT_TRUE(boxes().isEmpty());

    UnregisterCatalogViewer();
}

TEST_F(CatalogPictureTest, ATabOpenedWithAPageDescriptionButNoPictureGoesAgain)
{
    RegisterCatalogViewer();
    Sessions[1] = SessionRec {};
    OpenSessionTab(stCatalogPage, "Acme Pens\tC\t1234\t2024\t5\tH\t12/31/24");
    // Work that the failed opening has queued is done here, before the checks that the viewer has
    // gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_EQ(strip.tabs.size(), 1);
    EXPECT_EQ(boxes(), QStringList { u"warning|Image Error"_s });
    UnregisterCatalogViewer();
}

// A page change that ends without a shown picture puts the block back as it was for the page
// on the screen, so Next asks for the page after that one again.
TEST_F(CatalogPictureTest, AFailedPageChangeRestoresTheBlock)
{
    // Unavailable ends after the first reply. The others get as far as the download: an empty
    // reply, a container without a picture, and a JPEG whose header claims far more than it holds.
    enum Failure { Unavailable, DownloadFails, Unreadable, HugeClaim };
    const struct
    {
        Failure failure;
        QStringList boxes;
    } cases[] = {
        { Unavailable, { u"information|Catalog Page Unavailable"_s } },
        { DownloadFails, { u"information|Catalog Page Unavailable"_s } },
        { Unreadable, { u"warning|Image Error"_s } },
        // A page claiming 5,700 pixels square from 170 bytes is refused, not decoded.
        { HugeClaim, { u"warning|Image Error"_s } },
    };
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.failure));
        catalogPage("3", "", "", 'H');
        servePage(pageRequest("3"), "2", "4", Tvp::pack(JpegBytes(30, 30)));
        ASSERT_TRUE(OpenCatalogPicture(1, nullptr, u"Acme"_s, true));
        expectPeerDone();
        TfrmPic *pic = viewer();
        // A copy of the whole block, compared byte by byte further down, so a single field left
        // from the failed page makes the test fail.
        const SessionPictureRequest before = block();

        // The request for page 4 still carries the neighbours of page 3, which are 2 and 4, and
        // its flag. The server's answer replaces them.
        PictureRecord next = pageRequest("4");
        next.available = 1;
        next.previousPage = "2";
        next.nextPage = "4";
        // Where the record is available, the reply brings the neighbours 3 and 5 into the block,
        // and these have to give way to 2 and 4 again when the picture fails.
        if (c.failure == Unavailable)
            peer.expectAnyRequest().sendReply(infoReply(next, false, "", ""));
        else
            peer.expectAnyRequest()
                .sendReply(infoReply(next, true, "3", "5"))
                .expectAnyRequest()
                .sendReply(c.failure == DownloadFails ? QByteArray()
                               : c.failure == HugeClaim
                               ? FileReplyBytes(Tvp::pack(HugeClaimJpegBytes(5700, 5700)))
                               : FileReplyBytes(Tvp::pack("no picture")));
        prompts.shown.clear();
        pic->NextBtnClick();
        expectPeerDone();
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(std::memcmp(&block(), &before, sizeof before), 0);
        EXPECT_STREQ(block().pageName, "3");
        EXPECT_STREQ(block().nextPage, "4");
        EXPECT_EQ(block().available, 1);
        EXPECT_TRUE(pic->PrevBtn->isEnabled());
        EXPECT_TRUE(pic->NextBtn->isEnabled());
        // The picture of page 3 is still on the screen, matching the restored block.
        EXPECT_FALSE(pic->Pic->isHidden());

        // Next again asks for page 4 beside page 3, not for what followed the failed page.
        peer.expectAnyRequest().sendReply(infoReply(next, false, "", ""));
        pic->NextBtnClick();
        expectPeerDone();
        const PictureRecord asked = sentRecord(peer.received().last());
        EXPECT_EQ(asked.pageName, "4");
        EXPECT_EQ(asked.previousPage, "2");
        EXPECT_EQ(asked.nextPage, "4");
    }
}

TEST_F(CatalogPictureTest, AnAdvertisementPagesLocallyAndANarrowPictureIsLow)
{
    // The limit is 1000 pixels: a picture of 999 counts as Low although High was asked for, and
    // the block's letter changes with it.
    const struct
    {
        int width;
        const char *quality;
        char letter;
    } cases[] = { { 999, "Low", 'S' }, { 1000, "High", 'H' } };
    // The details hold the picture names of both pages, which is how the viewer can page without
    // asking for neighbours first.
    const QByteArray adInfo = "9\tAD77P1\tAD77P2\thttps://ads.example.com/\t";
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        SetSessionPictureRequest(block(), 'A', 0, 0, {}, {}, "1", {}, "2", 'H');
        // SetSessionPictureRequest is given no picture name, so it is written into the block
        // afterwards.
        std::strcpy(block().adPictureName, "AD77P1");
        // The viewer is made by the test and put into the session beforehand, because it needs the
        // details before the picture is opened.
        auto *pic = new TfrmPic(1);
        Sessions[1].PicForm = pic;
        pic->SetAdInfo(*DecodeAdDetailsReply(adInfo));
        PictureRecord first = pageRequest("1", 'A', 'H');
        first.supplierId = 0;
        first.catalogYear = 0;
        first.adPictureName = "AD77P1";
        first.nextPage = "2";
        // The bytes are not packed, since an advertisement is a bare JPEG.
        servePage(first, "", "2", JpegBytes(c.width, 20));
        ASSERT_TRUE(OpenCatalogPicture(1, nullptr, QString(), false));
        expectPeerDone();
        EXPECT_EQ(pic->ResMsg->text(), QString::fromLatin1(c.quality));
        EXPECT_EQ(block().quality, c.letter);
        EXPECT_EQ(pic->windowTitle(), u"Advertisement"_s);
        EXPECT_EQ(pic->DefaultFileName(), u"page"_s);
        EXPECT_EQ(pic->YearMsg->text(), u"N/A"_s);
        EXPECT_FALSE(pic->WebLink->isHidden());
        EXPECT_TRUE(pic->GotoPanel->isHidden());
        EXPECT_FALSE(pic->PrevBtn->isEnabled());
        EXPECT_TRUE(pic->NextBtn->isEnabled());

        // The second page: its picture name and neighbours come from the details, and the
        // quality of a narrow first page stays.
        PictureRecord second = first;
        // The record the viewer should send by itself: page 2 with its own picture name, page 1
        // before it and nothing after. The flag is still set from the first page.
        second.pageName = "2";
        second.adPictureName = "AD77P2";
        second.quality = c.letter;
        second.available = 1;
        second.previousPage = "1";
        second.nextPage = "";
        servePage(second, "1", "", JpegBytes(c.width, 20));
        pic->NextBtnClick();
        expectPeerDone();
        const QList<QByteArray> sent = peer.received();
        // Each page takes two requests, so the last but one is the question about the picture and
        // the last is its download. The whole record is compared.
        EXPECT_EQ(sentRecord(sent.at(sent.size() - 2)), second);
        EXPECT_TRUE(pic->PrevBtn->isEnabled());
        EXPECT_FALSE(pic->NextBtn->isEnabled());
        // Frees the viewer so that the next pass can put a new one into the session.
        delete pic;
    }
}

TEST_F(CatalogPictureTest, TheZoomBoxRefusesWhatIsNoMeasurement)
{
    TfrmPic pic(1);
    // The zoom is set on the picture itself, so the display has to be updated before the box can
    // show the 150% that a refusal restores.
    pic.Pic->setZoom(150);
    pic.UpdateZoomDisplay();
    // A number followed by letters is refused as a whole: "12ab%" is not read as 12.
    for (const QString &typed : { u"abc"_s, u"%"_s, u"12ab%"_s }) {
        SCOPED_TRACE(typed.toStdString());
        prompts.shown.clear();
        pic.ZoomEdit->setCurrentText(typed);
        pic.ZoomEditClick();
        EXPECT_EQ(boxes(), QStringList { u"warning|Invalid measurement"_s });
        EXPECT_EQ(pic.ZoomEdit->currentText(), u"150%"_s);
        EXPECT_EQ(pic.Pic->zoom(), 150);
    }
    prompts.shown.clear();
    // An empty box is no mistake: it brings no message.
    pic.ZoomEdit->setCurrentText(QString());
    pic.ZoomEditClick();
    EXPECT_TRUE(prompts.shown.isEmpty());

    // The buttons stop at the limits.
    pic.Pic->setZoom(195);
    pic.ZoomInBtnClick();
    EXPECT_EQ(pic.Pic->zoom(), 200);
    EXPECT_FALSE(pic.ZoomInBtn->isEnabled());
    EXPECT_EQ(pic.ZoomBar->value(), 200);
    pic.Pic->setZoom(15);
    pic.ZoomOutBtnClick();
    EXPECT_EQ(pic.Pic->zoom(), 10);
    EXPECT_FALSE(pic.ZoomOutBtn->isEnabled());
    EXPECT_EQ(pic.Mag->text(), u"10%"_s);
}

TEST_F(CatalogPictureTest, ThePageReportNamesALowResolutionAndNeedsALargeEnoughPage)
{
    TdmPrint print;
    dmPrint = &print;
    // A page 7.4 inches wide or 9.9 high is refused, while 8.5 by 11 will do. The note about low
    // resolution is for catalog pages only, so the advertisement with 'S' prints without it.
    const struct
    {
        char kind;
        char quality;
        double width, height;
        bool aborted;
        const char *title;
        bool lowRes;
    } cases[] = {
        { 'C', 'S', 8.5, 11, false, "Acme (TAVO #1234) - Catalog Page 5", true },
        { 'C', 'H', 8.5, 11, false, "Acme (TAVO #1234) - Catalog Page 5", false },
        { 'A', 'S', 8.5, 11, false, "Advertisement", false },
        { 'C', 'S', 7.4, 11, true, nullptr, false },
        { 'C', 'S', 8.5, 9.9, true, nullptr, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + c.quality + " " + std::to_string(c.width) + "x"
                     + std::to_string(c.height));
        SetSessionPictureRequest(block(), c.kind, c.kind == 'A' ? 0 : 1234, 0, {}, {}, "5", {},
                                 {}, c.quality);
        TfrmPic pic(1);
        // Shrinking 20 inches to 8.8 is a factor of 0.44, so the 10 inches of width become 4.4.
        // Centred on 8.5 inches that leaves 2.05 on the left and puts the right edge at 6.45.
        pic.Pic->setPicture(QImage(750, 1500, QImage::Format_RGB32));
        pic.setWindowTitle(c.kind == 'A' ? u"Advertisement"_s
                                         : u"Acme (TAVO #1234) - Catalog Page 5"_s);
        prompts.shown.clear();
        report::RecordingDevice device;
        report::ReportCanvas canvas(device);
        canvas.BeginDoc(c.width, c.height);
        pic.PageReportPrint(canvas);
        EXPECT_EQ(canvas.Aborted(), c.aborted);
        EXPECT_EQ(canvas.Title(), u"TAVO Zidede Picture"_s);
        // Read before the document is ended, so the branch below depends on what the printing
        // itself left behind.
        const bool aborted = canvas.Aborted();
        canvas.EndDoc();
        const QString dump = report::DumpDocument(device.document());
        if (aborted) {
            EXPECT_EQ(boxes(), QStringList { u"information|Invalid Page Size"_s });
            // A refused page has no title in the table and no image to look for.
            continue;
        }
        EXPECT_TRUE(dump.contains(QString::fromLatin1(c.title))) << dump.toStdString();
        EXPECT_EQ(dump.contains(u"(Low Res)"_s), c.lowRes);
        // 10 by 20 inches at 75 pixels an inch, shrunk to 8.8 inches high and centred.
        EXPECT_TRUE(dump.contains(u"image 2.05 1.10 6.45 9.90 750x1500"_s)) << dump.toStdString();
    }
}
} // namespace
