// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/protocol/productsearchreply.h"
#include "common/protocol/productsearchrequest.h"
#include "common/protocol/searchlistscodec.h"
#include "common/protocol/wordlistcodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace SearchOption;

// Drives a directory server through a client connection and checks the answers to product
// searches, word lists, known words and word changes. The fixture starts a server and logs in as
// demo before a test body runs, and its helpers encode a request, send it and decode the reply, so
// the tests compare plain ids, words and flags. Tests of malformed input go round the helpers and
// send raw bytes, because the encoders write only well-formed requests. Expected hits rest on the
// fixed sample products, so a change to that data must be carried over here.
class DirServerSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These are ASSERTs because a failure in SetUp keeps the test body from running, so one
        // startup or login problem is not reported again by each search.
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
    }

    // An empty optional means the reply bytes could not be decoded. A refusal by the server is a
    // decoded reply with an error status, so callers must check both.
    std::optional<ProductSearchReply> search(const ProductSearchRequest &request)
    {
        return DecodeProductSearchReply(client.request(
            Command::ProductSearch, WireFrame::textPayload(EncodeProductSearchRequest(request))));
    }

    std::vector<qint32> found(const ProductSearchRequest &request)
    {
        const std::optional<ProductSearchReply> reply = search(request);
        std::vector<qint32> ids;
        // Without this failure an unreadable reply would look like an empty hit list, and the
        // cases that expect no hits would pass wrongly.
        if (!reply) {
            ADD_FAILURE() << "reply not readable";
            return ids;
        }
        // This does not stop the helper: a refused search is reported with the server's message,
        // and the ids that came, if there are some, are still returned for comparison.
        EXPECT_EQ(reply->status, 1) << reply->message.constData();
        for (const SearchReplyEntry &e : reply->entries)
            ids.push_back(e.ProductId);
        return ids;
    }

    // Goes through the codec both ways, so a malformed request cannot be sent from here. The words
    // arrive as Windows-1252 bytes and are converted for comparison with Unicode literals.
    QStringList words(const WordListRequest &request)
    {
        QStringList words;
        for (const QByteArray &word :
             DecodeWordListReply(client.request(Command::WordList, EncodeWordListRequest(request))))
            words << Win1252Codec::toUnicode(word);
        return words;
    }

    bool known(int kind, const QString &word)
    {
        const QByteArray reply
            = client.request(Command::KnownWord,
                             EncodeKnownWordRequest({ kind, 0, Win1252Codec::fromUnicode(word) }));
        // The size is checked apart from the value: a longer or empty reply would otherwise just
        // read as false and satisfy the tests that expect an unknown word.
        EXPECT_EQ(reply.size(), 1);
        return reply == QByteArray(1, '\1');
    }

    // The name goes out as a text payload and the answer is a bare 32-bit number, so tests need
    // not hard-code category numbers.
    qint32 categoryNumber(const QByteArray &name)
    {
        return int32From(client.request(Command::CategoryNumber, WireFrame::textPayload(name)));
    }

    SearchLists searchLists()
    {
        return DecodeSearchListsReply(client.request(Command::SearchLists));
    }

    // The server must stay declared before the client: members are built in this order, and the
    // client's initializer asks the server for its port. Destruction runs the other way, so the
    // client goes first.
    LocalDirServer server;
    RawClient client { server.port() };
};

// The fixed sample products of Acme (50001) and Maple Leaf (50003): 500001 Classic Mugs,
// 500002 Executive Pens, 500003 Sport Caps, 500004 Eco Water Bottles (docs/protocol.md).
ProductSearchRequest fixedSuppliers()
{
    ProductSearchRequest r;
    // Entries are split by a bar, each with the supplier number before the name. Limiting the
    // search to these two suppliers leaves the four fixed products; a search without the limit can
    // bring many more, as the category test shows.
    r.suppliers = QStringLiteral("50001 ACME PROMO|50003 MAPLE LEAF");
    return r;
}

} // namespace

