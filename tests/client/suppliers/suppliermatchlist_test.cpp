// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmsupplst.h"

#include "client/base/settings.h"
#include "client/print/dmprint.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmsuppinf.h"
#include "client/suppliers/suppliermatches.h"
#include "client/suppliers/suppliermatchlisthooks.h"
#include "client/suppliers/suppliermatchreport.h"
#include "client/suppliers/supplierinfohooks.h"
#include "common/protocol/commands.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/protocol/suppliermatchcodec.h"
#include "platform/report/recordingdevice.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/letterfooterdump.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/recordreport.h"
#include "tests/client/support/supplierwindowsession.h"
#include "tests/support/testdata.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A product of supplier with the preference byte.
ProductListEntry product(qint32 productId, qint32 supplierId, qint8 preference = 0)
{
    // Fields not set here keep their defaults, since the supplier matches are built from these
    // three.
    ProductListEntry p;
    p.ProductId = productId;
    p.SupplierId = supplierId;
    p.Preference = preference;
    return p;
}

// A tab's results shown in the order given (indexes into the products, 1-based).
void setResults(SessionRec &rec, const QList<ProductListEntry> &products, QList<int> order = {})
{
    // An empty entry takes index 0, so the first product sits at index 1 and the numbers in the
    // display order can be used as indexes directly.
    rec.Results = { ProductListEntry {} };
    rec.Results += products;
    rec.ResultCount = int(products.size());
    // An empty order means all products in their own sequence. A test that wants products present
    // but none shown cannot say so by passing an empty list.
    if (order.isEmpty())
        for (int i = 1; i <= rec.ResultCount; ++i)
            order.append(i);
    // The order has an unused entry at index 0 as well. Its length without that entry is the shown
    // count, which is smaller than the result count when a filter hides products.
    rec.ResultOrder = QList<int> { 0 } + order;
    rec.ShownCount = int(order.size());
    // The supplier list is derived from the results, so changing them marks the stored matches as
    // out of date.
    rec.SupplierMatchesStale = true;
}

QList<qint32> idsOf(const QList<SupplierMatchEntry> &entries)
{
    QList<qint32> ids;
    for (const SupplierMatchEntry &e : entries)
        ids.append(e.SupplierId);
    return ids;
}

SupplierListRow listRow(qint32 id)
{
    const QString n = QString::number(id);
    // Values are built from the id so that a wrong row or column shows up at once: for 20 the
    // phone is 555-020, the fax 555-120 and the toll-free fax 800-120. The toll-free phone is left
    // empty on purpose, to exercise the fallback to the regular number.
    return { { n, "Company " + n, "LINE " + n, "City" + n, "ST", "555-0" + n, "", "555-1" + n,
               "800-1" + n, n + "@example.com", "A" } };
}

} // namespace

TEST(SupplierMatches, EntriesFollowTheFirstProductOfEachSupplier)
{
    // Each pair of facts is the number of shown products of that supplier and the preference of
    // the first one shown. In the order 3, 2, 1 product 3 leads, so supplier 20 gets preference 5
    // in place of 3 and still counts two products.
    const struct
    {
        const char *name;
        QList<ProductListEntry> products;
        QList<int> order;
        QList<qint32> ids;
        QList<SupplierMatchFacts> facts;
    } cases[] = {
        { "three products from two suppliers",
          { product(1, 20, 3), product(2, 10, 127), product(3, 20, 5) },
          {},
          { 20, 10 },
          { { 2, 3 }, { 1, 127 } } },
        { "the display order decides, and the first product's preference",
          { product(1, 20, 3), product(2, 10, 127), product(3, 20, 5) },
          { 3, 2, 1 },
          { 20, 10 },
          { { 2, 5 }, { 1, 127 } } },
        { "only shown products count", { product(1, 20), product(2, 10) }, { 2 }, { 10 }, { { 1, 0 } } },
        { "positions outside the results are skipped",
          { product(1, 20) },
          { 7, 1, -1 },
          { 20 },
          { { 1, 0 } } },
        { "no results", {}, {}, {}, {} },
    };
    for (const auto &c : cases) {
        // A new record for every case carries no earlier matches, which is why the tagged count
        // must be 0 throughout.
        SessionRec rec;
        setResults(rec, c.products, c.order);
        const SupplierMatchBuild b = BuildSupplierMatches(rec);
        EXPECT_EQ(idsOf(b.entries), c.ids) << c.name;
        EXPECT_EQ(b.facts, c.facts) << c.name;
        EXPECT_EQ(b.taggedCount, 0) << c.name;
    }
}

