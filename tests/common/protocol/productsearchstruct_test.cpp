// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/picklist.h"
#include "common/protocol/productsearch.h"
#include "common/protocol/searchlists.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

ProductSearchRequest filled()
{
    ProductSearchRequest r;
    r.categoryId = 123;
    r.keywords = QStringLiteral("(mug OR cup) AND red*");
    r.basicKeywordMode = true;
    r.allWords = QStringLiteral("a b");
    r.anyWords = QStringLiteral("c");
    r.phrase = QStringLiteral("d e");
    r.excludeWords = QStringLiteral("f");
    r.itemName = QStringLiteral("Caf\u00e9");
    r.itemNumbers = QStringLiteral("AC-1,AC-2");
    r.productCodes = QStringLiteral("5000011");
    r.productIds = QStringLiteral("1,2,3");
    r.themes = QStringLiteral("Eco");
    r.colors = QStringLiteral("Red OR Blue");
    r.includeAssorted = true;
    r.lowPrice = 12.5;
    r.highPrice = 100;
    r.quantity = 250;
    r.priceType = 'N';
    r.minPriceCode = 'C';
    r.decoration = QStringLiteral("Embroidery");
    r.origin = QStringLiteral("CN");
    r.compliance = QStringLiteral("Prop 65");
    r.catalogPage = QStringLiteral("12");
    r.supplierId = 1001;
    r.suppliers = QStringLiteral("1001 |1003 ");
    r.region = QStringLiteral("Midwest");
    r.zipCode = QStringLiteral("60601");
    r.radius = 50;
    r.prefGroups = QStringLiteral("E0,2");
    r.tradeShowId = 7;
    r.productionDays = QStringLiteral("10");
    r.includeRush = false;
    r.minRating = QStringLiteral("A+");
    r.options = -1;
    return r;
}

} // namespace

TEST(ProtocolProductSearch, RequestFieldsInTheirTextForm)
{
    const QByteArray text = EncodeProductSearchRequest(filled());
    const QList<QByteArray> f = text.split('\t');
    ASSERT_EQ(f.size(), 35); // 34 fields, each ended by a tab
    EXPECT_EQ(f[34], "");
    EXPECT_EQ(f[0], "123");
    EXPECT_EQ(f[2], "1");
    EXPECT_EQ(f[7], "Caf\xe9"); // Windows-1252
    EXPECT_EQ(f[13], "Y");
    EXPECT_EQ(f[14], "12.5");
    EXPECT_EQ(f[15], "100");
    EXPECT_EQ(f[17], "N");
    EXPECT_EQ(f[18], "C");
    EXPECT_EQ(f[31], "N");
    EXPECT_EQ(f[33], "-1");
    // Defaults: no price is 0, no price code a blank, a tab in a text a blank.
    ProductSearchRequest plain;
    plain.minPriceCode = '\0';
    plain.keywords = QStringLiteral("a\tb");
    const QList<QByteArray> g = EncodeProductSearchRequest(plain).split('\t');
    EXPECT_EQ(g[1], "a b");
    EXPECT_EQ(g[14], "0");
    EXPECT_EQ(g[18], " ");
    EXPECT_EQ(g[13], "N");
}

TEST(ProtocolProductSearch, RequestRoundTripsAndRefusesMalformedOnes)
{
    const ProductSearchRequest r = filled();
    const QByteArray text = EncodeProductSearchRequest(r);
    EXPECT_EQ(DecodeProductSearchRequest(WireFrame::textPayload(text)), r);
    QByteArray badNumber = text;
    badNumber.replace("\t250\t", "\t25x\t");
    QByteArray badFlag = text;
    badFlag.replace("\tY\t", "\tyes\t");
    QByteArray longCode = text;
    longCode.replace("\tN\tC\t", "\tN\tCC\t");
    const QByteArray cases[] = { QByteArray(),
                                 text.chopped(1),
                                 text + "x\t",
                                 badNumber,
                                 badFlag,
                                 longCode,
                                 text.left(text.indexOf('\t')) };
    for (const QByteArray &bytes : cases)
        EXPECT_FALSE(DecodeProductSearchRequest(bytes)) << bytes.constData();
}

