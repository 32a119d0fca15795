// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productdetailtab.h"

#include "client/base/tabfields.h"
#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/protocol/productdetailcodec.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"
#include "tests/client/detail/productsession.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/productrecordtext.h"
#include "tests/client/support/supplierwindowsession.h"
#include "tests/support/testdata.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
namespace F = ProductField;
namespace S = SupplierField;

namespace {

// Preferred starts as "2", which is neither of the values a save writes, so a test can tell an
// untouched field from one set to 0 or 1.
QByteArray productOf(qint32 id, qint32 supplier)
{
    return ProductRecordText({ { F::Id, QByteArray::number(id) },
                               { F::SupplierNumber, QByteArray::number(supplier) },
                               { F::Name, "Pen" },
                               { F::Preferred, "2" } });
}

// The tab the detail works on: products 101, 102, ... of the given suppliers at positions
// 1, 2, ..., and the record of supplier 4711 already loaded.
class ProductDetailTabTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        OpenProductSearchSession();
        // Positions 1 and 2 belong to supplier 4711, 3 and 4 to 5000, and 5 to 6000.
        setResults({ 4711, 4711, 5000, 5000, 6000 });
        tab().SupplierText = SupplierRecordText({ { S::Number, "4711" } });
    }
    static SessionRec &tab() { return Sessions[1]; }
    static void setResults(const QList<qint32> &suppliers)
    {
        SessionRec &r = tab();
        // Index 0 of both lists holds a filler, because positions count from 1. A position is
        // looked up in ResultOrder first, and the number found there is the index into Results.
        r.Results = { ProductListEntry {} };
        r.ResultOrder = { 0 };
        for (int i = 0; i < suppliers.size(); ++i) {
            r.Results << ProductListEntry { .ProductId = 101 + i, .SupplierId = suppliers[i] };
            // The order is the plain one: position 3 leads to Results[3], which is product 103.
            r.ResultOrder << i + 1;
        }
        // Leaves the filler out: five products give 5, although both lists hold six entries.
        r.ShownCount = int(suppliers.size());
        r.CurrentResult = 1;
    }
    void expectDetail(qint32 id, const QByteArray &reply)
    {
        peer.expectRequest(Command::ProductDetail, Int32Bytes(id)).sendReply(reply);
    }
    // Takes the product id from the position by the numbering of setResults, so position 2 asks
    // for product 102. Tests that replace the list or close the window build on the same numbers.
    ProductFetch fetch(int position, bool refetchSupplier = false)
    {
        return FetchListedProduct(CM, tab(), { .position = position, .productId = 100 + position },
                                  refetchSupplier, &guard);
    }

    // Passed as the object whose end abandons a request. It lives as long as the fixture, so
    // requests made through fetch() are not abandoned.
    QObject guard;
};

TEST_F(ProductDetailTabTest, SelectingTakesThePositionAndPullsBackOnesPastTheList)
{
    const struct
    {
        int position;
        bool listed;
        int current;
    } cases[] = { { 3, true, 3 }, { 5, true, 5 }, { 9, false, 5 }, { 0, false, 0 } };
    for (const auto &c : cases) {
        // Starts each case from 2, a value none of them expects, so a position that was not
        // written shows up.
        tab().CurrentResult = 2;
        // The id 1 belongs to no listed product and positions 3 and 5 are still taken: the
        // position alone decides. 9 is refused but moves the current position back to 5, the last
        // one.
        EXPECT_EQ(SelectListedProduct(tab(), { .position = c.position, .productId = 1 }), c.listed)
            << c.position;
        EXPECT_EQ(tab().CurrentResult, c.current) << c.position;
    }
    // An order that points past the results holds no product there.
    tab().ResultOrder[4] = 99;
    // Position 4 is within the list, but its order entry 99 lies beyond the six results. The
    // lookup must give null rather than read past the end.
    EXPECT_FALSE(SelectListedProduct(tab(), { .position = 4, .productId = 104 }));
    EXPECT_EQ(ListEntryAt(tab(), 4), nullptr);
}

TEST_F(ProductDetailTabTest, TheSupplierStepsStartFromTheCurrentProduct)
{
    tab().CurrentResult = 1;
    // Products 1 and 2 share supplier 4711, so the step goes to 3.
    EXPECT_EQ(PositionPastSupplier(tab(), 1), 3);
    tab().CurrentResult = 4;
    // From 4 it passes 3, also of supplier 5000, and lands on 2.
    EXPECT_EQ(PositionPastSupplier(tab(), -1), 2);
    tab().CurrentResult = 0;
    // Position 0 means that no product is current, so there is no supplier to step away from.
    EXPECT_EQ(PositionPastSupplier(tab(), 1), std::nullopt);
}

TEST_F(ProductDetailTabTest, AFetchedProductIsViewedAndItsSupplierLoaded)
{
    connectToPeer();
    // No supplier request is expected here, since the record of 4711 was loaded in SetUp.
    expectDetail(102, productOf(102, 4711));
    EXPECT_EQ(fetch(2), ProductFetch::Fetched);
    EXPECT_EQ(tab().ProductText, productOf(102, 4711));
    EXPECT_EQ(tab().Results[2].Viewed, 1);

    // Another supplier's product brings its record; asked again only when refetching.
    const QByteArray other = SupplierRecordText({ { S::Number, "5000" } });
    expectDetail(103, productOf(103, 5000));
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(5000)).sendReply(other);
    EXPECT_EQ(fetch(3), ProductFetch::Fetched);
    expectDetail(103, productOf(103, 5000));
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(5000)).sendReply(other);
    // The record of 5000 is already loaded by the fetch before, so only the refetch flag causes
    // the second supplier request.
    EXPECT_EQ(fetch(3, true), ProductFetch::Fetched);
    expectPeerDone();
    EXPECT_EQ(tab().SupplierText, other);
}