TEST(SupplierMatches, TagsAndViewedMarksSurviveAReSort)
{
    SessionRec rec;
    setResults(rec, { product(1, 20), product(2, 10), product(3, 30), product(4, 20) });
    // The builder returns the entries and the caller stores them. The next build finds the old
    // tags and viewed marks in this stored list, so they would be lost without the assignment.
    rec.SupplierMatches = BuildSupplierMatches(rec).entries;
    // The entries stand in the order 20, 10, 30, the first appearance of each supplier.
    rec.SupplierMatches[1].Selected = 1; // 10
    rec.SupplierMatches[2].Viewed = 1; // 30

    // Re-sorted, and supplier 20's products filtered away.
    setResults(rec, { product(1, 20), product(2, 10), product(3, 30), product(4, 20) }, { 3, 2 });
    const SupplierMatchBuild b = BuildSupplierMatches(rec);
    // An entry reads id, tagged, viewed. Supplier 10 stays tagged and 30 stays viewed though both
    // changed position, so marks follow the id and not the index. Supplier 20 is gone because
    // products 1 and 4 are not in the new order.
    EXPECT_EQ(b.entries, (QList<SupplierMatchEntry> { { 30, 0, 1 }, { 10, 1, 0 } }));
    EXPECT_EQ(b.taggedCount, 1);
}

TEST(SupplierMatches, PreferenceGroupAndReportPages)
{
    // The stored byte is not simply the group number: 15 comes out as group 5, while 127 and -1
    // mean no group, as 0 does.
    EXPECT_EQ(PreferenceGroupOf(0), 0);
    EXPECT_EQ(PreferenceGroupOf(3), 3);
    EXPECT_EQ(PreferenceGroupOf(15), 5);
    EXPECT_EQ(PreferenceGroupOf(127), 0);
    EXPECT_EQ(PreferenceGroupOf(-1), 0);

    // Range A prints every entry, S the tagged ones and F at most the first 12. Twelve suppliers
    // fill a page and a started page counts, so 250 rows make 21 pages, 13 make two, 12 make one
    // and none make none.
    const struct
    {
        char range;
        int entries, tagged, rows, pages;
    } cases[] = {
        { 'A', 250, 3, 250, 21 }, { 'F', 250, 3, 12, 1 }, { 'F', 5, 0, 5, 1 },
        { 'S', 250, 13, 13, 2 },  { 'A', 0, 0, 0, 0 },    { 'A', 12, 0, 12, 1 },
    };
    for (const auto &c : cases) {
        const int rows = SupplierReportRows(c.range, c.entries, c.tagged);
        EXPECT_EQ(rows, c.rows) << c.range << c.entries;
        EXPECT_EQ(SupplierReportPages(rows), c.pages) << c.range << c.entries;
    }
}

class SupplierMatchListTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the steps after it change the global settings and
        // sessions it prepares.
        LoggedInPeerTest::SetUp();
        Settings.PersonalIDPath.clear();
        Settings.UseRegularPhoneNums = false;
        OpenSupplierInfoSession(&tabs);
        Sessions[1].SessionType = stProductSearch;
        Sessions[1].ResultKind = 'P';
        list = new TfrmSuppLst(1);
        // The session must know the list as its own, since the window helpers look it up there and
        // closing the list is checked through this pointer.
        Sessions[1].SupplierListForm = list;
    }
    void TearDown() override
    {
        // The windows go before the tab strip and the hooks they may still call. Either pointer is
        // null if the test already closed that window, and deleting null does nothing. The hooks
        // are reset because the tests' lambdas can capture local variables that no longer exist.
        delete list.data();
        delete Sessions[1].SupplierForm.data();
        SetSessionTabStrip(nullptr);
        supplierMatchListHooks() = SupplierMatchListHooks {};
        neighbourServices() = NeighbourServices {};
        LoggedInPeerTest::TearDown();
    }
    // The peer answers the page request of ids with their rows.
    void expectPage(const QList<qint32> &ids)
    {
        // The reply has one row for each id in the same sequence, because the list matches rows to
        // its entries by position.
        QList<SupplierListRow> rows;
        for (qint32 id : ids)
            rows.append(listRow(id));
        peer.expectRequest(Command::SupplierMatchRows, EncodeSupplierMatchRowsRequest(ids))
            .sendReply(EncodeSupplierListRows(rows));
    }

    FakeTabStrip tabs;
    // A QPointer, as several tests close the list and then need to see that it is gone.
    QPointer<TfrmSuppLst> list;
};

