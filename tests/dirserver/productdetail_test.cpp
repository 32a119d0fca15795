// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// What the stand-in answers the product detail window: the product record (1050, the record of
// 1003) and the reader's preferred mark (1051).
#include "classicmugs.h"
#include "localdirserver.h"
#include "rawclient.h"
#include "samplecatalog.h"

#include "common/protocol/commands.h"
#include "common/protocol/productdetailcodec.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/tabrecord.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

using namespace ProductField;

// Asks a local server for product records and compares single fields, whole replies, or fields
// that must agree with each other. A record is one tab-separated text whose fields are addressed
// by the ProductField indices, and a request that cannot be served is answered with a lone NUL
// byte. Marks are set by one command and read back through the record, so the order of calls
// matters in those tests. The demo account is logged in before each test, and other accounts open
// their own connections to the same server to show what differs per reader.
const QByteArray kOk(1, '\1');
const QByteArray kRefused(1, '\0');
// The same byte as kRefused under another meaning: here it is the terminator of a text with
// nothing in it, there a status.
const QByteArray kEmptyText(1, '\0');

class DirServerProductDetail : public ::testing::Test
{
protected:
    // A fatal failure here makes the framework skip the test body, so the tests can rely on demo
    // being logged in.
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    }

    static QByteArray detail(RawClient &client, qint32 productId)
    {
        return client.request(Command::ProductDetail, int32Bytes(productId));
    }
    // The record's fields, split.
    static QByteArrayList fields(RawClient &client, qint32 productId)
    {
        // Callers index the result with at(), which needs a full record: the empty text splits
        // into a single empty field, so any index above 0 would be out of range.
        return WireFrame::replyText(detail(client, productId)).split('\t');
    }
    // Returns the raw status byte, kOk or kRefused. The mark stays on the server for the rest of
    // the test, so later reads in the same test see it.
    static QByteArray mark(RawClient &client, qint32 productId, bool preferred)
    {
        return client.request(
            Command::SetProductPreferred,
            EncodeProductPreferredRequest(QByteArray::number(productId), preferred));
    }

    // Must stay declared before demo, whose initializer asks for the port: members are built in
    // declaration order and destroyed in reverse. As a fixture member the server is new for each
    // test, so marks do not carry over.
    LocalDirServer server;
    RawClient demo { server.port() };
};

TEST_F(DirServerProductDetail, DetailIsTheProductRecord)
{
    for (const qint32 id : { 500001, 500002, 500003, 500004, 510001, 510002 }) {
        const QByteArray record = detail(demo, id);
        // Tabs separate the fields and none follows the last one, so Count fields give Count - 1
        // tabs.
        EXPECT_EQ(record.count('\t'), Count - 1) << id;
        EXPECT_TRUE(record.endsWith('\0')) << id;
        EXPECT_EQ(record, demo.request(Command::ProductRecord, int32Bytes(id))) << id;
    }
}

TEST_F(DirServerProductDetail, UnknownProductOrMalformedPayloadGetsTheEmptyText)
{
    // Three ids without a product, then wrong lengths: 3 bytes, 5 bytes and none where an id takes
    // 4. The 5-byte payload begins with a valid id, so it shows that extra bytes are not ignored.
    const QByteArray payloads[] = { int32Bytes(999999),
                                    int32Bytes(0),
                                    int32Bytes(-1),
                                    QByteArray("\1\0\0", 3),
                                    int32Bytes(500001) + '\0',
                                    {} };
    for (const QByteArray &payload : payloads)
        EXPECT_EQ(demo.request(Command::ProductDetail, payload), kEmptyText)
            << payload.toHex().constData();
    EXPECT_EQ(detail(demo, 500001).count('\t'), Count - 1) << "the connection is still in step";
}

