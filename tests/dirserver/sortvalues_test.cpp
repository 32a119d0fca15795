// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The values the product list's sorts fetch from the stand-in: proximity origins (1010),
// supplier locations (1011), ratings (1022), category ranks (1031), supplier names (1052) and
// product codes (1053).
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/protocol/sortkeyscodec.h"
#include "common/wireframe.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test starts its own server and logs in as demo. The helpers wrap one command each, or a
// family of commands with the same reply form, and turn a reply that does not decode into a value
// the tests can compare.
class DirServerSortValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
    }

    // The size check is an EXPECT because the ASSERT macros can only be used in functions
    // returning void. After a bad reply the caller gets a default origin and the test goes on,
    // already marked as failed.
    ProximityOrigin origin(const QByteArray &zip)
    {
        const QByteArray reply
            = client.request(Command::ProximityOrigin, WireFrame::textPayload(zip));
        EXPECT_EQ(reply.size(), ProximityOrigin::Size) << zip.constData();
        return DecodeProximityOrigin(reply).value_or(ProximityOrigin {});
    }
    // The decoder is told how many values to expect. A reply it rejects becomes the single entry
    // "<no reply>", which cannot be mistaken for the empty list that a request without ids
    // expects.
    QList<QByteArray> counted(quint16 code, const QByteArray &payload, int expected)
    {
        return DecodeCountedReply(client.request(code, WireFrame::textPayload(payload)), expected)
            .value_or(QList<QByteArray> { "<no reply>" });
    }
    // Falls back to an empty list when the reply does not decode, so a caller must check the size
    // before indexing.
    QList<SupplierLocation> locations(const QList<qint32> &ids)
    {
        return DecodeSupplierLocationsReply(
                   client.request(Command::SupplierLocations,
                                  WireFrame::textPayload(EncodeIdList(ids))),
                   int(ids.size()))
            .value_or(QList<SupplierLocation> {});
    }

    // Declared before client, whose initialiser needs the port.
    LocalDirServer server;
    RawClient client { server.port() };
};

// Straight-line distance on the plane the origins are given in; the test on miles checks that its
// unit is right.
double distance(const ProximityOrigin &a, const ProximityOrigin &b)
{
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

} // namespace

TEST_F(DirServerSortValues, ProximityOriginOfKnownAndUnknownZipCodes)
{
    // Covers the spellings that must be accepted, with spaces around the code, without the inner
    // space or in lower case, and those that must not: an unused code, an empty one, one a digit
    // short, and one with quotes in it, which is just another unknown code.
    const struct
    {
        const char *zip;
        bool known;
        const char *country;
    } cases[] = {
        { "60601", true, "US" },   { " 02108 ", true, "US" },
        { "M5V 2T6", true, "CA" }, { "m5v2t6", true, "CA" },
        { "99999", false, "" },    { "", false, "" },
        { "6060", false, "" },     { "60601' OR '1'='1", false, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zip);
        const ProximityOrigin o = origin(c.zip);
        EXPECT_EQ(o.known(), c.known);
        EXPECT_EQ(o.country, c.country);
        if (c.known) {
            EXPECT_GT(o.x, 0);
            EXPECT_GT(o.y, 0);
        } else {
            // Both coordinates are -1 for an unknown zip code, while a supplier without a place
            // gets 0 and 0 from the locations command.
            EXPECT_EQ(o.x, -1);
            EXPECT_EQ(o.y, -1);
        }
    }
    EXPECT_EQ(origin("m5v2t6"), origin("M5V 2T6"));
}

// The plane's distances are miles, close to the true ones.
TEST_F(DirServerSortValues, DistancesBetweenOriginsAreMiles)
{
    const struct
    {
        const char *from;
        const char *to;
        double miles; // great-circle
    } cases[] = {
        { "60601", "53202", 82 }, // Chicago, Milwaukee
        { "60601", "M5V 2T6", 436 }, // Chicago, Toronto
        { "10001", "02108", 190 }, // New York, Boston
        { "98101", "33131", 2734 }, // Seattle, Miami
    };
    // The tolerance grows with the distance: 3 percent allows about 2.5 miles on the 82 to
    // Milwaukee and about 82 on the 2734 to Miami.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        EXPECT_NEAR(distance(origin(c.from), origin(c.to)), c.miles, c.miles * 0.03);
    }
}

