// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// What the stand-in answers the match list: its pages with thumbnails (1002), the product
// record (1003) and the store link (1068).
#include "classicmugs.h"
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "dirserver/areas/products/matchlisthandlers.h"

#include "common/protocol/commands.h"
#include "common/protocol/listpagecodec.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/sortkeyscodec.h"
#include "common/protocol/storelinkcodec.h"
#include "common/protocol/tabrecord.h"
#include "common/wireframe.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Asks for list pages, product records and store links over one connection logged in as demo, and
// compares the replies with literal fields or with the pictures decoded from them. Well-formed
// page requests go through page(), which encodes the request and decodes the reply; malformed ones
// are sent as raw bytes. Tests that need another account, or no login, open a second connection to
// the same server.
class DirServerMatchList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
    }

    // The decoder is told how many valid ids were asked for. The result is empty when the reply
    // cannot be decoded, so tests check it before they look at entries.
    std::optional<QList<ListPageItem>> page(const ListPageRequest &request)
    {
        return DecodeListPageReply(
            client.request(Command::ProductListPage, EncodeListPageRequest(request)),
            request.validCount);
    }

    // Must stay declared before client, whose initializer asks it for the port. Members are
    // destroyed in reverse order, so the connection also goes before the server.
    LocalDirServer server;
    RawClient client { server.port() };
};

// The last three fields are the flags, the production days and their upper end. The mugs take 5 to
// 7 days; an upper end of 0, as for the bottles, means that there is no range. A Q among the
// flags, as for the caps, marks a product without a picture.
const QByteArray kClassicMugs
    = "12\tAC-1001\tClassic Mugs\tcoffee ceramic mug tumbler\tACME PROMO\tSPV\t5\t7";
const QByteArray kSportCaps
    = "30\tAC-1003\tSport Caps\tcap hat baseball cotton\tACME PROMO\tQ\t10\t14";
const QByteArray kWaterBottles
    = "8\tML-2001\tEco Water Bottles\tbottle water sport flask recycled\tMAPLE LEAF\tPV\t5\t0";

} // namespace

TEST_F(DirServerMatchList, PageEntriesCarryTheListFieldsInRequestOrder)
{
    // Two zero slots after the valid ids: a page that reaches past the last product.
    const auto items
        = page({ 4, ListPageOption::HighRes, { 500003, 999999, 500004, 500001, 0, 0 } });
    ASSERT_TRUE(items);
    // Six slots were sent with a valid count of 4, so the two zero slots produce no entries.
    ASSERT_EQ(items->size(), 4);
    EXPECT_EQ(items->at(0).text, kSportCaps);
    // The unknown id keeps its place, so entries can still be matched to the ids by position.
    EXPECT_EQ(items->at(1).text, "") << "an unknown product: every field empty";
    EXPECT_EQ(items->at(2).text, kWaterBottles);
    EXPECT_EQ(items->at(3).text, kClassicMugs);
    // HighRes was set in this request without Pictures, and alone it brings no thumbnails.
    for (const ListPageItem &item : *items)
        EXPECT_TRUE(item.jpeg.isEmpty()) << "no pictures unless asked for";

    // Company names in field 4 instead of the line names.
    const auto named = page({ 2, ListPageOption::CompanyNames, { 500001, 500004 } });
    ASSERT_TRUE(named);
    EXPECT_EQ(TabRecord(named->at(0).text).text(ListPageField::LineName),
              u"Acme Sample Promotions");
    EXPECT_EQ(TabRecord(named->at(1).text).text(ListPageField::LineName),
              u"Maple Leaf Specialties");
}

