// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/productsortrun.h"

#include "client/search/sort/sortkeys.h"
#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/protocol/sortkeyscodec.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

namespace {

struct Product
{
    qint32 id;
    qint32 supplier;
    qint32 category = 0;
    qint32 quantity = 0;
};

QByteArray Text(const QByteArray &text)
{
    return WireFrame::textPayload(text);
}

// A payload exactly as written, its zero byte included.
template<qsizetype N> QByteArray Bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

const QByteArray kZipKey = QByteArray("60601\t1");

class ProductSortRunTest : public LoggedInPeerTest
{
protected:
    ProductSortRunTest()
    {
        Settings = userrec();
        tab.SortState = { 5, -1, 5, -1, 1, 1 };
    }

    void setResults(const QList<Product> &products)
    {
        tab.Results = { ProductListEntry {} };
        for (const Product &p : products) {
            ProductListEntry e;
            e.ProductId = p.id;
            e.SupplierId = p.supplier;
            e.CategoryId = p.category;
            e.MinQuantity = p.quantity;
            tab.Results.append(e);
        }
        tab.ResultCount = int(products.size());
        tab.ShownCount = tab.ResultCount;
    }

    QList<qint32> ids() const
    {
        QList<qint32> out;
        for (qsizetype i = 1; i < tab.Results.size(); ++i)
            out << tab.Results[i].ProductId;
        return out;
    }
    QList<qint32> suppliers() const
    {
        QList<qint32> out;
        for (qsizetype i = 1; i < tab.Results.size(); ++i)
            out << tab.Results[i].SupplierId;
        return out;
    }

    bool run(SortChoice choice, const QString &zip = {}, bool inCountry = false)
    {
        ProductSortRun sort(tab, cm);
        const bool ran = sort.Run(choice, zip, inCountry);
        lastSorted = sort.Sorted();
        return ran;
    }

    // Four products of three suppliers, none next to its like.
    void fourProducts() { setResults({ { 101, 30 }, { 102, 10 }, { 103, 20 }, { 104, 10 } }); }

    void expectOrigin(const QByteArray &zip, const QByteArray &reply)
    {
        peer.expectRequest(Command::ProximityOrigin, Text(zip)).sendReply(reply);
    }