// A proximity sort measures from the account's own zip code unless the user gives another:
// every account's zip code must be a known place.
TEST_F(DirServerSortValues, EveryAccountsZipCodeIsAKnownOrigin)
{
    SampleCatalog catalog(1);
    ASSERT_TRUE(catalog.isReady());
    QSqlQuery zips
        = catalog.store.prepare(QStringLiteral("SELECT DISTINCT mail_zip FROM accounts"));
    ASSERT_TRUE(DirStore::exec(zips));
    int count = 0;
    while (zips.next()) {
        const QByteArray zip = zips.value(0).toString().toLatin1();
        EXPECT_TRUE(origin(zip).known()) << zip.constData();
        ++count;
    }
    // Keeps the test from passing on a query that returned no rows.
    EXPECT_GT(count, 1);
}

TEST_F(DirServerSortValues, SupplierLocationsInTheOrderSent)
{
    SampleCatalog catalog(1);
    ASSERT_TRUE(catalog.isReady());
    // Picks the lowest-numbered supplier that has products but a latitude of 0, which is how the
    // traits table marks a missing place. Asking the data saves fixing an id that could change
    // with the samples.
    QSqlQuery unplaced = catalog.store.prepare(QStringLiteral(
        "SELECT t.supplier_id FROM supplier_traits t JOIN products p"
        " ON p.supplier_id = t.supplier_id WHERE t.latitude = 0 ORDER BY t.supplier_id LIMIT 1"));
    ASSERT_TRUE(DirStore::exec(unplaced));
    ASSERT_TRUE(unplaced.next()) << "a supplier with products has no place";
    const qint32 noPlace = unplaced.value(0).toInt();

    // The ids are out of numeric order with an unknown one among them, so sorting the answers or
    // dropping 999 would move the later places and fail the checks by position.
    const QList<SupplierLocation> found = locations({ 50001, 999, 50003, noPlace, 50002 });
    ASSERT_EQ(found.size(), 5);
    const ProximityOrigin chicago = origin("60601");
    // Acme is compared with the origin of its own city's zip code, so the two commands must place
    // it on the same plane; distances between them would mean nothing otherwise.
    EXPECT_NEAR(found[0].x, chicago.x, 0.01);
    EXPECT_NEAR(found[0].y, chicago.y, 0.01);
    EXPECT_EQ(found[0].country, "US");
    EXPECT_EQ(found[1], (SupplierLocation { 0, 0, "" })) << "no such supplier";
    const ProximityOrigin toronto = origin("M5V 2T6");
    EXPECT_NEAR(found[2].x, toronto.x, 0.01);
    EXPECT_EQ(found[2].country, "CA");
    EXPECT_EQ(found[3].x, 0);
    EXPECT_EQ(found[3].y, 0);
    EXPECT_EQ(found[4].country, "US");
    EXPECT_NEAR(std::hypot(found[4].x - found[0].x, found[4].y - found[0].y), 850, 50)
        << "Boston from Chicago";
    EXPECT_EQ(locations({}), QList<SupplierLocation>());
}

// A value is the average in tenths times 1000, plus the reader's own rating: 3.9 and 850 give 39 *
// 1000 + 850 = 39850. A supplier with neither gives "0", an unknown one an empty value. The 0 that
// opens the list is not an id, so four values come back for five numbers.
TEST_F(DirServerSortValues, RatingsJoinTheAverageGradeAndTheReadersOwn)
{
    // Acme averages 3.9 (A+ 5 reports, B 3, A 1, B 3), Maple Leaf 3.0 (B 2), Northwind has no
    // grade; demo rates Acme 850 and Maple Leaf 420 itself, demo2 nobody.
    EXPECT_EQ(counted(Command::SupplierRatingsForSort, "0,50001,50002,50003,999", 4),
              (QList<QByteArray> { "39850", "0", "30420", "" }));
    // A second login is needed because the own rating follows the account. For demo2 the averages
    // stay and the last three digits are zero: 39000 where demo gets 39850.
    RawClient demo2(server.port());
    ASSERT_EQ(demo2.login("demo2", "demo123"), "OK\t10002");
    EXPECT_EQ(DecodeCountedReply(demo2.request(Command::SupplierRatingsForSort,
                                               WireFrame::textPayload("0,50001,50003")),
                                 2),
              (QList<QByteArray> { "39000", "30000" }));
}