TEST_F(SupplierMatchListTest, ThreeProductsFromTwoSuppliersShowCountsTwoAndOne)
{
    setResults(Sessions[1], { product(1, 20, 3), product(2, 10), product(3, 20) });
    neighbourServices().sortDescription = [](int) { return u"Line Name"_s; };
    // The page request is the 36-byte binary payload.
    const QByteArray golden = QByteArray::fromHex("02000000140000000a000000") + QByteArray(24, '\0');
    // The payload is a little-endian count of 2, the ids 20 (hex 14) and 10 (hex 0a), then 24 zero
    // bytes for the six unused places. That is one count and eight ids of four bytes each,
    // whatever the number of suppliers. Spelling it out in bytes catches a change in the layout
    // that a round trip through the encoder would miss.
    peer.expectRequest(Command::SupplierMatchRows, golden)
        .sendReply(EncodeSupplierListRows({ listRow(20), listRow(10) }));
    connectToPeer();
    list->StartBuildList();
    // The timer's handler is called directly, so the test does not have to wait for the delayed
    // build to fire.
    list->ShowFormDoTimer();
    expectPeerDone();

    EXPECT_EQ(list->SortOrder->text(),
              u"Suppliers Found: 2        Current Sort Order: Line Name"_s);
    EXPECT_FALSE(list->Scroll->isVisibleTo(list));
    const TfrmSuppLst::Row &first = list->Rows[0];
    EXPECT_TRUE(first.Panel->isVisibleTo(list));
    EXPECT_EQ(first.Num->text(), u"1"_s);
    EXPECT_EQ(first.ID->text(), u"20"_s);
    // Products 1 and 3 belong to supplier 20, and product 2 alone to supplier 10.
    EXPECT_EQ(first.Match->text(), u"2"_s);
    EXPECT_EQ(first.CoName->text(), u"Company 20 (City20, ST)"_s);
    EXPECT_EQ(first.Phn->text(), u"555-020"_s) << "no toll-free number: the regular one";
    // Both fax numbers are present here and the toll-free one wins, while the phone above falls
    // back to the regular number for lack of a toll-free one.
    EXPECT_EQ(first.Fax->text(), u"800-120"_s);
    // The badge follows the preference of the first product: 3 for supplier 20, 0 for supplier 10,
    // whose badge is hidden.
    EXPECT_TRUE(first.PrefGroup->isVisibleTo(list));
    EXPECT_EQ(list->Rows[1].Match->text(), u"1"_s);
    EXPECT_FALSE(list->Rows[1].PrefGroup->isVisibleTo(list));
    // The row widgets exist for a whole page, and those past the last supplier are hidden.
    EXPECT_FALSE(list->Rows[2].Panel->isVisibleTo(list));
}

// The labels have no buddy, so a name shows as it stands: "A&B", never "A&&B".
TEST_F(SupplierMatchListTest, NamesShowTheirAmpersandsAsTheyStand)
{
    setResults(Sessions[1], { product(1, 20) });
    SupplierListRow row = listRow(20);
    row.fields[SupplierListRow::LineName] = u"A&B"_s;
    row.fields[SupplierListRow::Company] = u"Smith & Sons"_s;
    peer.expectRequest(Command::SupplierMatchRows, EncodeSupplierMatchRowsRequest({ 20 }))
        .sendReply(EncodeSupplierListRows({ row }));
    connectToPeer();
    list->BuildList();
    expectPeerDone();
    EXPECT_EQ(list->Rows[0].Line->text(), u"A&B"_s);
    EXPECT_EQ(list->Rows[0].CoName->text(), u"Smith & Sons (City20, ST)"_s);
}

