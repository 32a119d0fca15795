// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The catalog page viewer as a user drives it, against the stand-in's sample catalogs: a
// catalog opened at a page, paged back and forth, the front cover, a page the catalog lacks
// (the viewer stays on the page it shows), a jump through the catalog index.
#include "clientserverfixture.h"

#include "client/base/folders.h"
#include "client/net/productcalls.h"
#include "client/print/dmprint.h"
#include "client/search/offers/offersheetreport.h"
#include "client/session/sessionpicturerequest.h"
#include "client/session/sessions.h"
#include "client/viewer/catalogpictures.h"
#include "client/viewer/catalogviewerhooks.h"
#include "client/viewer/frmcatindex.h"
#include "client/viewer/frmpic.h"
#include "client/widgets/pictureview.h"
#include "common/protocol/commands.h"
#include "common/protocol/specialscodec.h"
#include "common/protocol/tabrecord.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/client/support/faketabstrip.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSlot = 1;
constexpr int kAcme = 50001;

class CatalogViewerE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_temp.isValid());
        SessionTempDir = m_temp.path();
        Settings.HidePicResMsg = true;
        Settings.DefaultPicRes = 'S';
        CurSession = kSlot;
        Sessions[kSlot] = SessionRec {};
        Sessions[kSlot].InUse = true;
        Sessions[kSlot].SessionType = stCatalogPage;
        SetSessionTabStrip(&strip);
    }
    void TearDown() override
    {
        delete Sessions[kSlot].PicForm.data();
        Sessions[kSlot] = SessionRec {};
        SetSessionTabStrip(nullptr);
        catalogViewerHooks() = CatalogViewerHooks {};
        LoggedInFixture::TearDown();
    }

    SessionPictureRequest &block() { return Sessions[kSlot].Picture; }
    TfrmPic *viewer() { return qobject_cast<TfrmPic *>(Sessions[kSlot].PicForm.data()); }
    // What the viewer shows: its page, the neighbours the page buttons follow, and a picture.
    void expectShown(const char *page, bool previous, bool next)
    {
        SCOPED_TRACE(page);
        TfrmPic *pic = viewer();
        ASSERT_NE(pic, nullptr);
        EXPECT_STREQ(block().pageName, page);
        EXPECT_EQ(pic->PageMsg->text(), QString::fromLatin1(page));
        EXPECT_EQ(pic->PrevBtn->isEnabled(), previous);
        EXPECT_EQ(pic->NextBtn->isEnabled(), next);
        EXPECT_TRUE(pic->Pic->hasPicture());
    }

    FakeTabStrip strip;

private:
    QTemporaryDir m_temp;
};

TEST_F(CatalogViewerE2e, PagingCoverMissingPageAndIndex)
{
    SetSessionPictureRequest(block(), 'C', kAcme, 0, "", "", "3", "", "", '?');
    ASSERT_TRUE(OpenCatalogPicture(kSlot, nullptr, u"ACME"_s, true));
    expectShown("3", true, true);
    EXPECT_EQ(viewer()->Pic->picture().width(), 850); // the low quality the settings chose

    viewer()->NextBtnClick();
    expectShown("4", true, true);
    viewer()->PrevBtnClick();
    viewer()->PrevBtnClick();
    expectShown("2", true, true);

    viewer()->CoverLinkClick();
    expectShown("F01", false, true);
    viewer()->NextBtnClick();
    expectShown("1", true, true);

    // A page the catalog lacks: the box of its kind, and the viewer stays on page 1 with
    // page 1's neighbours.
    prompts.shown.clear();
    viewer()->GotoPg->setText(u"99"_s);
    viewer()->GoPgBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"information|Catalog Page Unavailable"_s });
    expectShown("1", true, true);
    viewer()->NextBtnClick();
    expectShown("2", true, true);

    // The index, as the user picks the line of page 12 in it.
    catalogViewerHooks().chooseIndexPage = [](const QByteArray &current, const QString &name,
                                              int supplierId) {
        QByteArray page = current;
        TfrmCatIndex index(nullptr, page, name, supplierId);
        index.FormShow();
        const QList<QListWidgetItem *> lines
            = index.IndexList->findItems(u"Page 12 "_s, Qt::MatchStartsWith);
        if (lines.isEmpty())
            return QByteArray();
        index.IndexList->setCurrentItem(lines.first());
        index.IndexListDblClick();
        return page;
    };
    viewer()->IndexLinkClick();
    expectShown("12", true, true);
}

// A supplier's newest special as the stand-in serves it, printed on the special offer sheet:
// the sheet names the special and its supplier as the records give them.
TEST_F(CatalogViewerE2e, ASpecialsSheetPrints)
{
    const ServerCall<std::optional<QList<qint32>>> specials
        = calls::specialList(tcm, { kAcme, 0, 0 });
    ASSERT_TRUE(specials.answered() && specials.value && !specials.value->isEmpty());
    const ServerCall<SpecialRecord> special = calls::specialRecord(tcm, specials.value->first());
    ASSERT_TRUE(special.answered());
    EXPECT_EQ(special.value.number, specials.value->first());
    EXPECT_EQ(special.value.supplierNumber, kAcme);
    QByteArray supplierNumber;
    WireFrame::appendInt32(supplierNumber, kAcme);
    const QByteArray supplier = tcm.RequestText(Command::SupplierRecord, supplierNumber);
    ASSERT_FALSE(supplier.isEmpty());

    TdmPrint print;
    report::RecordingDevice device;
    report::ReportCanvas canvas(device);
    canvas.BeginDoc(8.5, 11);
    DrawSpecialSheet(print, canvas, special.value, supplier);
    EXPECT_FALSE(canvas.Aborted());
    canvas.EndDoc();
    QStringList texts;
    for (const report::ReportPage &page : device.document().pages) {
        for (const report::ReportItem &item : page.items) {
            if (item.kind == report::ItemKind::Text)
                texts << item.text;
        }
    }
    ASSERT_EQ(device.document().pages.size(), 1);
    const TabRecord c(supplier);
    EXPECT_TRUE(texts.contains(u"Special Offer"_s)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(Win1252Codec::toUnicode(special.value.title)));
    EXPECT_TRUE(texts.contains(Win1252Codec::toUnicode(special.value.expires)));
    EXPECT_TRUE(texts.contains(c.text(1))); // the company
    EXPECT_TRUE(texts.contains(u"TAVO# %1"_s.arg(kAcme)));
}

} // namespace