// The generated suppliers' ratings differ, so a rating sort means something.
TEST_F(DirServerSortValues, GeneratedSuppliersHaveManyDifferentRatings)
{
    QList<qint32> ids;
    for (int n = 0; n < 20; ++n)
        ids.append(51001 + n);
    const QList<QByteArray> values
        = counted(Command::SupplierRatingsForSort, EncodeIdList(ids), int(ids.size()));
    ASSERT_EQ(values.size(), ids.size());
    QSet<int> averages;
    QSet<int> own;
    for (const QByteArray &value : values) {
        // An unknown supplier's value is empty and would not convert, so this also proves that all
        // twenty ids exist.
        bool ok = false;
        const int number = value.toInt(&ok);
        ASSERT_TRUE(ok) << value.constData();
        EXPECT_LE(number / 1000, 50);
        // Takes the value apart again: 39850 / 1000 is 39, the average in tenths, and 39850 % 1000
        // is 850, the reader's own rating.
        averages.insert(number / 1000);
        own.insert(number % 1000);
    }
    EXPECT_GE(averages.size(), 4);
    EXPECT_GE(own.size(), 3);
}

TEST_F(DirServerSortValues, NamesCategoriesAndCodesByTheirIds)
{
    // The category numbers are asked from the server, so the test does not depend on how the
    // samples number them.
    const QByteArray mugs = QByteArray::number(
        int32From(client.request(Command::CategoryNumber, WireFrame::textPayload("Mugs"))));
    const QByteArray pens = QByteArray::number(
        int32From(client.request(Command::CategoryNumber, WireFrame::textPayload("Pens"))));
    // The word before the tab chooses which key is fetched. The first 0 only opens the list; a
    // later 0, as between pens and mugs, is an id without a match and gets an empty value. An id
    // sent twice is answered twice, and a list with no ids gives no values.
    const struct
    {
        quint16 code;
        QByteArray payload;
        QList<QByteArray> values;
    } cases[] = {
        { Command::CategorySortRanks, "0," + pens + ",0," + mugs, { "Pens", "", "Mugs" } },
        { Command::NameSortKeys,
          "LINESORT\t0,50003,999,50001",
          { "MAPLE LEAF", "", "ACME PROMO" } },
        { Command::NameSortKeys,
          "COSORT\t0,50001,50002",
          { "Acme Sample Promotions", "Northwind Imprints" } },
        { Command::CodeSortKeys,
          "ITEMNUM\t0,500004,999999,500001,500001",
          { "ML-2001", "", "AC-1001", "AC-1001" } },
        { Command::CodeSortKeys, "TPC\t0,500002,500003", { "5000022", "5000033" } },
        { Command::NameSortKeys, "LINESORT\t0", {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payload.constData());
        EXPECT_EQ(counted(c.code, c.payload, int(c.values.size())), c.values);
    }
}

TEST_F(DirServerSortValues, MalformedPayloadsGetAnEmptyText)
{
    // The faults are a missing opening 0, an empty text, a trailing comma, an id that is not a
    // number, a missing, unknown or lower-case kind, and a field too many.
    const struct
    {
        quint16 code;
        const char *payload;
    } cases[] = {
        { Command::SupplierLocations, "50001,50003" },
        { Command::SupplierLocations, "" },
        { Command::SupplierRatingsForSort, "0,50001," },
        { Command::CategorySortRanks, "0,x" },
        { Command::NameSortKeys, "0,50001" },
        { Command::NameSortKeys, "NAMESORT\t0,50001" },
        { Command::NameSortKeys, "linesort\t0,50001" },
        { Command::CodeSortKeys, "ITEMNUM\t0,1\tTPC" },
        { Command::CodeSortKeys, "UPIC\t0,500001" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payload);
        // One zero byte is the whole reply: a list with one bad part is refused entirely, with no
        // values for its good ids.
        EXPECT_EQ(client.request(c.code, WireFrame::textPayload(c.payload)), QByteArray(1, '\0'));
    }
}

// A sort by item number sends every product of the search, up to 10,000: far longer than a
// text command's payload may be.
TEST_F(DirServerSortValues, AnIdListOfEverySearchResultIsAnswered)
{
    // The ids run from 1000001 to 1001000 and repeat ten times, so entry 1000 asks for the same
    // product as entry 0.
    QList<qint32> ids;
    for (int n = 0; n < 10000; ++n)
        ids.append(1000001 + n % 1000);
    const QByteArray payload
        = WireFrame::textPayload(EncodeSortKeysRequest({ kItemNumberSortKind, ids }));
    // Seven digits and a comma for each of 10,000 ids make about 80,000 bytes, over the 65,536
    // compared with here.
    ASSERT_GT(payload.size(), 64 * 1024);
    // The payload has already been through textPayload, and counted applies it again, so the
    // closing byte is taken off first.
    const QList<QByteArray> codes = counted(Command::CodeSortKeys, payload.chopped(1), 10000);
    ASSERT_EQ(codes.size(), 10000);
    EXPECT_FALSE(codes.first().isEmpty());
    EXPECT_EQ(codes.at(1000), codes.at(0));
    // The next command is answered normally, so the long request was read to its end and left
    // nothing behind in the stream.
    EXPECT_EQ(client.request(Command::StayAlive), QByteArray(1, '\1'));
}

// ... and no more: a longer list is refused as a malformed one, and the connection goes on.
TEST_F(DirServerSortValues, AnIdListLongerThanASearchFindsIsRefused)
{
    // One id over the limit. All are the same valid supplier, so the length alone decides:
    // repeated ids count towards it.
    const QList<qint32> ids(kMaxIdListIds + 1, 50001);
    const struct
    {
        quint16 code;
        QByteArray payload;
    } cases[] = {
        { Command::SupplierLocations, EncodeIdList(ids) },
        { Command::SupplierRatingsForSort, EncodeIdList(ids) },
        { Command::CategorySortRanks, EncodeIdList(ids) },
        { Command::NameSortKeys, EncodeSortKeysRequest({ kLineSortKind, ids }) },
        { Command::CodeSortKeys, EncodeSortKeysRequest({ kItemNumberSortKind, ids }) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(client.request(c.code, WireFrame::textPayload(c.payload)), QByteArray(1, '\0'));
    }
    EXPECT_EQ(client.request(Command::StayAlive), QByteArray(1, '\1'));
}

TEST_F(DirServerSortValues, CommandsNeedALogin)
{
    // The greeting has to be read first, or it would be taken for the reply to the first command.
    RawClient stranger(server.port());
    stranger.readGreeting();
    // The origin keeps its twelve bytes, as an unknown place.
    const std::optional<ProximityOrigin> refused = DecodeProximityOrigin(
        stranger.request(Command::ProximityOrigin, WireFrame::textPayload("60601")));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->known());
    // This list is well formed and gets values after a login, so the empty text here comes from
    // the missing login and not from the payload.
    for (const quint16 code : { Command::SupplierLocations, Command::SupplierRatingsForSort,
                                Command::CategorySortRanks }) {
        EXPECT_EQ(stranger.request(code, WireFrame::textPayload("0,50001")), QByteArray(1, '\0'))
            << code;
    }
    for (const quint16 code : { Command::NameSortKeys, Command::CodeSortKeys })
        EXPECT_EQ(stranger.request(code, WireFrame::textPayload("TPC\t0,1")), QByteArray(1, '\0'))
            << code;
}
