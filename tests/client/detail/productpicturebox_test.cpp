// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productpicturebox.h"

#include "client/catalog/productpictures.h"
#include "client/search/matchlist/frmbigqpic.h"
#include "client/services/picturefiles.h"
#include "client/session/sessionpicturerequest.h"
#include "client/session/sessions.h"
#include "client/viewer/frmpicres.h"
#include "client/widgets/picturebox.h"
#include "common/protocol/commands.h"
#include "common/protocol/picturerequest.h"
#include "common/protocol/productrecordfields.h"
#include "tests/client/detail/productsession.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/picturebytes.h"
#include "tests/client/support/productrecordtext.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A picture that looks different after each quarter turn, as the server sends it.
QByteArray unevenJpeg()
{
    QImage image(60, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 8, 128));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

class PictureBoxTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        OpenProductSearchSession();
        box = std::make_unique<ProductPictureBox>(1);
    }
    void TearDown() override
    {
        box.reset();
        delete frmBigQPic;
        frmBigQPic = nullptr;
        LoggedInPeerTest::TearDown();
    }

    void expectThumbnail(qint32 supplier, qint32 product, const QByteArray &reply)
    {
        peer.expectRequest(Command::ProductPicture,
                           EncodeProductPictureRequest({ supplier, product, 'L', 300 }))
            .sendReply(reply);
    }
    // Whether the message line is shown, and what it says (empty when hidden).
    QString message() const
    {
        return box->QPicHideMsg->isVisibleTo(box.get()) ? box->QPicHideMsg->text() : QString();
    }

    std::unique_ptr<ProductPictureBox> box;
};

// The picture, the message line and the tool bar always agree with the result; a product that
// is not pictured costs no request, and no outcome leaves the picture of the product before.
TEST_F(PictureBoxTest, FetchOutcomes)
{
    struct Case
    {
        const char *name;
        bool notPictured;
        bool asks;
        QByteArray reply;
        bool shown;
        QString message;
    };
    const Case cases[] = {
        { "picture", false, true, JpegBytes(150, 300), true, QString() },
        { "not pictured", true, false, {}, false, u"Not Pictured"_s },
        { "empty reply", false, true, {}, false, u"No picture available"_s },
        { "not a picture", false, true, "<html>", false, u"No picture available"_s },
    };
    // Every case starts from a product whose picture is on screen.
    for (const Case &c : cases) {
        expectThumbnail(5, 6, JpegBytes(20, 20, Qt::red));
        if (c.asks)
            expectThumbnail(12, 34, c.reply);
    }
    connectToPeer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(box->FetchThumbnail(5, 6, false));

        EXPECT_EQ(box->FetchThumbnail(12, 34, c.notPictured), c.shown);
        EXPECT_EQ(box->IsPictureShown(), c.shown);
        EXPECT_EQ(box->QPic->isVisibleTo(box.get()), c.shown);
        EXPECT_EQ(box->QPicTools->isEnabled(), c.shown);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(box->Thumbnail().isNull(), !c.shown);
        if (c.shown) {
            EXPECT_EQ(box->Thumbnail().size(), QSize(150, 300));
            EXPECT_EQ(box->QPic->size(), QSize(150, 300));
        }
    }
    expectPeerDone();
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// The request lets events run; a box that goes meanwhile is never written to.
// Every tool shows within the thumbnail's width: none hides behind an overflow arrow.
TEST_F(PictureBoxTest, EveryToolShowsWithinTheThumbnailsWidth)
{
    QWidget window;
    box->setParent(&window);
    box->setGeometry(0, 0, ProductPictureBox::ThumbnailSize, 400);
    window.resize(ProductPictureBox::ThumbnailSize, 400);
    window.show();
    QCoreApplication::processEvents();
    for (QToolButton *tool :
         { box->QPicZoom, box->CopyPicBtn, box->ExportBtn, box->KMDBtn, box->RotateBtn }) {
        EXPECT_TRUE(tool->isVisible()) << qPrintable(tool->text());
        const QRect at(tool->mapTo(box.get(), QPoint(0, 0)), tool->size());
        EXPECT_TRUE(box->rect().contains(at)) << qPrintable(tool->text());
    }
    box->setParent(nullptr);
}

TEST_F(PictureBoxTest, ABoxClosedDuringTheFetchIsLeftAlone)
{
    peer.expectRequest(Command::ProductPicture, EncodeProductPictureRequest({ 12, 34, 'L', 300 }))
        .wait(200)
        .sendReply(JpegBytes(30, 30));
    connectToPeer();
    QPointer<ProductPictureBox> watched = box.get();
    QTimer::singleShot(0, [this] { box.reset(); });

    EXPECT_FALSE(watched->FetchThumbnail(12, 34, false));
    EXPECT_TRUE(watched.isNull());
    expectPeerDone();
}