    SessionRec tab;
    bool lastSorted = false;
};

// Distances from the zip code's origin, fetched once per supplier; suppliers without a
// location or, staying within the country, in another one come last. A second sort with the
// same zip code and choice asks nothing; another choice asks again.
TEST_F(ProductSortRunTest, ProximityFetchesDistancesOncePerZipAndChoice)
{
    setResults({ { 101, 30 }, { 102, 10 }, { 103, 20 }, { 104, 10 }, { 105, 40 } });
    expectOrigin("60601", EncodeProximityOrigin({ 100, 100, "US" }));
    const QList<SupplierLocation> locations {
        { 103, 104, "US" }, // 10: 5 away
        { 0, 50, "US" }, // 20: no location
        { 104, 103, "us" }, // 30: 5 away, the same country in other letters
        { 101, 100, "CA" }, // 40: 1 away, another country
    };
    peer.expectRequest(Command::SupplierLocations, Bytes("0,10,20,30,40\0"))
        .sendReply(EncodeSupplierLocationsReply(locations));
    connectToPeer();

    ASSERT_TRUE(run({ SortKey::Proximity, 1, -1, 1 }, "60601", true));
    expectPeerDone();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(suppliers(), QList<qint32>({ 10, 10, 30, 20, 40 }));
    EXPECT_EQ(tab.Results[1].Distance, 5.0f);
    EXPECT_EQ(tab.Results[4].Distance, ProductSortRun::unknownDistance());
    EXPECT_EQ(tab.Results[5].Distance, ProductSortRun::unknownDistance());
    EXPECT_EQ(SortCacheOf(tab).ProximityKey, kZipKey);
    EXPECT_EQ(tab.SortState, (std::array<int, 6> { 19, -1, 19, -1, 1, 1 }));
    EXPECT_EQ(Settings.ProximityZip, QStringLiteral("60601"));
    EXPECT_TRUE(Settings.ProximitySortInCountry);

    // The same zip code and choice: nothing is asked, the order turns round.
    peer.expectSilence(200);
    ASSERT_TRUE(run({ SortKey::Proximity, -1, -1, 1 }, "60601", true));
    expectPeerDone();
    EXPECT_EQ(suppliers(), QList<qint32>({ 40, 20, 30, 10, 10 }));

    // Leaving the country: asked again, and supplier 40 is now the nearest.
    expectOrigin("60601", EncodeProximityOrigin({ 100, 100, "US" }));
    peer.expectRequest(Command::SupplierLocations, Bytes("0,10,20,30,40\0"))
        .sendReply(EncodeSupplierLocationsReply(locations));
    ASSERT_TRUE(run({ SortKey::Proximity, 1, -1, 1 }, "60601", false));
    expectPeerDone();
    EXPECT_EQ(suppliers(), QList<qint32>({ 40, 10, 10, 30, 20 }));
    EXPECT_EQ(SortCacheOf(tab).ProximityKey, QByteArray("60601\t0"));
    EXPECT_FALSE(Settings.ProximitySortInCountry);
}

// An origin that is not a reply of exactly 12 bytes, or an unknown zip code, ends the sort
// with the zip code notice; the distances held and their key stay as they were, and the
// connection stays in step for the next request.
TEST_F(ProductSortRunTest, UnusableOriginEndsTheSortAndCachesNothing)
{
    struct Case
    {
        const char *name;
        QByteArray reply;
    };
    QByteArray longer = EncodeProximityOrigin({ 100, 100, "US" });
    longer.append('\0');
    const QList<Case> cases {
        { "11 bytes", EncodeProximityOrigin({ 100, 100, "US" }).left(11) },
        { "13 bytes", longer },
        { "x unknown", EncodeProximityOrigin({ -1, 100, "US" }) },
        { "y unknown", EncodeProximityOrigin({ 100, -1, "US" }) },
    };
    connectToPeer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fourProducts();
        SortCacheOf(tab).ProximityKey = "10001\t1";
        prompts.shown.clear();
        expectOrigin("60601", c.reply);
        EXPECT_FALSE(run({ SortKey::Proximity, 1, -1, 1 }, "60601", true));
        expectPeerDone();
        EXPECT_EQ(boxes(),
                  QStringList { QStringLiteral("information|Incorrect or Missing Zip Code") });
        EXPECT_EQ(SortCacheOf(tab).ProximityKey, QByteArray("10001\t1"));
        for (qsizetype i = 1; i < tab.Results.size(); ++i)
            EXPECT_EQ(tab.Results[i].Distance, 0.0f);
        EXPECT_EQ(tab.SortState, (std::array<int, 6> { 5, -1, 5, -1, 1, 1 }));
        // The grouping pass ran, so the list is drawn again.
        EXPECT_TRUE(lastSorted);
        EXPECT_EQ(suppliers(), QList<qint32>({ 10, 10, 20, 30 }));
    }
    // Still in step: the next request gets its own reply.
    peer.expectRequest(Command::SupplierRatingsForSort, Bytes("0,10,20,30\0"))
        .sendReply(EncodeCountedReply({ "1000", "2000", "3000" }));
    fourProducts();
    EXPECT_TRUE(run({ SortKey::AverageRating, -1, -1, 1 }));
    expectPeerDone();
    EXPECT_EQ(suppliers(), QList<qint32>({ 30, 20, 10, 10 }));
}

