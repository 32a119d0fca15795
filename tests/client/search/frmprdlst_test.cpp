// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/frmprdlst.h"

#include "client/base/settings.h"
#include "client/dialogs/frmplaceholder.h"
#include "client/search/criteria/matchlisthook.h"
#include "client/search/matchlist/matchlisthooks.h"
#include "client/search/matchlist/prdlstcell.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/widgets/picturebox.h"
#include "common/protocol/commands.h"
#include "tests/client/search/positionrange.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/picturebytes.h"
#include "tests/support/testdata.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr int kSlot = 3;

QByteArray jpeg(QColor colour)
{
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The list of a tab with count products; the product at position q has id 7000 + q and
// belongs to supplier 100 + (q - 1) / 5.
class FrmPrdLstTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        for (SessionRec &r : Sessions)
            r = SessionRec();
        CurSession = kSlot;
        Settings.ProdListType = lvList;
        Settings.ShowListPics = false;
        Settings.ThumbnailPicRes = 'L';
        Settings.ThumbnailRes = 'L';
        Settings.ShowCoName = false;
        Settings.PrefGroupSort = false;
        Settings.CurrencySymbol = QStringLiteral("$");
        matchListHooks().loadAds = [](TfrmPrdLst &) { };
        SetSessionTabStrip(&strip);
    }
    void TearDown() override
    {
        list.reset();
        SetSessionTabStrip(nullptr);
        matchListHooks() = MatchListHooks {};
        LoggedInPeerTest::TearDown();
    }

    void results(int count)
    {
        SessionRec &r = Sessions[kSlot];
        r.InUse = true;
        r.SessionType = stProductSearch;
        r.ResultKind = 'P';
        r.ResultCount = r.ShownCount = count;
        r.Results.resize(count + 1);
        r.ResultOrder.resize(count + 1);
        for (int q = 1; q <= count; ++q) {
            r.Results[q].ProductId = 7000 + q;
            r.Results[q].SupplierId = 100 + (q - 1) / 5;
            r.Results[q].CatalogPrice = 2.5;
            r.Results[q].PriceCode = 'C';
            r.Results[q].Preference = 127;
            r.ResultOrder[q] = q;
        }
    }

    QByteArray request(const QList<int> &positions, int slots, int options) const
    {
        QByteArray bytes = Int32Bytes(positions.size() + options);
        for (int q : positions)
            bytes += Int32Bytes(7000 + q);
        for (int i = positions.size(); i < slots; ++i)
            bytes += Int32Bytes(0);
        return bytes;
    }
    static QByteArray item(int q, const QByteArray &picture = {})
    {
        return "1\tIT-" + QByteArray::number(q) + "\tProduct " + QByteArray::number(q)
            + "\tkeys\tLine\t\t0\t0" + '\0' + Int32Bytes(picture.size()) + picture;
    }
    void serve(const QList<int> &positions, int slots, int options = 0,
               const QHash<int, QByteArray> &pictures = {})
    {
        QByteArray answer;
        for (int q : positions)
            answer += item(q, pictures.value(q));
        peer.expectRequest(Command::ProductListPage, request(positions, slots, options))
            .sendReply(answer);
    }

    // New results shown from the top, up to the first page loaded.
    void firstShowing(int options = 0, const QHash<int, QByteArray> &pictures = {})
    {
        list = std::make_unique<TfrmPrdLst>(kSlot);
        list->show();
        QCoreApplication::processEvents();
        list->InvalidatePage();
        ASSERT_TRUE(list->ShowResults(true, &back));
        list->OnShowTimer->stop();
        const int cells = list->ComputeGrid().cells;
        const int shown = Sessions[kSlot].ShownCount;
        serve(PositionRange(1, std::min(cells, shown)), cells, options, pictures);
        list->OnShowTimerTimer();
        ASSERT_EQ(list->CellsPerPage, cells);
    }

    QString cellName(int i) const { return list->cell(i)->PrName->text(); }

    FakeTabStrip strip;
    QWidget back;
    std::unique_ptr<TfrmPrdLst> list;
};