TEST_F(DirServerMatchList, ThumbnailsComeAtTheResolutionAskedFor)
{
    using namespace ListPageOption;
    const struct
    {
        const char *name;
        int options;
        int side;
    } cases[] = {
        { "low resolution", Pictures, MatchListHandlers::kLowResThumbnail },
        { "high resolution", Pictures + HighRes, MatchListHandlers::kHighResThumbnail },
        { "a tile view, high resolution, company names", Pictures + Tiles + HighRes + CompanyNames,
          MatchListHandlers::kHighResThumbnail },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The product without a picture stands between two that have one, so an empty picture must
        // not shift the entry after it.
        const auto items = page({ 3, c.options, { 500001, 500003, 500002 } });
        ASSERT_TRUE(items);
        ASSERT_EQ(items->size(), 3);
        for (const int k : { 0, 2 }) {
            const QImage picture = QImage::fromData(items->at(k).jpeg, "JPG");
            ASSERT_FALSE(picture.isNull()) << k;
            EXPECT_EQ(picture.size(), QSize(c.side, c.side)) << k;
        }
        EXPECT_TRUE(items->at(1).jpeg.isEmpty()) << "the caps have no picture in the catalog";
        // Two products give different images, which one fixed placeholder of the right size would
        // not.
        EXPECT_NE(items->at(0).jpeg, items->at(2).jpeg);
    }
    // The same product gives the same picture, from the cache or not.
    EXPECT_EQ(page({ 1, Pictures, { 500001 } })->at(0).jpeg,
              page({ 2, Pictures, { 500002, 500001 } })->at(1).jpeg);
}

// A whole page of generated products: every entry decodes, and a product shows a thumbnail
// exactly when its flags do not say the catalog has no picture.
TEST_F(DirServerMatchList, AFullPageMatchesPicturesToTheirFlags)
{
    ListPageRequest request { 75, ListPageOption::Pictures + ListPageOption::HighRes, {} };
    // Fills the 75 slots with ids 1000001 to 1000075.
    for (int n = 0; n < 75; ++n)
        request.ids.append(1000001 + n);
    const auto items = page(request);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 75);
    int withPicture = 0;
    for (int n = 0; n < 75; ++n) {
        SCOPED_TRACE(n);
        const TabRecord fields(items->at(n).text);
        EXPECT_FALSE(fields.raw(ListPageField::ItemNumber).isEmpty());
        EXPECT_GT(fields.integer(ListPageField::ProductionDays), 0);
        // Zero stands for no upper end; otherwise it must lie above the production days, so a
        // range such as 5 to 5 fails.
        const int upper = fields.integer(ListPageField::UpperProductionDays);
        EXPECT_TRUE(upper == 0 || upper > fields.integer(ListPageField::ProductionDays));
        const bool noPicture = fields.raw(ListPageField::Flags).contains('Q');
        EXPECT_EQ(items->at(n).jpeg.isEmpty(), noPicture);
        withPicture += noPicture ? 0 : 1;
    }
    // The two bounds keep the comparison in the loop meaningful: more than 50 entries must have a
    // picture, and at least one must not. A page with all 75 pictures would never test the flagged
    // case.
    EXPECT_GT(withPicture, 50);
    EXPECT_LT(withPicture, 75);
}