TEST_F(PictureBoxTest, FourQuarterTurnsGiveTheStart)
{
    expectThumbnail(12, 34, unevenJpeg());
    connectToPeer();
    ASSERT_TRUE(box->FetchThumbnail(12, 34, false));
    const QImage start = box->Thumbnail();

    box->RotateBtnClick();
    EXPECT_EQ(box->Thumbnail().size(), QSize(30, 60));
    EXPECT_EQ(box->QPic->size(), QSize(150, 300));
    EXPECT_NE(box->Thumbnail().pixel(0, 0), start.pixel(0, 0));
    box->RotateBtnClick();
    box->RotateBtnClick();
    EXPECT_NE(box->Thumbnail(), start);
    box->RotateBtnClick();
    EXPECT_EQ(box->Thumbnail(), start);
    EXPECT_EQ(box->QPic->size(), QSize(300, 150));
    expectPeerDone();
}

// Any variant allows the zoom; only the one with the sample imprint, the larger picture link.
// A product without variants may still show its thumbnail, but neither zooms.
TEST_F(PictureBoxTest, VariantsEnableZoomAndLargerPicture)
{
    struct Case
    {
        QByteArray variants;
        bool zoom;
        bool larger;
    };
    const Case cases[]
        = { { "", false, false }, { "B", true, false }, { "L", true, true }, { "LB", true, true } };
    for (int i = 0; i < int(std::size(cases)); ++i)
        expectThumbnail(12, 34, JpegBytes(30, 30));
    connectToPeer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variants.constData());
        const QByteArray record = ProductRecordText({ { ProductField::PictureVariants, c.variants },
                                                      { ProductField::SupplierNumber, "12" },
                                                      { ProductField::Id, "34" } });
        EXPECT_EQ(ProductZoomAvailable(record), c.zoom);
        EXPECT_EQ(ProductLargerPictureAvailable(record), c.larger);

        Sessions[1].ProductText = record;
        EXPECT_TRUE(box->FetchProductThumbnail());
        EXPECT_EQ(box->QPicZoom->isEnabled(), c.zoom);
        EXPECT_EQ(box->QPic->isEnabled(), c.zoom);
        EXPECT_TRUE(box->CopyPicBtn->isEnabled());
    }
    expectPeerDone();

    // The double click does nothing either.
    box->SetZoomEnabled(false);
    QTest::mouseDClick(box->QPic, Qt::LeftButton);
    EXPECT_EQ(frmBigQPic, nullptr);
}

// Not pictured: no request, whatever the variants say.
TEST_F(PictureBoxTest, NotPicturedNeverAsks)
{
    Sessions[1].ProductText = ProductRecordText(
        { { ProductField::PictureVariants, "LB" }, { ProductField::NotPictured, "1" } });
    EXPECT_FALSE(box->FetchProductThumbnail());
    EXPECT_EQ(message(), u"Not Pictured"_s);
    EXPECT_TRUE(peer.received().isEmpty());
}

// The TPC comes from the server: the save dialog is offered a plain name in the chosen folder,
// never a path.
TEST_F(PictureBoxTest, SavePictureProposesASafeName)
{
    struct Case
    {
        QByteArray tpc;
        QString proposed;
    };
    const Case cases[] = {
        { "ABC-123", u"ABC-123"_s },
        { "../../home/user/.bashrc", u"....homeuser.bashrc"_s },
        { "C:\\Windows\\win.ini", u"CWindowswin.ini"_s },
        { "..", u"picture.jpg"_s },
        { "A\x01"
          "B*?|<>",
          u"A_B"_s },
        { "", QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tpc.constData());
        EXPECT_EQ(ProductPictureFileName(ProductRecordText({ { ProductField::Tpc, c.tpc } })),
                  c.proposed);
    }

    // The button goes through the same name.
    prompts.shown.clear();
    Sessions[1].ProductText = ProductRecordText({ { ProductField::Tpc, "../x/y" },
                                                  { ProductField::SupplierNumber, "12" },
                                                  { ProductField::Id, "34" } });
    expectThumbnail(12, 34, JpegBytes(30, 30));
    connectToPeer();
    ASSERT_TRUE(box->FetchProductThumbnail());
    box->ExportBtnClick();
    ASSERT_EQ(boxes(), QStringList { u"save|Save Picture"_s });
    EXPECT_EQ(prompts.shown.at(0).text, u"..xy"_s);
    expectPeerDone();
}

TEST_F(PictureBoxTest, CopyPutsTheShownThumbnailOnTheClipboard)
{
    expectThumbnail(12, 34, unevenJpeg());
    connectToPeer();
    ASSERT_TRUE(box->FetchThumbnail(12, 34, false));
    box->RotateBtnClick();
    int stops = 0;
    QObject::connect(box.get(), &ProductPictureBox::slideShowStop, [&stops] { ++stops; });

    box->CopyPicClick();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(30, 60));
    EXPECT_EQ(boxes(), QStringList { u"hideable|Picture Clipped"_s });
    EXPECT_EQ(stops, 1);

    Settings.HideClipMsg = true;
    box->CopyPicClick();
    EXPECT_EQ(prompts.shown.size(), 1);
    expectPeerDone();
}