// Every criterion narrows the fixed products as their details say; hits come most popular
// first.
TEST_F(DirServerSearch, EachCriterionNarrowsTheFixedProducts)
{
    const SearchLists lists = searchLists();
    // Must stop the test here, because first() on an empty list is not allowed. The trade show
    // case below also relies on the first show listed being one that Acme attends.
    ASSERT_FALSE(lists.tradeshows.isEmpty());
    const int acmeShow = lists.tradeshows.first().number;
    struct Case
    {
        const char *name;
        // Changes only the fields its case is about, on top of the request from fixedSuppliers().
        std::function<void(ProductSearchRequest &)> set;
        std::vector<qint32> expected;
    };
    // The comparison is by order as well as content. The first case gives the full order 500001,
    // 500004, 500002, 500003, and the other lists keep it with products left out. That is why the
    // item numbers case expects 500004 before 500003 although the request names them the other way
    // round.
    const Case cases[] = {
        { "nothing more", [](auto &) {}, { 500001, 500004, 500002, 500003 } },
        { "keyword", [](auto &r) { r.keywords = "mug"; }, { 500001 } },
        { "plural finds singular", [](auto &r) { r.keywords = "mugs"; }, { 500001 } },
        { "OR", [](auto &r) { r.keywords = "pen OR cap"; }, { 500002, 500003 } },
        { "NOT", [](auto &r) { r.keywords = "sport NOT bottle"; }, { 500003 } },
        { "parentheses and minus",
          [](auto &r) { r.keywords = "(mug OR pen) AND -ceramic"; },
          { 500002 } },
        { "leading NOT", [](auto &r) { r.keywords = "NOT mug"; }, { 500004, 500002, 500003 } },
        { "wildcard", [](auto &r) { r.keywords = "bott*"; }, { 500004 } },
        { "phrase", [](auto &r) { r.keywords = "ceramic mug"; }, { 500001 } },
        { "words apart are no phrase", [](auto &r) { r.keywords = "coffee mug"; }, {} },
        { "quotes are words", [](auto &r) { r.keywords = "\"mug\" OR x\"*"; }, { 500001 } },
        { "basic all",
          [](auto &r) {
              r.basicKeywordMode = true;
              // Both words are required. 500003 has "sport", as the NOT case above shows, but is
              // not expected here, so a search that took either word would fail.
              r.allWords = "sport water";
              r.keywords = "mug"; // not read in basic mode
          },
          { 500004 } },
        { "basic any and exclude",
          [](auto &r) {
              r.basicKeywordMode = true;
              r.anyWords = "mug pen cap";
              // The any-words alone would fit the mugs, pens and caps; excluding "metal" takes out
              // the pens, 500002, and leaves 500001 and 500003.
              r.excludeWords = "metal";
          },
          { 500001, 500003 } },
        { "basic phrase",
          [](auto &r) {
              r.basicKeywordMode = true;
              r.phrase = "executive pens";
          },
          { 500002 } },
        { "colour", [](auto &r) { r.colors = "red"; }, { 500001, 500003 } },
        { "colour with assorted",
          [](auto &r) {
              r.colors = "green";
              r.includeAssorted = true;
          },
          { 500004, 500003 } },
        { "theme", [](auto &r) { r.themes = "eco"; }, { 500004 } },
        { "catalog price at a quantity",
          [](auto &r) {
              // The quantity decides which price column is held against the range.
              r.quantity = 200;
              r.lowPrice = 2;
              r.highPrice = 3;
          },
          { 500001 } },
        { "a larger quantity reads a later column",
          [](auto &r) {
              r.quantity = 500;
              // 500001 costs 2.50 in its first column, above this limit, so it is found only if
              // the search reads the lower price of a later column. No low price is set, so only
              // the upper end counts.
              r.highPrice = 2;
          },
          { 500001, 500002 } },
        { "net price",
          [](auto &r) {
              r.quantity = 100;
              r.highPrice = 1.6;
              // 500001 costs 2.50 at 100 pieces, and its price code takes 40% off: 1.50 net, which
              // is within 1.6. The next case keeps quantity and limit but leaves the price type
              // alone, so 2.50 is compared and nothing fits.
              r.priceType = 'N';
          },
          { 500001 } },
        { "the same range in catalog prices",
          [](auto &r) {
              r.quantity = 100;
              r.highPrice = 1.6;
          },
          {} },
        { "quantity alone", [](auto &r) { r.quantity = 144; }, { 500001, 500004, 500003 } },
        { "price code", [](auto &r) { r.minPriceCode = 'C'; }, { 500001, 500004, 500002 } },
        { "decoration", [](auto &r) { r.decoration = "embroidery"; }, { 500003 } },
        { "origin", [](auto &r) { r.origin = "CA"; }, { 500004 } },
        { "compliance", [](auto &r) { r.compliance = "bpa free"; }, { 500004 } },
        { "catalog page", [](auto &r) { r.catalogPage = "8"; }, { 500004 } },
        { "item name", [](auto &r) { r.itemName = "exec"; }, { 500002 } },
        { "item numbers", [](auto &r) { r.itemNumbers = "ac-1003, ML-2001"; }, { 500004, 500003 } },
        { "product code", [](auto &r) { r.productCodes = "5000022"; }, { 500002 } },
        { "product numbers", [](auto &r) { r.productIds = "500001,500004"; }, { 500001, 500004 } },
        { "one supplier", [](auto &r) { r.supplierId = 50003; }, { 500004 } },
        { "region", [](auto &r) { r.region = "canada"; }, { 500004 } },
        { "zip and radius",
          [](auto &r) {
              r.zipCode = "53202"; // Milwaukee, about 80 miles from Acme's Chicago
              r.radius = 100;
          },
          { 500001, 500002, 500003 } },
        { "too small a radius",
          [](auto &r) {
              r.zipCode = "53202";
              // The same place as in the case before, so only the distance differs: about 80 miles
              // is within 100 but beyond 50, and Acme's products drop out. Maple Leaf's 500004 is
              // in neither result.
              r.radius = 50;
          },
          {} },
        { "trade show",
          [acmeShow](auto &r) { r.tradeShowId = acmeShow; },
          { 500001, 500002, 500003 } },
        { "production time", [](auto &r) { r.productionDays = "5"; }, { 500001, 500004 } },
        { "production time with rush",
          [](auto &r) {
              r.productionDays = "3";
              // 500001 normally takes 5 days and 2 with rush, so a limit of 3 days finds it only
              // because rush times count.
              r.includeRush = true;
          },
          { 500001, 500004, 500002 } },
        { "rating", [](auto &r) { r.minRating = "A"; }, { 500001, 500002, 500003 } },
        { "rating, mine only",
          [](auto &r) {
              r.minRating = "B";
              // Acme's products pass a minimum of A in the case before, so the lower minimum B
              // would let them through too. They are missing here because only the account's own
              // ratings are looked at.
              r.options = MyRatingsOnly;
          },
          {} },
        { "made in USA", [](auto &r) { r.options = MadeInUsa; }, { 500001 } },
        { "two product options",
          [](auto &r) { r.options = EnvironmentallyFriendly | Recyclable; },
          { 500004 } },
        { "pictured", [](auto &r) { r.options = Pictures; }, { 500001, 500004, 500002 } },
        { "supplier option", [](auto &r) { r.options = UnionMade; }, { 500001, 500002, 500003 } },
        { "minority owned is its own bit", [](auto &r) { r.options = MinorityOwned; }, {} },
        { "NAFTA", [](auto &r) { r.options = NaftaProficient; }, { 500004 } },
        // demo keeps Maple Leaf in a group, Acme in none.
        { "group 0: suppliers in no group",
          [](auto &r) { r.prefGroups = "0"; },
          { 500001, 500002, 500003 } },
        { "leaving out group 0", [](auto &r) { r.prefGroups = "E0"; }, { 500004 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new request for each case, so that no criterion carries over into the next one.
        ProductSearchRequest r = fixedSuppliers();
        c.set(r);
        EXPECT_EQ(found(r), c.expected);
    }
}

// The demo's search: "mug" in the category Mugs finds real products, every one in Mugs, with
// the fields the match list shows.
TEST_F(DirServerSearch, KeywordInCategoryFindsTheCatalogsProducts)
{
    const qint32 mugs = categoryNumber("Mugs");
    ASSERT_GT(mugs, 0);
    ProductSearchRequest r;
    r.keywords = QStringLiteral("mug");
    r.categoryId = mugs;
    const std::optional<ProductSearchReply> reply = search(r);
    // The lines below read through the optional, which is undefined when it is empty, so the test
    // has to stop here.
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 1);
    // No supplier limit is set in this search, so the hits must go beyond the four fixed products.
    ASSERT_GT(reply->entries.size(), 10);
    // Looked up by id, since its place depends on the popularity of the other hits. The check
    // against cend() must come before the iterator is read.
    const auto classic
        = std::find_if(reply->entries.cbegin(), reply->entries.cend(),
                       [](const SearchReplyEntry &e) { return e.ProductId == 500001; });
    ASSERT_NE(classic, reply->entries.cend());
    EXPECT_EQ(classic->SupplierId, 50001);
    EXPECT_EQ(classic->CatalogPrice, 2.50); // no quantity: the first column
    // 2.50 less 40% is 1.50. The comparison is exact, which works because both values have an
    // exact binary form.
    EXPECT_EQ(classic->NetPrice, 1.50); // price code C: 40% off
    EXPECT_EQ(classic->MinQuantity, 100);
    EXPECT_EQ(classic->PriceCode, 'C');
    EXPECT_EQ(classic->StdProductionDays, 5);
    EXPECT_EQ(classic->RushProductionDays, 2);
    EXPECT_EQ(classic->Verified, 1);
    // The search's description names the category as the user chose it.
    EXPECT_EQ(reply->description, "Keywords: mug; Category: Mugs");
    for (qsizetype n = 0; n < reply->entries.size(); ++n) {
        EXPECT_EQ(reply->entries[n].CategoryId, mugs);
        if (n > 0) {
            // Equal popularity is allowed between neighbours; only a rise is wrong.
            EXPECT_GE(reply->entries[n - 1].Popularity, reply->entries[n].Popularity);
        }
    }
    // The same search gives the same hits.
    EXPECT_EQ(search(r), reply);
}

// A preference-group search finds only the suppliers of the account's chosen groups, and
// each hit carries its group.
TEST_F(DirServerSearch, PreferenceGroupsAreTheAccountsOwn)
{
    ProductSearchRequest r;
    r.prefGroups = QStringLiteral("1,3");
    const std::optional<ProductSearchReply> reply = search(r);
    ASSERT_TRUE(reply);
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(reply->entries.isEmpty());
    for (const SearchReplyEntry &e : reply->entries)
        EXPECT_TRUE(e.Preference == 1 || e.Preference == 3) << e.ProductId;
    r.options = Preferred;
    // The group list is emptied so that the option works alone and takes in all of the account's
    // groups.
    r.prefGroups.clear();
    const std::optional<ProductSearchReply> preferred = search(r);
    ASSERT_TRUE(preferred);
    // Strictly more hits, so demo must also have suppliers in groups other than 1 and 3 for this
    // to hold.
    ASSERT_GT(preferred->entries.size(), reply->entries.size());
    for (const SearchReplyEntry &e : preferred->entries)
        EXPECT_GE(e.Preference, 1) << e.ProductId;
}

// What the stand-in cannot read it refuses with a readable error reply and no hits.
TEST_F(DirServerSearch, MalformedRequestsAreRefused)
{
    const QByteArray good = EncodeProductSearchRequest(fixedSuppliers());
    QByteArray wrongNumber = good;
    // Relies on the encoder writing an unset quantity as 0 followed by C. If that changed,
    // replace() would find nothing, the request would stay good, and the case would fail for not
    // being refused.
    wrongNumber.replace("\t0\tC\t", "\tmany\tC\t"); // the quantity
    struct Case
    {
        const char *name;
        QByteArray payload;
    };
    ProductSearchRequest parenthesis = fixedSuppliers();
    parenthesis.keywords = QStringLiteral("(mug OR pen");
    ProductSearchRequest dangling = fixedSuppliers();
    dangling.themes = QStringLiteral("eco AND");
    ProductSearchRequest zip = fixedSuppliers();
    zip.zipCode = QStringLiteral("99999");
    zip.radius = 10;
    ProductSearchRequest rating = fixedSuppliers();
    rating.minRating = QStringLiteral("Z");
    // The first four payloads break the encoding itself: no fields, too few, too many, or text
    // where a number belongs. The other four are properly encoded but carry a value that has no
    // meaning to the search.
    const Case cases[] = {
        { "empty", QByteArray() },
        { "one field short", good.left(good.size() - 2) },
        { "one field more", good + "x\t" },
        { "a number that is none", wrongNumber },
        { "unbalanced parenthesis", EncodeProductSearchRequest(parenthesis) },
        { "operator without a word", EncodeProductSearchRequest(dangling) },
        { "unknown zip code", EncodeProductSearchRequest(zip) },
        { "unknown rating", EncodeProductSearchRequest(rating) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Sent by hand because search() takes a request structure and could not carry these
        // payloads.
        const std::optional<ProductSearchReply> reply = DecodeProductSearchReply(
            client.request(Command::ProductSearch, WireFrame::textPayload(c.payload)));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, ProductSearchReply::ErrorStatus);
        EXPECT_FALSE(reply->message.isEmpty());
        EXPECT_TRUE(reply->entries.isEmpty());
    }
    // The connection is still good.
    EXPECT_FALSE(found(fixedSuppliers()).empty());
}

TEST_F(DirServerSearch, SearchListsHaveThreeSections)
{
    const QByteArray raw = client.request(Command::SearchLists);
    // The length 7 is needed to include the closing zero byte: five characters, the tab and the
    // terminator. Without it the literal would end at the tab.
    EXPECT_TRUE(raw.endsWith(QByteArray("*END*\t", 7)));
    // One marker ends each section: origins, trade shows and compliance. Decoding drops the
    // markers, so they are counted in the raw reply.
    EXPECT_EQ(raw.count("*END*"), 3);
    const SearchLists lists = DecodeSearchListsReply(raw);
    // The client lists the United States itself.
    EXPECT_EQ(lists.origins,
              QList<QByteArray>({ "CA-Canada", "CN-China", "DE-Germany", "IN-India", "MX-Mexico",
                                  "TW-Taiwan", "VN-Vietnam" }));
    ASSERT_FALSE(lists.tradeshows.isEmpty());
    for (const SearchListsTradeshow &show : lists.tradeshows) {
        EXPECT_FALSE(show.name.isEmpty());
        EXPECT_GT(show.number, 0);
    }
    EXPECT_TRUE(lists.compliance.contains("BPA Free"));
    EXPECT_TRUE(lists.compliance.contains("Prop 65"));
}

// Fill, move and check over the lists by kind, in each list's order, the nearest word first.
TEST_F(DirServerSearch, WordListsFillMoveAndCheck)
{
    struct Case
    {
        WordListRequest request;
        QStringList expected;
    };
    // The fourth value is the move and the last the most words wanted. Move 0 starts at the first
    // word not before the anchor, 1 starts after it, and -1 walks backwards, so MUGS with -1 and 2
    // gives Magnets, then Lanyards. The anchor is a position and no filter: HAL gives Halloween
    // and then Holiday. Case does not matter, and a list that ends early just gives fewer words.
    const Case cases[] = {
        { { PickKind::Categories, 0, "MU", 0, 20 },
          { "Mugs", "Notebooks", "Pens", "Stress Balls", "T-Shirts", "Tote Bags", "Umbrellas",
            "USB Drives", "Water Bottles" } },
        { { PickKind::Categories, 0, "", 0, 3 }, { "Calendars", "Caps", "Golf Balls" } },
        { { PickKind::Categories, 0, "MUGS", 1, 1 }, { "Notebooks" } },
        { { PickKind::Categories, 0, "MUGS", -1, 2 }, { "Magnets", "Lanyards" } },
        { { PickKind::Categories, 0, "CALENDARS", -1, 19 }, {} },
        { { PickKind::Keywords, 7, "MU", 0, 1 }, { "MUG" } },
        { { PickKind::Colors, 0, "RED", 0, 1 }, { "Red" } },
        { { PickKind::Themes, 0, "HAL", 0, 2 }, { "Halloween", "Holiday" } },
        { { PickKind::Regions, 0, "MID", 0, 1 }, { "Midwest" } },
        { { PickKind::LineNames, 0, "ACME", 0, 1 }, { "ACME PROMO" } },
        { { PickKind::Upics, 0, "MAPLEL", 0, 1 }, { "MAPLEL" } },
        { { PickKind::TavoNumbers, 0, "50001", 0, 3 }, { "50001", "50002", "50003" } },
        { { PickKind::TavoNumbers, 0, "50002", -1, 5 }, { "50001" } },
        { { 99, 0, "A", 0, 20 }, {} },
    };
    for (const Case &c : cases) {
        // The requests have no names, so kind and anchor identify them. The two MUGS cases share a
        // trace and are told apart by their expected words.
        SCOPED_TRACE(
            QByteArray(QByteArray::number(c.request.kind) + ' ' + c.request.anchor).toStdString());
        EXPECT_EQ(words(c.request), c.expected);
    }
    // A malformed request gets the empty list.
    EXPECT_EQ(client.request(Command::WordList, WireFrame::textPayload("0\t0\tMU\t0")),
              QByteArray(1, '\0'));
    // All five fields are present this time, but a move of 2 is not one of -1, 0 and 1.
    EXPECT_EQ(client.request(Command::WordList, WireFrame::textPayload("0\t0\tMU\t2\t20")),
              QByteArray(1, '\0'));
}

TEST_F(DirServerSearch, KnownWordIsOneByte)
{
    EXPECT_TRUE(known(PickKind::Keywords, QStringLiteral("mug")));
    // Case and surrounding blanks are ignored, but the next line shows that the start of a word is
    // not enough.
    EXPECT_TRUE(known(PickKind::Keywords, QStringLiteral(" MUG ")));
    EXPECT_FALSE(known(PickKind::Keywords, QStringLiteral("mu")));
    EXPECT_TRUE(known(PickKind::Colors, QStringLiteral("red")));
    EXPECT_FALSE(known(PickKind::Themes, QStringLiteral("red")));
    // Two fields where the encoder takes three values. The answer is the same zero byte as for an
    // unknown word, so a client cannot tell the two apart.
    const QByteArray malformed
        = client.request(Command::KnownWord, WireFrame::textPayload("1\tmug"));
    EXPECT_EQ(malformed, QByteArray(1, '\0'));
}

TEST_F(DirServerSearch, WordChangeNeedsAnEntitledAccount)
{
    // Takes the connection as a parameter so that the same change can be tried under both
    // accounts.
    const auto change = [](RawClient &c, const WordChangeRequest &r) {
        return DecodeWordChangeReply(c.request(Command::WordChange, EncodeWordChangeRequest(r)));
    };
    // demo2 (subtype 2) may not change the shared lists.
    RawClient other(server.port());
    ASSERT_EQ(other.login("demo2", "demo123"), "OK\t10002");
    const WordChangeReply refused = change(other, { 'K', 0, "TUMBLER", "TUMBLERS" });
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "Your account is not allowed to change the word lists.");
    // Asked over demo's connection: the refused change left the word in place, which the permitted
    // change below also needs.
    EXPECT_TRUE(known(PickKind::Keywords, QStringLiteral("TUMBLER")));

    // demo (subtype 0) may.
    EXPECT_TRUE(change(client, { 'K', 0, "TUMBLER", "TUMBLERS" }).ok);
    // A change replaces the word, so the old form must be gone as well as the new one present.
    EXPECT_FALSE(known(PickKind::Keywords, QStringLiteral("TUMBLER")));
    EXPECT_TRUE(known(PickKind::Keywords, QStringLiteral("TUMBLERS")));
    // An asterisk as the new word deletes the old one. The list is named by a letter here, not by
    // the PickKind number that known() sends.
    EXPECT_TRUE(change(client, { 'C', 0, "Red", "*" }).ok);
    EXPECT_FALSE(known(PickKind::Colors, QStringLiteral("Red")));
    struct Case
    {
        WordChangeRequest request;
        const char *error;
    };
    // Sent as demo, which may change words, so these errors come from the request and not from the
    // account's rights. The first shows that words differing only in case count as the same.
    const Case cases[] = {
        { { 'K', 0, "MUG", "mug" }, "The new word cannot be the same as the old word." },
        { { 'K', 0, "MUG", "" }, "To delete a word, change it to an asterisk (*)." },
        { { 'K', 0, "NOSUCH", "OTHER" }, "\"NOSUCH\" is not in the list." },
        // Another letter does not even decode: the codec refuses it.
        { { 'X', 0, "MUG", "MUGS" }, "The change could not be read." },
    };
    for (const Case &c : cases) {
        const WordChangeReply reply = change(client, c.request);
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.error, c.error);
    }
}