// The first integer of a request holds the count of valid ids plus the options in its hundreds,
// and the id slots follow. A refused page is an empty reply, not a page with no entries.
TEST_F(DirServerMatchList, MalformedPageRequestsGetAnEmptyReply)
{
    // Announces three valid ids but brings a single slot.
    QByteArray tooFewSlots;
    WireFrame::appendInt32(tooFewSlots, 3);
    WireFrame::appendInt32(tooFewSlots, 500001);
    // Has a count of 1 that fits its one slot, so the hundreds are what gets it refused.
    QByteArray notAnOption;
    WireFrame::appendInt32(notAnOption, 3200 + 1);
    WireFrame::appendInt32(notAnOption, 500001);
    const struct
    {
        const char *name;
        QByteArray payload;
    } cases[] = {
        { "empty", {} },
        { "not whole integers", QByteArray("\x01\x00\x00", 3) },
        { "more valid ids than slots", tooFewSlots },
        { "hundreds that are no options", notAnOption },
        { "no valid id", EncodeListPageRequest({ 0, ListPageOption::Pictures, { 0, 0 } }) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(client.request(Command::ProductListPage, c.payload), QByteArray()) << c.name;
    EXPECT_TRUE(page({ 1, 0, { 500001 } })) << "the connection is still in step";
}

TEST_F(DirServerMatchList, ProductRecordCarriesEveryFieldTheListReads)
{
    const QByteArray reply = client.request(Command::ProductRecord, int32Bytes(500001));
    ASSERT_TRUE(reply.endsWith('\0'));
    // Tabs separate the fields and none follows the last, so there is one tab fewer than there are
    // fields.
    EXPECT_EQ(reply.count('\t'), ProductField::Count - 1);
    const TabRecord record(reply);
    // The category's number is looked up from the server instead of being written down here. The
    // length 5 takes the literal's zero byte along as the end of the text.
    const QByteArray mugs
        = QByteArray::number(int32From(client.request(Command::CategoryNumber, QByteArray("Mugs", 5))));
    // Zero is also what a refused lookup answers, and comparing field 2 with it would prove
    // nothing.
    ASSERT_NE(mugs, "0");
    using namespace ProductField;
    for (const auto &f : ClassicMugs::kFields)
        EXPECT_EQ(record.raw(f.field), QByteArrayView(f.value)) << f.field;
    const struct
    {
        int field;
        const char *value;
    } fields[] = {
        // Fields 1 and 2 are the numbers the specials list (1026) narrows to.
        { 1, "500001" },
        { 2, mugs.constData() },
        { 99, "" },
    };
    for (const auto &f : fields)
        EXPECT_EQ(record.raw(f.field), QByteArrayView(f.value)) << f.field;
    EXPECT_EQ(record.text(Description),
              u"Classic Mugs in White, Red. Screen printed with your logo. Made in United States."
              u" Meets FDA, Prop 65.");

    // Kept in a variable because the record does not copy the bytes; built on a temporary, it
    // would be left pointing at freed memory.
    const QByteArray capsReply = client.request(Command::ProductRecord, int32Bytes(500003));
    const TabRecord caps(capsReply); // views into the reply
    EXPECT_EQ(caps.raw(PriceCode), "2D");
    // The quantities are consecutive fields counted from Quantity, so + 1 is the second one, 288,
    // and + 2 the third, which the caps leave empty.
    EXPECT_EQ(caps.raw(Quantity + 1), "288");
    EXPECT_EQ(caps.raw(Quantity + 2), "");
    EXPECT_EQ(caps.raw(SpecialAvailable), "0");
    EXPECT_EQ(caps.raw(Verified), "0");

    // Nothing to say about an unknown product or a payload that is no product id.
    for (const QByteArray &payload : { int32Bytes(999999), int32Bytes(0), QByteArray("\1\0\0", 3) })
        EXPECT_EQ(client.request(Command::ProductRecord, payload), QByteArray(1, '\0'));
}

TEST_F(DirServerMatchList, StoreLinkListsTheItemNumbersForAStoreSearch)
{
    // The encoder makes a whole payload, while requestText takes bare text, so replyText unwraps
    // it first. The item numbers follow the order of the request, and the unknown product leaves
    // no gap between the commas, unlike on a list page.
    EXPECT_EQ(client.requestText(
                  Command::StoreLink,
                  WireFrame::replyText(EncodeStoreLinkRequest({ 500004, 999999, 500001 }))),
              "ML-2001,AC-1001")
        << "unknown products are left out";
    EXPECT_EQ(client.requestText(Command::StoreLink, "500001"), "") << "no tab after the id";
    EXPECT_EQ(client.requestText(Command::StoreLink, ""), "");
    // One id more than the limit, all of them a product that exists, so it is the length of the
    // list that gets the empty answer.
    EXPECT_EQ(client.requestText(Command::StoreLink,
                                 WireFrame::replyText(EncodeStoreLinkRequest(
                                     QList<qint32>(kMaxIdListIds + 1, 500001)))),
              "")
        << "more products than a search finds";

    // The request below is well formed and names a known product, so the empty answer comes from
    // the account.
    RawClient noStore(server.port());
    ASSERT_EQ(noStore.login("demo2", "demo123"), "OK\t10002");
    EXPECT_EQ(noStore.requestText(Command::StoreLink, "500001\t"), "");
}

// The fixture's own client stays logged in meanwhile, so this also shows that a session on one
// connection does not serve another.
TEST_F(DirServerMatchList, CommandsNeedALogin)
{
    RawClient stranger(server.port());
    stranger.readGreeting();
    EXPECT_EQ(
        stranger.request(Command::ProductListPage, EncodeListPageRequest({ 1, 0, { 500001 } })),
        QByteArray());
    // The texts: the empty text.
    EXPECT_EQ(stranger.request(Command::ProductRecord, int32Bytes(500001)), QByteArray(1, '\0'));
    // Sent with request(), which takes the encoded payload as it is, so the zero byte of the reply
    // stays visible.
    EXPECT_EQ(stranger.request(Command::StoreLink, EncodeStoreLinkRequest({ 500001 })),
              QByteArray(1, '\0'));
}