// While the large picture window is open and visible it follows the product, and the zoom only
// brings it forward.
TEST_F(PictureBoxTest, TheOpenLargePictureFollowsTheProduct)
{
    const auto request = [](qint32 supplier, qint32 product) {
        return EncodeProductPictureRequest({ supplier, product, 'L', TfrmBigQPic::PictureSize });
    };
    peer.expectRequest(Command::ProductPicture, request(12, 34)).sendReply(JpegBytes(40, 40));
    peer.expectRequest(Command::ProductPicture, request(12, 35)).sendReply(JpegBytes(40, 40));
    connectToPeer();
    Sessions[1].ProductText = ProductRecordText({ { ProductField::SupplierNumber, "12" },
                                                  { ProductField::Id, "34" },
                                                  { ProductField::PictureVariants, "LB" } });
    box->SetZoomEnabled(true);
    box->QPicZoomClick();
    ASSERT_TRUE(frmBigQPic);
    QPointer<TfrmBigQPic> window = frmBigQPic;
    EXPECT_TRUE(window->isVisible());

    Sessions[1].ProductText = ProductRecordText({ { ProductField::SupplierNumber, "12" },
                                                  { ProductField::Id, "35" },
                                                  { ProductField::PictureVariants, "LB" } });
    FollowProductInLargePicture(1);
    // Visible: brought forward, nothing asked.
    OpenLargeProductPicture(1, 'L');
    EXPECT_EQ(frmBigQPic, window.data());
    expectPeerDone();

    // Hidden, it neither follows nor stays: zoom makes a new one.
    window->hide();
    FollowProductInLargePicture(1);
    peer.expectRequest(Command::ProductPicture, request(12, 35)).sendReply(JpegBytes(40, 40));
    OpenLargeProductPicture(1, '?');
    expectPeerDone();
    EXPECT_NE(frmBigQPic, nullptr);
    EXPECT_NE(frmBigQPic, window.data());
}

// The design studio goes through the large picture window: one made for the purpose goes again,
// an open one stays. The thumbnail's own handler leaves the slide show running.
TEST_F(PictureBoxTest, DesignStudioClosesOnlyTheWindowItMade)
{
    const QByteArray request
        = EncodeProductPictureRequest({ 12, 34, 'L', TfrmBigQPic::PictureSize });
    peer.expectRequest(Command::ProductPicture, request).sendReply({});
    peer.expectRequest(Command::ProductPicture, request).sendReply({});
    connectToPeer();
    Sessions[1].ProductText = ProductRecordText({ { ProductField::SupplierNumber, "12" },
                                                  { ProductField::Id, "34" },
                                                  { ProductField::PictureVariants, "L" } });
    int stops = 0;
    QObject::connect(box.get(), &ProductPictureBox::slideShowStop, [&stops] { ++stops; });

    box->KMDBtnClick();
    EXPECT_EQ(frmBigQPic, nullptr);
    EXPECT_EQ(stops, 0);

    box->QPicZoomClick();
    QPointer<TfrmBigQPic> open = frmBigQPic;
    ASSERT_FALSE(open.isNull());
    OpenProductInDesignStudio(1);
    EXPECT_EQ(frmBigQPic, open.data());
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(stops, 1);
    expectPeerDone();
}

// The catalog page is asked for by the product's supplier, catalog and page, its quality left to
// the user; cancelled in the quality dialog, nothing opens.
TEST_F(PictureBoxTest, CatalogPageAsksForTheProductsPage)
{
    Settings.HidePicResMsg = false;
    Sessions[1].ProductText = ProductRecordText({ { ProductField::SupplierNumber, "1234" },
                                                  { ProductField::CatalogYear, "2024" },
                                                  { ProductField::CatalogYearText, "2024-25" },
                                                  { ProductField::CatalogExpiry, "12/31/25" },
                                                  { ProductField::CatalogPage, "17" } });
    QWidget detailWindow;
    bool asked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (frmPicRes) {
            asked = true;
            frmPicRes->CancelBtnClick();
        }
    });
    poll.start(10);

    EXPECT_FALSE(OpenProductCatalogPage(1, &detailWindow));
    EXPECT_TRUE(asked);
    const SessionPictureRequest &block = Sessions[1].Picture;
    EXPECT_EQ(block.kind, 'C');
    EXPECT_EQ(block.supplierId, 1234);
    EXPECT_EQ(block.catalogYear, 2024);
    EXPECT_STREQ(block.yearText, "2024-25");
    EXPECT_STREQ(block.expiryText, "12/31/25");
    EXPECT_STREQ(block.pageName, "17");
    EXPECT_EQ(block.quality, '?');
    EXPECT_EQ(Sessions[1].PicForm, nullptr);

    // No page, no dialog.
    asked = false;
    Sessions[1].ProductText = ProductRecordText({ { ProductField::SupplierNumber, "1234" } });
    EXPECT_FALSE(OpenProductCatalogPage(1, &detailWindow));
    EXPECT_FALSE(asked);
}

} // namespace