TEST_F(FrmPrdLstTest, FirstShowingFillsThePageAndHidesCellsBehindTheLastProduct)
{
    results(5);
    connectToPeer();
    firstShowing();
    expectPeerDone();
    const int cells = list->CellsPerPage;
    ASSERT_GT(cells, 5);
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_EQ(Sessions[kSlot].CurrentResult, 1);
    for (int i = 0; i < cells; ++i)
        EXPECT_EQ(list->cell(i)->isVisible(), i < 5) << "cell " << i;
    EXPECT_EQ(cellName(2), QStringLiteral("IT-3 Product 3"));
    EXPECT_EQ(list->cell(2)->Num->text(), QStringLiteral("3"));
    EXPECT_EQ(list->cell(2)->Price->text(), QStringLiteral("$2.50 (C)"));
    // Everything fits: no scroll bar, no supplier skips.
    EXPECT_FALSE(list->VertScroll->isVisible());
    EXPECT_FALSE(list->NextSuppBtn->isVisible());
    EXPECT_EQ(list->ProdsFoundLbl->text(), QStringLiteral("5"));
    EXPECT_EQ(list->TagCntLabel->text(), QStringLiteral("(0 tagged)"));
    EXPECT_FALSE(list->ClearTags->isVisible());
    // 952 wide with the supplier button: sixths of the width. A caption wider than the
    // designed 113 pixels widens its button about the same centre.
    EXPECT_EQ(list->width(), 952);
    const QList<int> centres { list->SuppBtn->x() + list->SuppBtn->width() / 2,
                               list->CompareBtn->x() + list->CompareBtn->width() / 2,
                               list->PresBtn->x() + list->PresBtn->width() / 2,
                               list->SaveToProjectBtn->x() + list->SaveToProjectBtn->width() / 2,
                               list->SaveSearchBtn->x() + list->SaveSearchBtn->width() / 2 };
    EXPECT_EQ(centres, (QList<int> { 108, 267, 426, 584, 743 }));
}

// An advertisement of another shape than its 450 x 50 place under the list is shown whole and
// undistorted, not stretched over the place.
TEST_F(FrmPrdLstTest, TheAdUnderTheListKeepsItsShape)
{
    list = std::make_unique<TfrmPrdLst>(kSlot);
    QImage ad(300, 100, QImage::Format_RGB32);
    ad.fill(Qt::blue);
    list->AdPic->setBitmap(ad);
    const QRect drawn = list->AdPic->pictureRect();
    EXPECT_EQ(drawn.height(), list->AdPic->height());
    EXPECT_EQ(drawn.width(), 3 * drawn.height());
    EXPECT_TRUE(list->AdPic->rect().contains(drawn));
}

TEST_F(FrmPrdLstTest, ComingBackFromAProductOnThePageAsksNothing)
{
    results(100);
    connectToPeer();
    firstShowing();
    const int cells = list->CellsPerPage;
    SessionRec &r = Sessions[kSlot];

    // The detail window marked product 3 viewed and tagged it.
    r.CurrentResult = 3;
    r.Results[3].Viewed = 1;
    r.Results[3].Tagged = 1;
    r.TagCount = 1;
    peer.expectSilence(100);
    ASSERT_TRUE(list->ShowResults(false, nullptr));
    list->OnShowTimer->stop();
    list->OnShowTimerTimer();
    expectPeerDone();
    EXPECT_EQ(peer.received().size(), 1);
    EXPECT_EQ(list->cell(2)->palette().color(QPalette::Window), QColor(PrdLstCell::ViewedColor));
    EXPECT_TRUE(list->cell(2)->Tag->isChecked());
    EXPECT_EQ(list->BackForm, &back);

    // The last product is beyond the page: the last full page is loaded.
    r.CurrentResult = 100;
    serve(PositionRange(100 - cells + 1, 100), cells);
    ASSERT_TRUE(list->ShowResults(false, nullptr));
    expectPeerDone();
    EXPECT_EQ(list->TopIndex(), 100 - cells);
    EXPECT_EQ(list->VertScroll->value(), 100 - cells);
    EXPECT_EQ(cellName(cells - 1), QStringLiteral("IT-100 Product 100"));
}