// A reply to a value request that answers for fewer ids than were sent warns and ends the sort;
// an empty one ends it silently. Either way SortState stays, and the list is drawn again in
// the grouping pass's order.
TEST_F(ProductSortRunTest, ShortOrEmptyReplyEndsTheSortAndKeepsSortState)
{
    struct Case
    {
        const char *name;
        int key;
        quint16 command;
        QByteArray payload;
        QByteArray reply;
        QStringList boxes;
    };
    const QStringList warning { QStringLiteral("warning|Could not complete the sort") };
    const QByteArray names = Bytes("LINESORT\t0,10,20,30\0");
    const QList<Case> cases {
        { "line names one short", SortKey::LineName, Command::NameSortKeys, names,
          EncodeCountedReply({ "Acme", "Bolt" }), warning },
        { "line names empty", SortKey::LineName, Command::NameSortKeys, names, {}, {} },
        { "ratings one short", SortKey::OwnRating, Command::SupplierRatingsForSort,
          Bytes("0,10,20,30\0"), EncodeCountedReply({ "1", "2" }), warning },
        { "categories counted wrong", SortKey::Category, Command::CategorySortRanks,
          Bytes("0,10,20,30\0"), "4\ta\tb\tc\td", warning },
        { "item numbers one short", SortKey::ItemNumber, Command::CodeSortKeys,
          Bytes("ITEMNUM\t0,101,102,103,104\0"), EncodeCountedReply({ "A", "B", "C" }), warning },
    };
    connectToPeer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Categories follow the suppliers here, so every grouping pass gives one order.
        setResults({ { 101, 30, 30 }, { 102, 10, 10 }, { 103, 20, 20 }, { 104, 10, 10 } });
        prompts.shown.clear();
        peer.expectRequest(c.command, c.payload).sendReply(c.reply);
        EXPECT_FALSE(run({ c.key, 1, -1, 1 }));
        expectPeerDone();
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(tab.SortState, (std::array<int, 6> { 5, -1, 5, -1, 1, 1 }));
        EXPECT_TRUE(lastSorted);
        EXPECT_FALSE(SortCacheOf(tab).RatingsLoaded);
        if (c.key != SortKey::ItemNumber) {
            EXPECT_EQ(suppliers(), QList<qint32>({ 10, 10, 20, 30 }));
        }
    }
}

// Ratings are fetched once per result set: 3250 sorts as 3 by the average and as 250 by the
// user's own rating.
TEST_F(ProductSortRunTest, RatingsAreFetchedOnceAndSplitIntoAverageAndOwn)
{
    fourProducts();
    peer.expectRequest(Command::SupplierRatingsForSort, Bytes("0,10,20,30\0"))
        .sendReply(EncodeCountedReply({ "3250", "4100", "3900" }));
    connectToPeer();

    ASSERT_TRUE(run({ SortKey::AverageRating, -1, -1, 1 }));
    expectPeerDone();
    EXPECT_TRUE(SortCacheOf(tab).RatingsLoaded);
    EXPECT_EQ(tab.Results[1].RatingValue, 4100);
    // 4, then the two 3s by supplier, the larger first as the direction says.
    EXPECT_EQ(suppliers(), QList<qint32>({ 20, 30, 10, 10 }));

    peer.expectSilence(200);
    ASSERT_TRUE(run({ SortKey::OwnRating, -1, -1, 1 }));
    expectPeerDone();
    EXPECT_EQ(suppliers(), QList<qint32>({ 30, 10, 10, 20 }));
    EXPECT_EQ(tab.SortState, (std::array<int, 6> { 21, -1, 21, -1, -1, 1 }));
}

// Matches per supplier are counted in the results: the supplier with most products first, and
// suppliers with as many products by their number.
TEST_F(ProductSortRunTest, MatchesPerSupplierPutTheLargestSupplierFirst)
{
    setResults(
        { { 101, 7 }, { 102, 5 }, { 103, 9 }, { 104, 5 }, { 105, 7 }, { 106, 5 }, { 107, 2 } });
    ASSERT_TRUE(run({ SortKey::SupplierMatches, -1, -1, 1 }));
    EXPECT_TRUE(SortCacheOf(tab).MatchesCounted);
    EXPECT_EQ(suppliers(), QList<qint32>({ 5, 5, 5, 7, 7, 9, 2 }));
    EXPECT_EQ(tab.Results[1].MatchValue, 300005);
    EXPECT_EQ(tab.Results[7].MatchValue, 100002);
}