// Each column of the heading starts where that column starts in every row, whether a row shows
// a group badge or a name longer than its column.
TEST_F(SupplierMatchListTest, TheHeadingLinesUpWithEveryRow)
{
    // The two rows are made as unlike as possible: preference 3 shows a badge and 127 does not,
    // and the first name is 80 wide letters long.
    setResults(Sessions[1], { product(1, 20, 3), product(2, 10, 127) });
    SupplierListRow first = listRow(20);
    first.fields[SupplierListRow::Company] = QString(80, u'W');
    peer.expectRequest(Command::SupplierMatchRows, EncodeSupplierMatchRowsRequest({ 20, 10 }))
        .sendReply(EncodeSupplierListRows({ first, listRow(10) }));
    connectToPeer();
    list->resize(940, 600);
    // The window really has to be shown here, since the test compares positions that the layout
    // works out.
    list->show();
    list->BuildList();
    expectPeerDone();
    // Lets pending layout events run, because the geometry read below would otherwise still be the
    // old one.
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->Rows[0].PrefGroup->isVisible());
    ASSERT_FALSE(list->Rows[1].PrefGroup->isVisible());

    // Measures where each grid column starts, in the coordinates of the list, so that panels with
    // different parents or offsets can be compared. A panel without a grid layout gives an empty
    // list.
    const auto columnLefts = [this](QWidget *panel) {
        QList<int> lefts;
        auto *grid = qobject_cast<QGridLayout *>(panel->layout());
        if (!grid)
            return lefts;
        for (int c = 0; c < grid->columnCount(); ++c)
            lefts << panel->mapTo(list, grid->cellRect(0, c).topLeft()).x();
        return lefts;
    };
    const QList<int> heading = columnLefts(list->PanelHead);
    // Without this check two empty lists would be equal and the comparisons below would pass for
    // panels that have no grid.
    ASSERT_EQ(heading.size(), 7);
    EXPECT_EQ(columnLefts(list->Rows[0].Panel), heading);
    EXPECT_EQ(columnLefts(list->Rows[1].Panel), heading);
    EXPECT_EQ(list->PanelHead->width(), list->Rows[0].Panel->width());
    // The long name is cut where its column ends.
    EXPECT_LE(list->Rows[0].CoName->geometry().right(), list->Rows[0].Phn->geometry().left());
}

TEST_F(SupplierMatchListTest, ATagOutlastsAReSortAndTheRebuild)
{
    setResults(Sessions[1], { product(1, 20), product(2, 10), product(3, 20) });
    // Two page requests are expected, with the ids swapped in the second: the re-sort must fetch
    // the rows again in their new order.
    expectPage({ 20, 10 });
    expectPage({ 10, 20 });
    connectToPeer();
    list->BuildList();
    // click() acts as the user would and runs the handler that stores the tag in the session. Row
    // 1 is supplier 10 at this time.
    list->Rows[1].PrintCheck->click();
    EXPECT_EQ(list->taggedCount(), 1);

    // The product list's sort: supplier 10's product first now.
    neighbourServices().sortProducts = [](QWidget *, int slot) {
        // Plays the part of the real sort: product 2 moves to the front, after the unused entry at
        // index 0. Setting the stale mark below is what makes the list build its matches anew, and
        // the return value reports that a sort took place.
        Sessions[slot].ResultOrder = { 0, 2, 1, 3 };
        Sessions[slot].SupplierMatchesStale = true;
        return true;
    };
    list->SortBtnClick();
    expectPeerDone();
    EXPECT_EQ(list->taggedCount(), 1);
    // Supplier 10 moved from the second place to the first and took its tag along. The check box
    // and the match count have to move with it, so row 0 is now ticked and shows 1.
    EXPECT_EQ(Sessions[1].SupplierMatches,
              (QList<SupplierMatchEntry> { { 10, 1, 0 }, { 20, 0, 0 } }));
    EXPECT_TRUE(list->Rows[0].PrintCheck->isChecked());
    EXPECT_FALSE(list->Rows[1].PrintCheck->isChecked());
    EXPECT_EQ(list->Rows[0].Match->text(), u"1"_s);
    EXPECT_EQ(list->Rows[1].Match->text(), u"2"_s);
}

TEST_F(SupplierMatchListTest, TheLastPageStaysFull)
{
    QList<ProductListEntry> products;
    for (int i = 1; i <= 20; ++i)
        products.append(product(i, 100 + i));
    setResults(Sessions[1], products);
    // A page holds eight suppliers. The first request covers places 1 to 8 and the second places
    // 13 to 20.
    expectPage({ 101, 102, 103, 104, 105, 106, 107, 108 });
    expectPage({ 113, 114, 115, 116, 117, 118, 119, 120 });
    connectToPeer();
    list->StartBuildList();
    list->ShowFormDoTimer();
    EXPECT_TRUE(list->Scroll->isVisibleTo(list));
    // Starting at 15 would leave room for just five suppliers. The last start that fills all eight
    // rows is 20 - 8 = 12, so the first row then shows number 13.
    list->Scroll->setValue(15);
    expectPeerDone();
    EXPECT_EQ(list->Scroll->value(), 12);
    EXPECT_EQ(list->Rows[0].Num->text(), u"13"_s);
    EXPECT_EQ(list->Rows[7].Num->text(), u"20"_s);
}