TEST_F(FrmPrdLstTest, ScrollBarLoadsClampedPagesAndSkipsSuppliers)
{
    results(40);
    connectToPeer();
    firstShowing();
    const int cells = list->CellsPerPage; // 8 in the list view
    ASSERT_EQ(cells, 8);
    EXPECT_TRUE(list->VertScroll->isVisible());
    EXPECT_EQ(list->VertScroll->maximum(), 40 - cells);

    // Past the last full page: the page and the bar stop at 32.
    serve(PositionRange(33, 40), cells);
    EXPECT_TRUE(list->LoadPage(35));
    EXPECT_EQ(list->TopIndex(), 32);
    EXPECT_EQ(list->VertScroll->value(), 32);

    // One row up through the bar: one id.
    serve({ 32 }, 1);
    list->VertScroll->setValue(31);
    EXPECT_EQ(cellName(0), QStringLiteral("IT-32 Product 32"));
    EXPECT_EQ(cellName(1), QStringLiteral("IT-33 Product 33"));

    // Back to the top, then ">>": the last cell (position 8) is supplier 101, whose products
    // end at 10; the page starts with the first of supplier 102.
    serve(PositionRange(1, 8), cells);
    list->VertScroll->setValue(0);
    serve(PositionRange(11, 18), cells);
    list->NextSuppBtnClick();
    EXPECT_EQ(list->TopIndex(), 10);
    // "<<": the first cell is supplier 102; the page starts with the last product of 101.
    serve({ 10 }, 1);
    list->PrevSuppBtnClick();
    EXPECT_EQ(list->TopIndex(), 9);
    expectPeerDone();
}

// A page that does not arrive leaves the cells showing the page before, and clicks and tag
// boxes act on what the cells show; a reload of a new order that does not arrive leaves no
// cell that shows or opens a product of the old order.
TEST_F(FrmPrdLstTest, FailedPageLoadKeepsClicksOnWhatTheCellsShow)
{
    results(100);
    connectToPeer();
    firstShowing();
    const int cells = list->CellsPerPage;
    ASSERT_EQ(cells, 8);
    SessionRec &r = Sessions[kSlot];
    QList<int> opened;
    neighbourServices().openProduct = [&opened](int slot, const ListedProduct &product, QWidget *) {
        EXPECT_EQ(Sessions[slot].CurrentResult, product.position);
        opened << product.position;
        return true;
    };

    // Six down: the reply is empty.
    peer.expectRequest(Command::ProductListPage, request(PositionRange(9, 14), 6, 0))
        .sendReply(QByteArray());
    list->VertScroll->setValue(6);
    expectPeerDone();
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_EQ(cellName(1), QStringLiteral("IT-2 Product 2"));
    list->Panel1Click(0);
    list->Panel1Click(1);
    EXPECT_EQ(opened, (QList<int> { 1, 2 }));
    list->TagMouseUp(1, false);
    EXPECT_TRUE(r.Results[2].Tagged);
    EXPECT_FALSE(r.Results[1].Tagged);

    // The next scroll moves from the page shown and asks only for what comes into view.
    serve(PositionRange(9, 15), 7);
    list->VertScroll->setValue(7);
    expectPeerDone();
    EXPECT_EQ(list->TopIndex(), 7);
    for (int i = 0; i < cells; ++i)
        EXPECT_EQ(cellName(i), QStringLiteral("IT-%1 Product %1").arg(8 + i)) << "cell " << i;

    // Tagged only, and its first page does not arrive: no cell stands for the old order.
    peer.expectRequest(Command::ProductListPage, request({ 2 }, cells, 0)).sendReply(QByteArray());
    list->ShowTaggedOnlyClick(true);
    expectPeerDone();
    EXPECT_EQ(r.ShownCount, 1);
    for (int i = 0; i < cells; ++i)
        EXPECT_FALSE(list->cell(i)->isVisible()) << "cell " << i;
    opened.clear();
    list->Panel1Click(0);
    list->TagMouseUp(0, false);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(r.TagCount, 1);
    neighbourServices() = NeighbourServices {};
}