// Text keys: each distinct supplier's or category's text is asked for once, every product's
// code in the order of a grouping by product; the texts compare without regard to case and
// move with their entries through the sub-key's grouping pass.
TEST_F(ProductSortRunTest, TextKeysAndSubKeysOrderByTheFetchedTexts)
{
    setResults({ { 104, 30, 9 }, { 101, 10, 8 }, { 103, 20, 7 }, { 102, 10, 7 } });
    peer.expectRequest(Command::NameSortKeys, Bytes("COSORT\t0,10,20,30\0"))
        .sendReply(EncodeCountedReply({ "beta", "Alpha", "BETA" }));
    peer.expectRequest(Command::CategorySortRanks, Bytes("0,7,8,9\0"))
        .sendReply(EncodeCountedReply({ "B", "a", "c" }));
    connectToPeer();

    ASSERT_TRUE(run({ SortKey::CompanyName, 1, SortKey::Category, 1 }));
    expectPeerDone();
    // Alpha (20); then beta (10) and BETA (30) as equals, by category rank: a, B, c.
    EXPECT_EQ(ids(), QList<qint32>({ 103, 101, 102, 104 }));
    EXPECT_EQ(tab.SortState, (std::array<int, 6> { 16, 7, 16, 7, 1, 1 }));

    peer.expectRequest(Command::CodeSortKeys, Bytes("TPC\t0,101,102,103,104\0"))
        .sendReply(EncodeCountedReply({ "z1", "Y2", "x3", "w4" }));
    ASSERT_TRUE(run({ SortKey::Tpc, 1, -1, 1 }));
    expectPeerDone();
    EXPECT_EQ(ids(), QList<qint32>({ 104, 103, 102, 101 }));
}

// Cancel during a preparation ends the sort before anything is asked.
TEST_F(ProductSortRunTest, CancelEndsThePreparation)
{
    fourProducts();
    connectToPeer();
    peer.expectSilence(200);
    ProductSortRun sort(tab, cm);
    int calls = 0;
    sort.setKeepGoing([&calls] { return ++calls < 2; });
    EXPECT_FALSE(sort.Run({ SortKey::AverageRating, -1, -1, 1 }, {}, false));
    expectPeerDone();
    EXPECT_FALSE(SortCacheOf(tab).RatingsLoaded);
    EXPECT_EQ(tab.SortState, (std::array<int, 6> { 5, -1, 5, -1, 1, 1 }));
}

TEST_F(ProductSortRunTest, NoConnectionEndsTheSort)
{
    fourProducts();
    refuseConnect();
    EXPECT_FALSE(run({ SortKey::LineName, 1, -1, 1 }));
    EXPECT_EQ(tab.SortState, (std::array<int, 6> { 5, -1, 5, -1, 1, 1 }));
}

// A new search forgets what the sorts worked out; the results themselves are the caller's.
TEST(ProductSortCacheTest, ForgetSortCacheKeepsTheResults)
{
    SessionRec tab;
    ProductSortCache &cache = SortCacheOf(tab);
    cache.ProximityKey = "60601\t1";
    cache.RatingsLoaded = true;
    cache.MatchesCounted = true;
    tab.ResultCount = 3;

    ForgetSortCache(tab);

    EXPECT_TRUE(SortCacheOf(tab).ProximityKey.isEmpty());
    EXPECT_FALSE(SortCacheOf(tab).RatingsLoaded);
    EXPECT_FALSE(SortCacheOf(tab).MatchesCounted);
    EXPECT_EQ(tab.ResultCount, 3) << "the results themselves are the caller's";
}

} // namespace