TEST(ProtocolProductSearch, ReplyRoundTripsWithItsSkippedEntryZero)
{
    ProductSearchReply reply;
    reply.status = ProductSearchReply::Warning;
    reply.message = QStringLiteral("More");
    reply.description = QStringLiteral("mug");
    SearchReplyEntry e;
    e.productId = 500001;
    e.supplierId = 1001;
    e.catalogPrice = 2.5;
    e.netPrice = 1.5;
    e.categoryId = 42;
    e.minQuantity = 100;
    e.popularity = 900;
    e.stdProductionDays = 5;
    e.rushProductionDays = 2;
    e.priceCode = 'C';
    e.preference = 3;
    e.verified = 1;
    reply.entries = { e, SearchReplyEntry {} };
    const QByteArray body = EncodeProductSearchReply(reply);
    ASSERT_EQ(body.size(), 8 + 5 + 4 + 48 * 3);
    EXPECT_EQ(body.mid(17, 48), QByteArray(48, '\0')); // entry 0
    EXPECT_EQ(WireFrame::readInt32(body.constData() + 17 + 48), 500001);
    EXPECT_EQ(body.at(17 + 48 + 40), 'C');
    EXPECT_EQ(DecodeProductSearchReply(body), reply);
}

// The decoder reads only what the body holds and sizes nothing by an unchecked count.
TEST(ProtocolProductSearch, ReplyDecoderIsBoundedByTheData)
{
    ProductSearchReply reply;
    reply.entries = { SearchReplyEntry {} };
    const QByteArray good = EncodeProductSearchReply(reply);
    QByteArray hugeCount = good;
    hugeCount.replace(4, 4, QByteArray("\xff\xff\xff\x3f", 4));
    QByteArray negativeCount = good;
    negativeCount.replace(4, 4, QByteArray("\xff\xff\xff\xff", 4));
    const QByteArray noZero = QByteArray(8, '\0') + "message without end";
    const QByteArray cases[] = { QByteArray(), good.left(7),  good.chopped(1), good + 'x',
                                 hugeCount,    negativeCount, noZero };
    for (const QByteArray &bytes : cases)
        EXPECT_FALSE(DecodeProductSearchReply(bytes)) << bytes.size();
    EXPECT_TRUE(DecodeProductSearchReply(good));
}

TEST(ProtocolPickList, RequestsRoundTripAndRefuseMalformedOnes)
{
    const PickListRequest fill { 6, 12, QStringLiteral("RED"), -1, 19 };
    EXPECT_EQ(EncodePickListRequest(fill), "6\t12\tRED\t-1\t19");
    EXPECT_EQ(DecodePickListRequest(WireFrame::textPayload("6\t12\tRED\t-1\t19")), fill);
    for (const char *bad :
         { "6\t12\tRED\t-1", "6\t12\tRED\t2\t19", "x\t12\tRED\t0\t19", "6\t12\tRED\t0\t19\t" })
        EXPECT_FALSE(DecodePickListRequest(QByteArray(bad))) << bad;
    const KnownWordRequest known { 1, 0, QStringLiteral("MUG") };
    EXPECT_EQ(DecodeKnownWordRequest(EncodeKnownWordRequest(known)), known);
    EXPECT_FALSE(DecodeKnownWordRequest(QByteArray("1\tMUG")));
    const WordChangeRequest change { 'T', 0, QStringLiteral("Eco"), QStringLiteral("*") };
    EXPECT_EQ(EncodeWordChangeRequest(change), "T\t0\tEco\t*");
    EXPECT_EQ(DecodeWordChangeRequest(EncodeWordChangeRequest(change)), change);
    EXPECT_FALSE(DecodeWordChangeRequest(QByteArray("TT\t0\tEco\t*")));
    EXPECT_EQ(DecodePickListReply(QByteArray("A\tB\t\tC\0D", 9)), QStringList({ "A", "B" }));
    EXPECT_EQ(DecodeWordChangeReply(EncodeWordChangeReply({ true, {} })),
              WordChangeReply({ true, {} }));
    EXPECT_EQ(DecodeWordChangeReply(EncodeWordChangeReply({ false, QStringLiteral("No") })),
              WordChangeReply({ false, QStringLiteral("No") }));
}

TEST(ProtocolSearchLists, SectionsEndAtEndMarksOrEmptyTokens)
{
    const SearchLists lists { { "CN-China" },
                              { { QStringLiteral("Chicago Promo Expo"), 7 } },
                              { "Prop 65" } };
    EXPECT_EQ(EncodeSearchLists(lists),
              QByteArray("CN-China\t*END*\tChicago Promo Expo\t7\t*END*\tProp 65\t*END*\t\0", 57));
    EXPECT_EQ(DecodeSearchLists(EncodeSearchLists(lists)), lists);
    // An empty token ends the reading; a name without its number is dropped.
    const SearchLists cut = DecodeSearchLists(QByteArray("A\t*END*\tShow\t"));
    EXPECT_EQ(cut.origins, QStringList({ "A" }));
    EXPECT_TRUE(cut.tradeShows.isEmpty());
    EXPECT_TRUE(DecodeSearchLists(QByteArray()).origins.isEmpty());
}