// A thumbnail that does not decode shows no picture, never the one the cell showed before.
TEST_F(FrmPrdLstTest, PictureThatDoesNotDecodeDrawsNoThumbnail)
{
    Settings.ProdListType = lvLargeTile;
    results(200);
    connectToPeer();
    const int options = 300;
    firstShowing(options, { { 1, jpeg(Qt::red) } });
    PrdLstCell *first = list->cell(0);
    EXPECT_TRUE(first->Thumb->isVisible());
    EXPECT_FALSE(first->Thumb->isEmpty());
    EXPECT_FALSE(first->PrName->isVisible());
    // The picture is fitted into the 129 square and centred on its place.
    EXPECT_EQ(first->Thumb->size(), QSize(129, 64));

    const int cells = list->CellsPerPage;
    serve(PositionRange(101, 100 + cells), cells, options, { { 101, QByteArray("not a jpeg") } });
    list->VertScroll->setValue(100);
    expectPeerDone();
    EXPECT_EQ(list->TopIndex(), 100);
    EXPECT_TRUE(first->Thumb->isHidden());
    EXPECT_TRUE(first->Thumb->isEmpty());
    // The name stands in for the picture, with the hint.
    EXPECT_TRUE(first->PrName->isVisible());
    EXPECT_TRUE(first->PrName->toolTip().startsWith(QStringLiteral("Item #IT-101")));
}

// Each cell keeps its picture at the size it shows it, however large the server's; one that
// claims more than any thumbnail is refused, and the name stands in for it.
TEST_F(FrmPrdLstTest, CellsKeepTheirPicturesScaledAndRefuseHugeClaims)
{
    Settings.ProdListType = lvSmallTile;
    results(200);
    connectToPeer();
    const int options = 300;
    firstShowing(options,
                 { { 1, JpegBytes(1800, 1200) },
                   { 2, JpegBytes(600, 1200) },
                   { 3, HugeClaimJpegBytes(5700, 5700) } });
    for (int i = 0; i < 2; ++i) {
        const PrdLstCell *cell = list->cell(i);
        EXPECT_TRUE(cell->Thumb->isVisible()) << i;
        EXPECT_EQ(cell->Thumb->bitmap().size(), cell->Thumb->size()) << i;
        EXPECT_LT(cell->Thumb->width(), 200) << i;
    }
    EXPECT_GT(list->cell(0)->Thumb->width(), list->cell(0)->Thumb->height());
    EXPECT_LT(list->cell(1)->Thumb->width(), list->cell(1)->Thumb->height());
    const PrdLstCell *huge = list->cell(2);
    EXPECT_TRUE(huge->Thumb->isHidden());
    EXPECT_TRUE(huge->Thumb->isEmpty());
    EXPECT_TRUE(huge->PrName->isVisible());
    expectPeerDone();
}

// A fast turn of the wheel moves the bar by a row per notch at once, and asks for one page:
// the one it ends at, once the wheel rests; over the cells and over the bar alike.
TEST_F(FrmPrdLstTest, FastWheelAsksOnlyForThePageItEndsAt)
{
    Settings.ProdListType = lvSideBySide;
    results(200);
    connectToPeer();
    const int options = 500;
    firstShowing(options);
    const int cells = list->CellsPerPage;
    const int row = list->GridColumns;
    ASSERT_GT(row, 0);
    ASSERT_TRUE(list->HorizScroll->isVisible());
    const auto turn = [](QWidget *target, int notches) {
        for (int k = 0; k < std::abs(notches); ++k) {
            QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &event);
        }
    };

    const int down = std::min(10 * row, 200 - cells);
    serve(PositionRange(down + 1, down + cells), cells, options);
    turn(list.get(), -10);
    EXPECT_EQ(list->HorizScroll->value(), down);
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_TRUE(QTest::qWaitFor([this, down] { return list->TopIndex() == down; }, 3000));
    expectPeerDone();
    EXPECT_EQ(cellName(0), QStringLiteral("IT-%1 Product %1").arg(down + 1));

    const int up = down - 3 * row;
    ASSERT_GE(up, 0);
    serve(PositionRange(up + 1, up + cells), cells, options);
    turn(list->HorizScroll, 3);
    EXPECT_EQ(list->HorizScroll->value(), up);
    EXPECT_TRUE(QTest::qWaitFor([this, up] { return list->TopIndex() == up; }, 3000));
    expectPeerDone();
    EXPECT_EQ(peer.received().size(), 3);
}