TEST_F(SupplierMatchListTest, ARowWithoutNumberIsDisabled)
{
    setResults(Sessions[1], { product(1, 20), product(2, 10) });
    // The second row of the reply is blank although supplier 10 was asked for. The list still
    // shows it as a row, but disabled, so it cannot be clicked or tagged.
    peer.expectRequest(Command::SupplierMatchRows, EncodeSupplierMatchRowsRequest({ 20, 10 }))
        .sendReply(EncodeSupplierListRows({ listRow(20), SupplierListRow {} }));
    connectToPeer();
    list->BuildList();
    expectPeerDone();
    EXPECT_TRUE(list->Rows[0].Panel->isEnabled());
    EXPECT_FALSE(list->Rows[1].Panel->isEnabled());
}

TEST_F(SupplierMatchListTest, FilterWithNothingTaggedOnlyTells)
{
    setResults(Sessions[1], { product(1, 20) });
    // The matches are stored directly, with no connection made, because filtering needs just the
    // tags and no rows from the peer.
    Sessions[1].SupplierMatches = { { 20, 0, 0 } };
    bool filtered = false;
    // The assignment is also the return value, so the hook records the call and reports success in
    // one step.
    neighbourServices().filterProducts = [&](int) { return filtered = true; };
    list->TagProdsBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"information|No suppliers tagged"_s });
    EXPECT_FALSE(filtered);
    EXPECT_FALSE(list.isNull());

    // The same button again, now with a tag: this time the filter runs, and the list closes itself
    // after the filter has reported success.
    Sessions[1].SupplierMatches[0].Selected = 1;
    list->TagProdsBtnClick();
    EXPECT_TRUE(filtered);
    EXPECT_EQ(Sessions[1].SupplierListForm, nullptr) << "the list closes after filtering";
}

TEST_F(SupplierMatchListTest, ARowOpensTheSupplierAndMarksItViewed)
{
    setResults(Sessions[1], { product(1, 20), product(2, 10) });
    expectPage({ 20, 10 });
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(10))
        .sendReply(SupplierRecordText({ { SupplierField::Number, "10" } }));
    connectToPeer();
    list->BuildList();
    // Rows count from 0, so this is supplier 10, the one the scripted record request names.
    list->RowClick(1);
    expectPeerDone();
    // The place is kept in the session's state as well as in the list, so that the supplier window
    // can step on from it and the list can pick it up later.
    EXPECT_EQ(Sessions[1].States.get<SupplierMatchPlace>().index, 1);
    EXPECT_EQ(list->CurrentEntry, 1);
    EXPECT_EQ(Sessions[1].SupplierMatches[1].Viewed, 1);
    EXPECT_EQ(tabs.activeSessionWindow(), Sessions[1].SupplierForm.data());
}

// The list may be closed (its tab too) while its own request waits: afterwards nothing of it
// is touched, and the supplier is not shown with a caller that is gone.
TEST_F(SupplierMatchListTest, AListClosedWhileItsRequestWaitsIsLeftAlone)
{
    // Covers two waits in which the list can vanish: the request for a supplier's record and the
    // request for a page. Both replies come after 300 milliseconds, and the list closes after 50.
    setResults(Sessions[1], { product(1, 20), product(2, 10) });
    expectPage({ 20, 10 });
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(10))
        .wait(300)
        .sendReply(SupplierRecordText({ { SupplierField::Number, "10" } }));
    peer.expectRequest(Command::SupplierMatchRows, EncodeSupplierMatchRowsRequest({ 20, 10 }))
        .wait(300)
        .sendReply(EncodeSupplierListRows({ listRow(20), listRow(10) }));
    connectToPeer();
    list->BuildList();

    // The timer has the list as its context object, so it is dropped if the list is destroyed
    // before it fires. It runs inside the wait of the call below.
    QTimer::singleShot(50, list, [this] { list->PListBtnClick(); });
    list->RowClick(1);
    EXPECT_TRUE(list.isNull()) << "closed and freed in the wait";
    // The viewed mark belongs to a supplier that was really shown. It is set after the reply, so a
    // list closed during the wait leaves it at 0.
    EXPECT_EQ(Sessions[1].SupplierMatches[1].Viewed, 0);
    EXPECT_TRUE(Sessions[1].SupplierForm.isNull()) << "no supplier window was made or shown";

    // The first list is freed, so a second is made for the page request. Storing it in the
    // fixture's pointer lets the timer reach it and TearDown delete it should it survive.
    list = new TfrmSuppLst(1);
    Sessions[1].SupplierListForm = list;
    QTimer::singleShot(50, list, [this] { list->PListBtnClick(); });
    // The matches from the first build are still in the session, so the page can be asked for
    // without building again.
    list->ShowPage();
    EXPECT_TRUE(list.isNull());
    expectPeerDone();
}