TEST_F(DirServerProductDetail, CommandsNeedALogin)
{
    RawClient stranger(server.port());
    stranger.readGreeting();
    EXPECT_EQ(detail(stranger, 500001), QByteArray(1, '\0'));
    EXPECT_EQ(mark(stranger, 500001, true), kRefused);
    EXPECT_EQ(fields(demo, 500001).at(Preferred), "0") << "nothing was marked";
}

// Acme's classic mug fills every field the detail window, its report and its text read (but
// the second catalog page: 500002 has one).
TEST_F(DirServerProductDetail, ClassicMugsFillsEveryField)
{
    const QByteArray reply = detail(demo, 500001);
    const TabRecord record(reply);
    for (const auto &g : ClassicMugs::kFields)
        EXPECT_EQ(record.raw(g.field), QByteArrayView(g.value)) << "field " << g.field;

    // The advertisement it names is one the reader can fetch.
    const qint32 ad = record.integer(AdPictureId);
    // Fatal, so that no picture is requested for an id of 0, which is what a record without an
    // advertisement carries.
    ASSERT_GT(ad, 0);
    EXPECT_FALSE(demo.request(Command::PictureFile, int32Bytes(ad)).isEmpty());
}

// The other fixed products show the rules the first one cannot.
TEST_F(DirServerProductDetail, FixedProductsShowTheOtherRules)
{
    // Each row pins one field of one product, and the last column is only the label shown on
    // failure. An index such as PiecesPerUnit + 1 addresses the second price column of a field
    // repeated per column.
    const struct
    {
        qint32 product;
        int field;
        const char *value;
        const char *why;
    } cases[] = {
        { 500002, PriceCode, "3K", "nets only" },
        { 500002, MoreCatalogPages, "25", "a second catalog page" },
        { 500002, ListPriceCode, "3C", "list prices coded" },
        { 500002, ListPrice, "1.95", "list prices differ" },
        { 500002, Preferred, "1", "demo's sample mark" },
        { 500002, PictureVariants, "L", "no blank picture" },
        { 500002, Packaging, "Gift boxed.", "ends with a full stop already" },
        { 500002, AddColorRunCharge, "0.00", "no run charges" },
        { 500002, RunChargeCode, "", "no run charges, no code" },
        { 500002, EndUserVisible, "1", "for end users" },
        { 500003, PiecesPerUnit, "12", "priced by the dozen" },
        { 500003, PiecesPerUnit + 1, "12", "every column" },
        { 500003, ListPrice, "6.50", "list price as the catalog's" },
        { 500003, NotPictured, "1", "not pictured" },
        { 500003, PictureVariants, "", "no variants" },
        { 500003, SetupCharge, "0.00", "no setup" },
        { 500003, ToolingCharge, "60.00", "tooling only" },
        { 500003, ToolingChargeCode, "K", "a net charge beside coded prices" },
        { 500003, RushTimeLow, "0", "no rush" },
        { 500003, ComplianceNote, "", "no standards" },
        { 500003, Verified, "0", "not verified" },
        { 500003, VerifiedOn, "", "no verification date" },
        { 500004, PriceCode, "2K", "nets only" },
        { 500004, ListPriceCode, "2K", "list prices not coded either" },
        { 500004, PictureVariants, "B", "the blank picture only" },
        { 500004, MadeIn, "Canada", "origin" },
        { 500004, EnvironmentFriendly, "1", "environmentally friendly" },
        { 500004, Recyclable, "1", "recyclable" },
        { 500004, ComplianceNote, "BPA Free", "first standard" },
        { 500004, MoreComplianceNote, "FDA", "the rest" },
        { 500004, CatalogExpiry, "12/31/2026", "Maple Leaf's catalog" },
    };
    // The record is requested again for each row. The size check is fatal because at() below needs
    // the index to exist, so a short record ends the test and leaves the remaining rows unchecked.
    for (const auto &c : cases) {
        const QByteArrayList record = fields(demo, c.product);
        ASSERT_EQ(record.size(), Count);
        EXPECT_EQ(record.at(c.field), c.value) << c.product << " " << c.why;
    }
}