TEST_F(FrmPrdLstTest, TagBoxesCounterAndTaggedOnly)
{
    results(20);
    connectToPeer();
    firstShowing();
    SessionRec &r = Sessions[kSlot];

    // Tagged only without a tag: the box, nothing filtered.
    list->ShowTaggedOnlyClick(true);
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("information|No products tagged") });
    EXPECT_FALSE(list->TaggedOnly);
    EXPECT_EQ(r.ShownCount, 20);

    list->cell(1)->Tag->click();
    QTest::keyPress(list.get(), Qt::Key_Shift);
    list->TagMouseUp(5, true);
    EXPECT_EQ(r.TagCount, 5);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(list->cell(i)->Tag->isChecked(), i >= 1 && i <= 5) << "cell " << i;
    EXPECT_EQ(list->TagCntLabel->text(), QStringLiteral("(5 tagged)"));
    EXPECT_TRUE(list->TagAll->isVisible());
    EXPECT_TRUE(list->ClearTags->isVisible());

    // Only the tagged: positions 2 to 6 now make the list.
    serve(PositionRange(2, 6), list->CellsPerPage);
    list->ShowTaggedOnlyClick(true);
    EXPECT_EQ(r.ShownCount, 5);
    EXPECT_TRUE(list->FilterLabel->isVisible());
    EXPECT_EQ(list->FilterLabel->text(), QStringLiteral("Showing: 5"));
    EXPECT_EQ(cellName(0), QStringLiteral("IT-2 Product 2"));
    EXPECT_TRUE(r.SupplierMatchesStale);

    // Clear Tags asks first.
    prompts.questionAnswers.enqueue(false);
    list->ClearAllTags(true);
    EXPECT_EQ(r.TagCount, 5);
    prompts.questionAnswers.enqueue(true);
    list->ClearAllTags(true);
    EXPECT_EQ(r.TagCount, 0);
    EXPECT_FALSE(list->ClearTags->isVisible());
    EXPECT_FALSE(list->cell(0)->Tag->isChecked());
    expectPeerDone();
}

TEST_F(FrmPrdLstTest, ResizeRebuildsOnceWhenTheCellCountChanges)
{
    results(100);
    connectToPeer();
    firstShowing();
    const int cells = list->CellsPerPage;

    // Wider rows: the same cells, moved at once.
    list->resize(1100, 640);
    EXPECT_FALSE(list->ReloadListTimer->isActive());
    EXPECT_EQ(list->CellsPerPage, cells);
    EXPECT_EQ(list->cell(0)->width(), list->ProdListPanel->width());

    // Taller: more rows. One rebuild, 500 ms after the first such resize.
    list->resize(1100, 760);
    ASSERT_TRUE(list->ReloadListTimer->isActive());
    EXPECT_EQ(list->ReloadListTimer->interval(), 500);
    const int firstDeadline = list->ReloadListTimer->remainingTime();
    QTest::qWait(20);
    list->resize(1100, 800);
    EXPECT_LE(list->ReloadListTimer->remainingTime(), firstDeadline);
    EXPECT_EQ(list->CellsPerPage, cells);

    const int more = list->ComputeGrid().cells;
    ASSERT_GT(more, cells);
    serve(PositionRange(1, more), more);
    list->ReloadListTimer->stop();
    list->ReloadListTimerTimer();
    expectPeerDone();
    EXPECT_EQ(list->CellsPerPage, more);
    EXPECT_EQ(cellName(more - 1), QStringLiteral("IT-%1 Product %1").arg(more));
}