// The connection takes one request at a time: a page asked for while another request waits
// is fetched once the connection is free, not left empty.
TEST_F(SupplierMatchListTest, APageAskedForWhileAnotherRequestWaitsIsFetchedAfterIt)
{
    setResults(Sessions[1], { product(1, 20), product(2, 10) });
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(10))
        .wait(300)
        .sendReply(SupplierRecordText({ { SupplierField::Number, "10" } }));
    expectPage({ 20, 10 });
    connectToPeer();

    // Fires while the record request below is waiting, so the list asks for its page on a
    // connection that is already in use.
    QTimer::singleShot(50, list, [this] { list->BuildList(); });
    EXPECT_FALSE(cm.RequestText(Command::SupplierRecord, Int32Bytes(10)).isEmpty());
    // Waits up to two seconds, 100 turns of 20 milliseconds, and stops as soon as the second row
    // is there. The waiting runs the event loop, which the postponed fetch needs in order to
    // happen at all.
    for (int i = 0; i < 100 && !list->Rows[1].Panel->isVisibleTo(list); ++i)
        QTest::qWait(20);
    expectPeerDone();
    EXPECT_TRUE(list->Rows[0].Panel->isVisibleTo(list));
    EXPECT_EQ(list->Rows[1].ID->text(), u"10"_s);
}

TEST_F(SupplierMatchListTest, BackFromTheSupplierWindowShowsTheCurrentEntry)
{
    QList<ProductListEntry> products;
    for (int i = 1; i <= 10; ++i)
        products.append(product(i, 100 + i));
    setResults(Sessions[1], products);
    expectPage({ 101, 102, 103, 104, 105, 106, 107, 108 });
    // Entry 9 is the last of ten. The page is moved until it fits, to a start of 10 - 8 = 2, so
    // ids 103 to 110 are fetched.
    expectPage({ 103, 104, 105, 106, 107, 108, 109, 110 });
    connectToPeer();
    list->BuildList();
    Sessions[1].States.get<SupplierMatchPlace>().index
        = 9; // stepped there by the supplier window's Next
    // The call is given no position: it takes the current entry from the session's state, selects
    // it and scrolls to it.
    ScrollSupplierMatchList(list);
    expectPeerDone();
    EXPECT_EQ(list->CurrentEntry, 9);
    EXPECT_EQ(list->Scroll->value(), 2);
}

TEST_F(SupplierMatchListTest, TheTabKeepsOneListAndItsBackReturnsToTheProducts)
{
    QWidget products;
    // The session refers to a local widget here, so the reference has to be cleared at the end,
    // before that widget goes out of scope.
    Sessions[1].ListForm = &products;
    ShowSupplierMatchList(1);
    EXPECT_EQ(Sessions[1].SupplierListForm, list.data()) << "the tab's list is used again";
    EXPECT_EQ(tabs.activeSessionWindow(), list.data());
    EXPECT_TRUE(list->ShowFormDo->isActive()) << "the build waits for the window to paint";
    EXPECT_EQ(list->SortOrder->text(), u"Creating Supplier List..."_s);

    // Going back brings the product window to the front and closes the list, which empties the
    // session's pointer. The next call therefore has to create a new list.
    list->BackBtnClick();
    EXPECT_EQ(tabs.activeSessionWindow(), &products);
    EXPECT_TRUE(Sessions[1].SupplierListForm.isNull());

    ShowSupplierMatchList(1);
    auto *made = qobject_cast<TfrmSuppLst *>(Sessions[1].SupplierListForm.data());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, list.data());
    EXPECT_EQ(tabs.activeSessionWindow(), made);
    // The fixture's pointer does not refer to this second list, so TearDown would not delete it
    // through that pointer.
    delete made;
    Sessions[1].ListForm = nullptr;
}

TEST_F(SupplierMatchListTest, ManyPagesAskBeforePrinting)
{
    QList<ProductListEntry> products;
    // Every product has its own supplier, giving 250 entries. At twelve to a page that is 21
    // pages, the number the question must name.
    for (int i = 1; i <= 250; ++i)
        products.append(product(i, 1000 + i));
    setResults(Sessions[1], products);
    // Printing works from the stored matches, and the list on screen is never built in this test.
    Sessions[1].SupplierMatches = BuildSupplierMatches(Sessions[1]).entries;
    // Nothing is tagged, so the choice of selected suppliers must not be offered. The returned
    // letter A stands for all entries.
    supplierMatchListHooks().reportOptions = [](QWidget *, bool allowSelected, char mode) {
        EXPECT_FALSE(allowSelected);
        EXPECT_EQ(mode, 'P');
        return std::optional<char>('A');
    };
    list->PrintRptClick();
    // Asserted, since the first prompt is read by index right after.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, u"Really Print?"_s);
    EXPECT_EQ(prompts.shown[0].text,
              u"This document will contain 21 pages.  Are you sure you want to print it?"_s);
}