// Rules every record keeps, generated products included: what the window reads together agrees.
TEST_F(DirServerProductDetail, GeneratedRecordsAgreeWithThemselves)
{
    // These count how often the special cases occur. They must end above 0, so the test cannot
    // pass because all ids were skipped or because the generated products never reach the branches
    // of the rules.
    int notDecorated = 0;
    int netsOnly = 0;
    int equalListPrices = 0;
    for (qint32 id = 510001; id < 510061; ++id) {
        const QByteArray reply = detail(demo, id);
        if (reply == kEmptyText)
            continue;
        const TabRecord r(reply);
        SCOPED_TRACE(id);
        EXPECT_EQ(r.flag(NotDecorated), r.raw(DecorationMethod).isEmpty());
        EXPECT_EQ(r.raw(ImprintArea).isEmpty(), r.flag(NotDecorated));
        // Checked in one direction only: a product without a picture has no variants, but a
        // pictured one without variants is not rejected.
        if (r.flag(NotPictured)) {
            EXPECT_EQ(r.raw(PictureVariants), "");
        }
        EXPECT_EQ(r.raw(CatalogExpiry).isEmpty(), r.integer(CatalogYear) == 0);
        EXPECT_EQ(r.raw(VerifiedOn).isEmpty(), !r.flag(Verified));
        // A run charge code must be present exactly when there is a charge to code: a charge of
        // 0.00 goes with an empty code, one of 0.20 needs a code.
        EXPECT_EQ(r.raw(RunChargeCode).isEmpty(), r.number(AddColorRunCharge) <= 0);
        EXPECT_GE(r.integer(ProductionTimeHigh), r.integer(ProductionTimeLow));
        // A quantity above 0 means the column is in use. Used columns must carry a list price and
        // a pieces-per-unit value, and unused ones must leave both empty rather than 0.
        for (int n = 0; n < PriceColumns; ++n) {
            const bool column = r.integer(Quantity + n) > 0;
            EXPECT_EQ(!r.raw(ListPrice + n).isEmpty(), column) << "column " << n;
            EXPECT_EQ(!r.raw(PiecesPerUnit + n).isEmpty(), column) << "column " << n;
        }
        notDecorated += r.flag(NotDecorated);
        netsOnly += r.raw(PriceCode).contains('K');
        // The quantity test keeps out products without a first price column, where two empty
        // prices would count as equal.
        equalListPrices += r.integer(Quantity) > 0 && r.raw(ListPrice) == r.raw(CatalogPrice);
    }
    EXPECT_GT(notDecorated, 0);
    EXPECT_GT(netsOnly, 0);
    EXPECT_GT(equalListPrices, 0);
}

// The mark is the reader's own: set, read back by 1050 and 1003, cleared; another account
// never sees it.
TEST_F(DirServerProductDetail, PreferredMarkIsTheReadersOwn)
{
    RawClient demo9(server.port());
    ASSERT_EQ(demo9.login("demo9", "demo123"), "OK\t10009");

    ASSERT_EQ(fields(demo, 500001).at(Preferred), "0");
    EXPECT_EQ(mark(demo, 500001, true), kOk);
    EXPECT_EQ(fields(demo, 500001).at(Preferred), "1");
    EXPECT_EQ(WireFrame::replyText(demo.request(Command::ProductRecord, int32Bytes(500001)))
                  .split('\t')
                  .at(Preferred),
              "1");
    EXPECT_EQ(fields(demo9, 500001).at(Preferred), "0") << "another account";
    EXPECT_EQ(fields(demo, 500003).at(Preferred), "0") << "another product";

    EXPECT_EQ(mark(demo, 500001, false), kOk);
    EXPECT_EQ(fields(demo, 500001).at(Preferred), "0");
    EXPECT_EQ(mark(demo, 500001, false), kOk) << "clearing twice";
    EXPECT_EQ(fields(demo9, 500002).at(Preferred), "0") << "demo's sample mark is demo's";
}