TEST_F(FrmPrdLstTest, ViewBoxAndSortBoxFollowTheirLocks)
{
    results(5);
    connectToPeer();
    firstShowing();
    QComboBox view, sort;
    view.addItems({ "List", "Large Tile", "Medium Tile", "Small Tile", "Side-by-Side", "Detail" });
    sort.addItems({ "--Select Sort --", "PRICING", "- Catalog Prices" });
    QPushButton taggedOnly, all;
    list->AttachToolbar(&view, &sort, &taggedOnly, &all);
    EXPECT_EQ(view.currentIndex(), lvList);
    EXPECT_FALSE(all.isEnabled());

    // A heading sorts nothing and the box goes back to its first item.
    sort.setCurrentIndex(1);
    EXPECT_EQ(sort.currentIndex(), 0);
    EXPECT_TRUE(prompts.shown.isEmpty());

    // The list's own view changes do not rebuild it; the user's do.
    list->SetListView(lvSmallTile);
    EXPECT_EQ(list->cell(0)->view(), lvList);
    const int medium = ComputeGrid(lvMediumTile, list->ProdListPanel->size()).cells;
    serve(PositionRange(1, 5), medium, 300);
    view.setCurrentIndex(lvMediumTile);
    expectPeerDone();
    EXPECT_EQ(list->cell(0)->view(), lvMediumTile);
    EXPECT_EQ(Sessions[kSlot].ListView, lvMediumTile);
    EXPECT_EQ(Settings.ProdListType, lvMediumTile);
    EXPECT_EQ(cellName(0), QStringLiteral("IT-1 Product 1 - $2.50(C)"));

    // "Detail" opens the product of the first cell.
    QList<int> opened;
    neighbourServices().openProduct = [&opened](int slot, const ListedProduct &product, QWidget *) {
        EXPECT_EQ(Sessions[slot].CurrentResult, product.position);
        opened << product.position;
        return true;
    };
    view.setCurrentIndex(lvDetail);
    neighbourServices() = NeighbourServices {};
    EXPECT_EQ(opened, QList<int> { 1 });
    EXPECT_EQ(view.currentIndex(), lvDetail);
    EXPECT_EQ(list->cell(0)->palette().color(QPalette::Window), QColor(PrdLstCell::ViewedColor));
}

TEST_F(FrmPrdLstTest, AltLeftGoesBackOnlyWithABackForm)
{
    results(5);
    connectToPeer();
    firstShowing();
    strip.active = list.get();
    list->BackForm = nullptr;
    QTest::keyClick(list.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(strip.active, list.get());
    list->BackForm = &back;
    QTest::keyClick(list.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(strip.active, &back);
}

TEST_F(FrmPrdLstTest, SearchShowsTheListOnlyWhileItIsInstalled)
{
    results(5);
    Sessions[kSlot].SearchForm = &back;
    SetPlaceholderFactory([](const QString &feature) -> QWidget * { return new TfrmPlaceholder(feature); });
    RegisterMatchList();
    EXPECT_TRUE(ShowMatchList(kSlot));
    auto *shown = qobject_cast<TfrmPrdLst *>(strip.active.data());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Sessions[kSlot].ListForm, shown);
    EXPECT_EQ(shown->BackForm, &back);
    EXPECT_TRUE(shown->FirstShowPending);
    shown->OnShowTimer->stop();

    UnregisterMatchList();
    EXPECT_TRUE(ShowMatchList(kSlot));
    EXPECT_NE(qobject_cast<TfrmPlaceholder *>(strip.active.data()), nullptr);
    delete Sessions[kSlot].ListForm.data();
    delete Sessions[kSlot].PlaceholderForm.data();
    SetPlaceholderFactory(nullptr);
}

} // namespace