// The list's report fits a portrait Letter page (7.5 by 10 inches at least), the page every
// run uses: the export is written, not refused as too small.
TEST_F(SupplierMatchListTest, TheReportRunsOnALetterPage)
{
    QTemporaryDir dir;
    TdmPrint print;
    // The export draws through this global pointer, so a printer has to be in place before the
    // button is clicked.
    dmPrint = &print;
    setResults(Sessions[1], { product(1, 20) });
    Sessions[1].SupplierMatches = BuildSupplierMatches(Sessions[1]).entries;
    supplierMatchListHooks().reportOptions = [](QWidget *, bool, char) {
        return std::optional<char>('A');
    };
    // The report asks for suppliers one at a time, unlike the page on screen, which asks for up to
    // eight in one request.
    peer.expectRequest(Command::SupplierListReport, EncodeSupplierListReportRequest(20))
        .sendReply(EncodeSupplierListReportReply(listRow(20)));
    connectToPeer();
    const QString file = dir.filePath(u"list.pdf"_s);
    // Queued beforehand as the answer to the question for a file name, which the export asks while
    // it runs.
    prompts.fileNames << file;
    list->ExportRptClick();
    expectPeerDone();

    EXPECT_FALSE(boxes().contains(u"info|Invalid Page Size"_s)) << boxes().join(u'\n').toStdString();
    // Letter: 8.5 by 11 inches.
    const QByteArray pdf = ReadFileBytes(file);
    const QRegularExpressionMatch box = QRegularExpression(uR"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"_s)
                                            .match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    // PDF sizes are in points, 72 to the inch: 8.5 inches are 612 and 11 inches are 792.
    EXPECT_EQ(box.captured(1).toDouble(), 612);
    EXPECT_EQ(box.captured(2).toDouble(), 792);
}

class SupplierListReportTest : public ::testing::Test
{
protected:
    SupplierListReportTest()
    {
        UseGoldenReportSettings();
        Settings.UseRegularPhoneNums = false;
        print.SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(15, 7)); });
        // Succeeds as often as the counter says and then fails, which lets a test lose the
        // connection after a chosen number of suppliers.
        source.connect = [this] { return connects-- > 0; };
        source.fetchRow = [this](qint32 id) -> std::optional<SupplierListRow> {
            // Recorded before the result is decided, so the list shows every id that was asked
            // for, including those that have no row.
            fetched.append(id);
            if (id == 0 || id == 30)
                return std::nullopt;
            return listRow(id);
        };
        source.personalId = [](const QString &n) { return n == u"20"_s ? u"P-20"_s : QString(); };
    }

    RecordedReport draw(const SupplierListReportInput &input, double width = 8.5,
                        double height = 11)
    {
        return RecordReport(width, height, [&](report::ReportCanvas &canvas) {
            DrawSupplierListReport(print, canvas, input, source);
        });
    }

    ClientGlobalsGuard globals;
    FakePrompts prompts;
    TdmPrint print;
    SupplierListReportSource source;
    // Far more than any report here needs, so the connection holds unless a test lowers the
    // number.
    int connects = 1000;
    QList<qint32> fetched;
};