TEST_F(ProductDetailTabTest, AGoneProductOrSupplierIsSaidAndTheListKeepsItsMarks)
{
    connectToPeer();
    // An empty reply stands for a product that no longer exists. The fetch reports it, and the
    // entry is not marked as viewed.
    expectDetail(102, QByteArray());
    EXPECT_EQ(fetch(2), ProductFetch::Gone);
    EXPECT_EQ(tab().ProductText, QByteArray());
    EXPECT_EQ(tab().Results[2].Viewed, 0);

    expectDetail(103, productOf(103, 5000));
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(5000)).sendReply(QByteArray());
    EXPECT_EQ(fetch(3), ProductFetch::NoSupplier);
    expectPeerDone();
    // The product itself did arrive, so its text is kept although its supplier is missing.
    EXPECT_EQ(tab().ProductText, productOf(103, 5000));
}

TEST_F(ProductDetailTabTest, ANewListMeanwhileIsNotMarkedAndAClosedWindowChangesNothing)
{
    connectToPeer();
    // The list is replaced while the request waits: position 2 now holds product 900.
    peer.expectRequest(Command::ProductDetail, Int32Bytes(102))
        .wait(200)
        .sendReply(productOf(102, 4711));
    // Fires after 50 ms while the reply is held back for 200 ms. This works because the fetch lets
    // events run while it waits.
    QTimer::singleShot(50, [] { tab().Results[2].ProductId = 900; });
    EXPECT_EQ(fetch(2), ProductFetch::Fetched);
    // The entry now holds 900 and not the 102 that was fetched, so marking it would flag a product
    // nobody opened. The fetch still counts as successful.
    EXPECT_EQ(tab().Results[2].Viewed, 0);

    tab().ProductText = "kept";
    // Stands in for the detail window and is destroyed halfway through the request. From then on
    // the fetch must neither store the reply nor mark the entry.
    auto window = std::make_unique<QObject>();
    peer.expectRequest(Command::ProductDetail, Int32Bytes(103))
        .wait(200)
        .sendReply(productOf(103, 4711));
    QTimer::singleShot(50, [&] { window.reset(); });
    EXPECT_EQ(FetchListedProduct(CM, tab(), { .position = 3, .productId = 103 }, false,
                                 window.get()),
              ProductFetch::Abandoned);
    expectPeerDone();
    EXPECT_EQ(tab().ProductText, "kept");
    EXPECT_EQ(tab().Results[3].Viewed, 0);
}

TEST_F(ProductDetailTabTest, NoConnectionAsksNothing)
{
    refuseConnect();
    tab().ProductText = "kept";
    EXPECT_EQ(fetch(2), ProductFetch::NoConnection);
    // A null connection gives the same result as one that cannot connect, and the loaded product
    // text stays.
    EXPECT_EQ(FetchListedProduct(nullptr, tab(), { .position = 2, .productId = 102 }, false,
                                 &guard),
              ProductFetch::NoConnection);
    EXPECT_EQ(tab().ProductText, "kept");
    QByteArray record = productOf(101, 4711);
    // The save keeps to the same rule: without a connection the record must come back byte for
    // byte.
    EXPECT_EQ(SaveProductPreferred(CM, record, true, &guard), PreferredSave::NoConnection);
    EXPECT_EQ(record, productOf(101, 4711));
}

TEST_F(ProductDetailTabTest, ThePreferredMarkIsWrittenOnlyWhenTheServerTookIt)
{
    connectToPeer();
    const struct
    {
        bool preferred;
        char reply;
        PreferredSave result;
        int field;
    } cases[] = { { true, '\x01', PreferredSave::Saved, 1 },
                  { false, '\x01', PreferredSave::Saved, 0 },
                  { true, '\0', PreferredSave::Refused, 2 } };
    for (const auto &c : cases) {
        QByteArray record = productOf(101, 4711);
        // The reply is a single byte: 1 when the server took the mark, 0 when it refused.
        peer.expectRequest(Command::SetProductPreferred,
                           EncodeProductPreferredRequest("101", c.preferred))
            .sendReply(QByteArray(1, c.reply));
        EXPECT_EQ(SaveProductPreferred(CM, record, c.preferred, &guard), c.result);
        // Saved marks read 1 or 0, while the refused one still reads the 2 from productOf.
        EXPECT_EQ(GetTabFieldInt(record, F::Preferred), c.field) << c.preferred << int(c.reply);
    }
    expectPeerDone();

    // A window closed while the server answers leaves the record alone.
    QByteArray record = productOf(101, 4711);
    auto window = std::make_unique<QObject>();
    peer.expectRequest(Command::SetProductPreferred, EncodeProductPreferredRequest("101", true))
        .wait(200)
        .sendReply(QByteArray(1, '\x01'));
    QTimer::singleShot(50, [&] { window.reset(); });
    EXPECT_EQ(SaveProductPreferred(CM, record, true, window.get()), PreferredSave::Abandoned);
    expectPeerDone();
    EXPECT_EQ(record, productOf(101, 4711));
}

TEST_F(ProductDetailTabTest, LeavingShowsTheWindowThatOpenedTheProduct)
{
    FakeTabStrip tabs;
    SetSessionTabStrip(&tabs);
    QWidget opener;
    // Without a window to go back to, no tab is activated.
    ReturnToBackForm(tab(), nullptr);
    EXPECT_EQ(tabs.active, nullptr);
    ReturnToBackForm(tab(), &opener);
    EXPECT_EQ(tabs.active, &opener);
    // The strip is a local object, so the global pointer has to be cleared before it goes out of
    // scope.
    SetSessionTabStrip(nullptr);
}

} // namespace