// The product's own mark outranks the mark on all its supplier's products (1065), in both
// directions.
TEST_F(DirServerProductDetail, ProductMarkOutranksTheSuppliers)
{
    // In this command a second field of 0 sets the supplier's mark and 1 takes it away, as the
    // reads after each call show.
    ASSERT_EQ(demo.requestText(Command::SetSupplierProductsPreferred, "50001\t0"),
              QByteArray("\1"));
    EXPECT_EQ(fields(demo, 500003).at(Preferred), "1") << "the supplier's mark";
    EXPECT_EQ(fields(demo, 500004).at(Preferred), "0") << "another supplier";
    // Clearing has to be stored as the product's own choice. If it merely removed an entry, the
    // supplier's mark would show through and the next read would give 1.
    EXPECT_EQ(mark(demo, 500003, false), kOk);
    EXPECT_EQ(fields(demo, 500003).at(Preferred), "0") << "the product's own mark";

    ASSERT_EQ(demo.requestText(Command::SetSupplierProductsPreferred, "50001\t1"),
              QByteArray("\1"));
    // This product has no mark of its own, so it follows the supplier's. 500002 keeps its 1
    // because the sample data marks the product itself.
    EXPECT_EQ(fields(demo, 500001).at(Preferred), "0");
    EXPECT_EQ(fields(demo, 500002).at(Preferred), "1") << "demo's own mark on the product";
}

// A refusal the client can show: the mark is kept only for a product the directory has and a
// payload that reads.
TEST_F(DirServerProductDetail, PreferredMarkRefusesUnknownProductsAndMalformedPayloads)
{
    EXPECT_EQ(mark(demo, 999999, true), kRefused) << "unknown product";
    EXPECT_EQ(mark(demo, 0, true), kRefused) << "product 0";
    // In order: no flag, a flag other than 0 or 1, a third field after a trailing tab, an id that
    // is not a number, an empty id, a word as flag, and no text at all.
    const char *const malformed[]
        = { "500001", "500001\t2", "500001\t1\t", "abc\t1", "\t1", "500001\tyes", "" };
    for (const char *text : malformed) {
        // The terminator is added so that only the text itself is wrong, not the framing of the
        // payload.
        EXPECT_EQ(demo.request(Command::SetProductPreferred, QByteArray(text).append('\0')),
                  kRefused)
            << text;
    }
    EXPECT_EQ(fields(demo, 500001).at(Preferred), "0") << "nothing was kept";
}

// An account of subtype 7 sees no net prices (nor the advertisement, as it sees no ads);
// everything else reads as for any other account.
TEST_F(DirServerProductDetail, SubtypeSevenGetsNoNetPrices)
{
    RawClient demo7(server.port());
    ASSERT_EQ(demo7.login("demo7", "demo123"), "OK\t10007");
    for (const qint32 id : { 500001, 500002, 500004 }) {
        // Demo's record serves as the template: only the fields that should differ are changed,
        // and the comparison of the full lists then proves that all others are equal.
        QByteArrayList expected = fields(demo, id);
        ASSERT_EQ(expected.size(), Count);
        // Without a net price in demo's record, clearing it below would change nothing and the
        // comparison would not show that the price is withheld.
        ASSERT_FALSE(expected.at(NetPrice).isEmpty()) << id;
        // The fields are emptied, not removed, so the later indices keep their positions and the
        // record still has Count fields.
        for (int n = 0; n < PriceColumns; ++n)
            expected[NetPrice + n].clear();
        expected[AdPictureId] = "0";
        expected[Preferred] = "0"; // demo's own mark on 500002
        EXPECT_EQ(fields(demo7, id), expected) << id;
        EXPECT_EQ(detail(demo7, id), demo7.request(Command::ProductRecord, int32Bytes(id))) << id;
    }
}

} // namespace