TEST_F(SupplierListReportTest, Golden)
{
    SupplierListReportInput input;
    input.entries = { { 20, 1, 0 }, { 30, 0, 0 }, { 10, 0, 0 } };
    // Facts and entries are matched by index: two products for supplier 20, one for 30 and four
    // for 10, as the Matches column shows.
    input.facts = { { 2, 0 }, { 1, 0 }, { 4, 0 } };
    input.rowsToPrint = 3;
    input.pageCount = 1;
    input.description = u"Keyword: mugs"_s;
    const RecordedReport r = draw(input);
    EXPECT_FALSE(r.aborted);
    EXPECT_EQ(r.title, u"TAVO Zidede Supplier List"_s);
    // All three are fetched although only the first is tagged, so the default range prints every
    // entry.
    EXPECT_EQ(fetched, (QList<qint32> { 20, 30, 10 }));
    // Supplier 30 has no row: it prints nothing, yet [3] keeps its list number.
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 7.21 0.61 w=0.79 "Arial" 9 "PAGE 1 OF 1 "
text 3.72 0.61 w=1.06 "Arial" 9 "Supplier Match List"
text 3.82 0.76 w=0.86 "Arial" 9 "Keyword: mugs"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.19 w=0.12 "Arial" 8 "[1]"
text 0.97 1.19 w=0.40 "Arial" 8 "LINE 20"
text 4.72 1.19 w=0.85 "Arial" 8 "Phone  : 555-020"
text 6.59 1.19 w=0.60 "Arial" 8 "  Matches: 2"
text 0.97 1.32 w=1.25 "Arial" 8 "Company 20 (City20, ST)"
text 4.72 1.32 w=0.78 "Arial" 8 "Fax    : 800-120"
text 6.59 1.32 w=0.65 "Arial" 8 "  TAVO#    20"
text 0.97 1.44 w=0.89 "Arial" 8 "20@example.com"
text 4.72 1.44 w=0.67 "Arial" 8 "Pers.ID: P-20"
text 6.59 1.44 w=0.57 "Arial" 8 "  Rating:   A"
text 0.50 1.70 w=0.12 "Arial" 8 "[3]"
text 0.97 1.70 w=0.40 "Arial" 8 "LINE 10"
text 4.72 1.70 w=0.85 "Arial" 8 "Phone  : 555-010"
text 6.59 1.70 w=0.60 "Arial" 8 "  Matches: 4"
text 0.97 1.83 w=1.25 "Arial" 8 "Company 10 (City10, ST)"
text 4.72 1.83 w=0.78 "Arial" 8 "Fax    : 800-110"
text 6.59 1.83 w=0.65 "Arial" 8 "  TAVO#    10"
text 0.97 1.95 w=0.89 "Arial" 8 "10@example.com"
text 4.72 1.95 w=0.43 "Arial" 8 "Pers.ID: "
text 6.59 1.95 w=0.57 "Arial" 8 "  Rating:   A"
line 0.50 10.07 8.00 10.07 pen=0.75
text 0.50 10.21 w=0.86 "Arial" 9 "TAVO Zidede™"
text 6.89 10.21 w=1.11 "Arial" 8 "March 5,2024 3:07 pm"
text 0.50 10.34 w=1.64 "Arial" 6 "Copyright © 2024 TAVO.  All rights reserved."
text 7.08 10.34 w=0.92 "Arial" 6 "Acme Promotions (4321)"
)golden");
    EXPECT_EQ(report::DumpDocument(r.document), expected);
}

TEST_F(SupplierListReportTest, RangesAndFailures)
{
    SupplierListReportInput input;
    // Odd positions are tagged, which gives seven of fourteen: 101, 103 and so on up to 113.
    for (int i = 1; i <= 14; ++i)
        input.entries.append({ 100 + i, quint8(i % 2), 0 });
    input.facts = QList<SupplierMatchFacts>(14, { 1, 0 });

    // The report takes range, row count and page count from the caller, so the three have to
    // agree. For the tagged range that is seven rows on one page.
    input.range = 'S';
    input.rowsToPrint = 7;
    input.pageCount = 1;
    draw(input);
    EXPECT_EQ(fetched, (QList<qint32> { 101, 103, 105, 107, 109, 111, 113 }));

    // The record of fetched ids grows over successive drawings, so it is emptied before each new
    // check.
    fetched.clear();
    input.range = 'F';
    input.rowsToPrint = 12;
    const RecordedReport first = draw(input);
    EXPECT_EQ(fetched.size(), 12);
    EXPECT_EQ(first.document.pages.size(), 1u);

    fetched.clear();
    input.range = 'A';
    // Fourteen rows at twelve to a page run over to a second page.
    input.rowsToPrint = 14;
    input.pageCount = 2;
    EXPECT_EQ(draw(input).document.pages.size(), 2u);

    // The connection lost after two suppliers: the report ends there.
    fetched.clear();
    // The connection is tried before each supplier. The first two attempts succeed and the third
    // fails, so 103 is never asked for.
    connects = 2;
    draw(input);
    EXPECT_EQ(fetched, (QList<qint32> { 101, 102 }));

    // A page too small aborts before anything is asked.
    fetched.clear();
    connects = 1000;
    // A Letter page on its side is wide enough, but 8.5 inches of height fall short of the 10 the
    // report needs.
    EXPECT_TRUE(draw(input, 11, 8.5).aborted);
    EXPECT_TRUE(fetched.isEmpty());
}
