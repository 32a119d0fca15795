// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/searchrun.h"

#include "client/base/messageboxes.h"
#include "client/search/criteria/frmsrch.h"
#include "client/search/criteria/searchrequest.h"
#include "client/search/criteria/sortcache.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/protocol/productsearchreply.h"
#include "common/protocol/productsearchrequest.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

#include <limits>

namespace {

SearchReplyEntry hit(qint32 productId)
{
    SearchReplyEntry e;
    e.ProductId = productId;
    e.SupplierId = 1000 + productId;
    e.CatalogPrice = productId + 0.25;
    e.NetPrice = 9999999;
    e.CategoryId = 77;
    e.MinQuantity = 100;
    e.Popularity = productId * 2;
    e.StdProductionDays = 5;
    e.RushProductionDays = 1;
    e.PriceCode = 'C';
    e.Preference = 2;
    e.Verified = 1;
    return e;
}

QByteArray reply(qint32 status, QList<qint32> ids, const QByteArray &message = {},
                 const QByteArray &description = "Mugs")
{
    QList<SearchReplyEntry> entries;
    for (const qint32 id : ids)
        entries.append(hit(id));
    return EncodeProductSearchReply(status, message, description, entries);
}

QList<qint32> productIds(const SessionRec &tab)
{
    QList<qint32> ids;
    for (qsizetype i = 1; i < tab.Results.size(); ++i)
        ids.append(tab.Results[i].ProductId);
    return ids;
}

QList<int> taggedPositions(const SessionRec &tab)
{
    QList<int> tagged;
    for (qsizetype i = 1; i < tab.Results.size(); ++i) {
        if (tab.Results[i].Tagged)
            tagged.append(int(i));
    }
    return tagged;
}

// The result set a run may change, compared whole.
struct ResultSet
{
    QByteArray description;
    int resultCount, shownCount, currentResult, tagCount, lastResultCount;
    QList<ProductListEntry> results;
    QList<int> order;
    QByteArray lastRequest;
    QByteArray proximityKey;

    explicit ResultSet(const SessionRec &t)
        : description(t.SearchDescription)
        , resultCount(t.ResultCount)
        , shownCount(t.ShownCount)
        , currentResult(t.CurrentResult)
        , tagCount(t.TagCount)
        , lastResultCount(t.LastResultCount)
        , results(t.Results)
        , order(t.ResultOrder)
        , lastRequest(t.LastRequest)
        , proximityKey(t.States.find<ProductSortCache>()
                           ? t.States.find<ProductSortCache>()->ProximityKey
                           : QByteArray())
    { }
    bool operator==(const ResultSet &) const = default;
};

class SearchRunTest : public LoggedInPeerTest
{
protected:
    SearchRunTest()
    {
        ClearSearchCriteria(tab.Criteria);
        SetCriteriaText(tab.Criteria.Keywords, "mug");
    }

    // The next request the peer expects is the tab's search as it stands now.
    ScriptedPeer &expectSearch(const QByteArray &replyBytes)
    {
        return peer
            .expectRequest(Command::ProductSearch,
                           WireFrame::textPayload(BuildProductSearchRequest(tab.Criteria)))
            .sendReply(replyBytes);
    }

    // A tab that already holds two results (the second tagged) from an earlier search.
    void fillPreviousResults()
    {
        ProductListEntry one;
        one.ProductId = 11;
        ProductListEntry two;
        two.ProductId = 12;
        two.Tagged = 1;
        tab.Results = { ProductListEntry {}, one, two };
        tab.ResultOrder = { 0, 2, 1 };
        tab.ResultCount = 2;
        tab.ShownCount = 2;
        tab.CurrentResult = 1;
        tab.TagCount = 1;
        tab.LastResultCount = 2;
        tab.LastRequest = "earlier\t";
        tab.SearchDescription = "Earlier";
        SortCacheOf(tab).ProximityKey = "60601\t1";
    }

    SessionRec tab;
};

TEST_F(SearchRunTest, ReplyEntriesBecomeTheResults)
{
    QByteArray bytes = reply(1, { 500001, 500002, 500003 }, {}, "Mugs, red");
    // Entry 0 is skipped whatever it holds.
    const qsizetype zero = 8 + 1 + qsizetype(sizeof("Mugs, red"));
    bytes.replace(zero, SearchReplyEntry::Size, QByteArray(SearchReplyEntry::Size, '\x7f'));
    expectSearch(bytes);
    connectToPeer();
    SortCacheOf(tab).ProximityKey = "60601\t1";
    SortCacheOf(tab).RatingsLoaded = true;

    EXPECT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::Ran);
    expectPeerDone();

    EXPECT_TRUE(prompts.shown.isEmpty());
    ASSERT_EQ(tab.Results.size(), 4);
    EXPECT_EQ(tab.Results[0], ProductListEntry {});
    EXPECT_EQ(productIds(tab), QList<qint32>({ 500001, 500002, 500003 }));
    const ProductListEntry &second = tab.Results[2];
    EXPECT_EQ(second.SupplierId, 501002);
    EXPECT_EQ(second.CatalogPrice, 500002.25);
    EXPECT_EQ(second.NetPrice, 9999999);
    EXPECT_EQ(second.CategoryId, 77);
    EXPECT_EQ(second.MinQuantity, 100);
    EXPECT_EQ(second.Popularity, 1000004);
    EXPECT_EQ(second.StdProductionDays, 5);
    EXPECT_EQ(second.RushProductionDays, 1);
    EXPECT_EQ(second.PriceCode, 'C');
    EXPECT_EQ(second.Preference, 2);
    EXPECT_EQ(second.Verified, 1);
    EXPECT_EQ(second.RatingValue, 0);
    EXPECT_EQ(second.Tagged, 0);
    EXPECT_EQ(tab.ResultOrder, QList<int>({ 0, 1, 2, 3 }));
    EXPECT_EQ(tab.ResultCount, 3);
    EXPECT_EQ(tab.ShownCount, 3);
    EXPECT_EQ(tab.LastResultCount, 3);
    EXPECT_EQ(tab.TagCount, 0);
    EXPECT_EQ(tab.SearchDescription, "Mugs, red");
    EXPECT_EQ(tab.LastRequest, BuildProductSearchRequest(tab.Criteria));
    // The sort state of the old results is forgotten.
    EXPECT_TRUE(SortCacheOf(tab).ProximityKey.isEmpty());
    EXPECT_FALSE(SortCacheOf(tab).RatingsLoaded);
}

TEST_F(SearchRunTest, WarningIsShownAndTheResultsFollow)
{
    expectSearch(reply(0, { 7, 8 }, "Only the first 2 products are shown."));
    connectToPeer();

    EXPECT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::Ran);
    expectPeerDone();
    ASSERT_EQ(boxes(), QStringList { QStringLiteral("information|Search Warning") });
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Only the first 2 products are shown."));
    EXPECT_EQ(productIds(tab), QList<qint32>({ 7, 8 }));
    EXPECT_EQ(tab.ResultCount, 2);
}

// A warning the size of a file shows at once, as far as a box shows it, and the search goes on.
TEST_F(SearchRunTest, HugeWarningIsCutToWhatABoxShows)
{
    QByteArray message;
    for (int line = 1; message.size() < 4 * 1024 * 1024; ++line)
        message += "Line " + QByteArray::number(line) + " of the warning.\r\n";
    expectSearch(reply(0, { 7, 8 }, message));
    connectToPeer();

    EXPECT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::Ran);
    expectPeerDone();
    ASSERT_EQ(boxes(), QStringList { QStringLiteral("information|Search Warning") });
    const QString shown = prompts.shown[0].text;
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Line 1 of the warning.\r\nLine 2 of")));
    EXPECT_LE(shown.size(), MaxBoxTextChars + 3);
    EXPECT_LT(shown.count(u'\n'), MaxBoxTextLines);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("...")));
    EXPECT_EQ(productIds(tab), QList<qint32>({ 7, 8 }));
}

// The server's error keeps the tab's result set whole: its count is not taken over (it would
// no longer match the arrays), and neither is the request (the results are still the earlier
// search's, so a repeat of the refused one must not take their tags).
TEST_F(SearchRunTest, ErrorKeepsThePreviousResults)
{
    fillPreviousResults();
    const ResultSet before(tab);
    QByteArray bytes = reply(1, {}, "Your search is too broad.", "Everything");
    bytes.replace(0, 8, QByteArray(Int32Bytes(-1) + Int32Bytes(5000)));
    expectSearch(bytes);
    connectToPeer();

    EXPECT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::Failed);
    expectPeerDone();
    ASSERT_EQ(boxes(), QStringList { QStringLiteral("information|Search Error") });
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Your search is too broad."));
    EXPECT_TRUE(ResultSet(tab) == before);
}

// Nothing found empties the result set as a whole, so the count never disagrees with the
// arrays; the caller says "No Matches Found".
TEST_F(SearchRunTest, NothingFoundEmptiesTheResults)
{
    fillPreviousResults();
    expectSearch(reply(1, {}));
    connectToPeer();

    EXPECT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::Ran);
    expectPeerDone();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(tab.ResultCount, 0);
    EXPECT_EQ(tab.ShownCount, 0);
    EXPECT_EQ(tab.LastResultCount, 0);
    EXPECT_EQ(tab.TagCount, 0);
    EXPECT_EQ(tab.CurrentResult, 0);
    EXPECT_EQ(tab.Results, QList<ProductListEntry>({ ProductListEntry {} }));
    EXPECT_EQ(tab.ResultOrder, QList<int>({ 0 }));
}

// Tags go over to a search with the very same request, on the first entry of each tagged
// product; a refused repeat in between changes nothing; any change of a criterion drops them.
TEST_F(SearchRunTest, TagsCarryOverOnlyToTheSameSearch)
{
    const QByteArray first = reply(1, { 1, 2, 3, 4 });
    const QByteArray again = reply(1, { 3, 9, 2, 2, 4 });
    expectSearch(first);
    expectSearch(reply(-1, {}, "Busy"));
    expectSearch(again);
    SearchCriteria changed = tab.Criteria;
    SetCriteriaText(changed.Keywords, "mugs");
    peer.expectRequest(Command::ProductSearch,
                       WireFrame::textPayload(BuildProductSearchRequest(changed)))
        .sendReply(again);
    connectToPeer();

    ASSERT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::Ran);
    // The user tags products 1, 2 and 3 in the list; 1 is not found again.
    tab.Results[1].Tagged = tab.Results[2].Tagged = tab.Results[3].Tagged = 1;
    tab.TagCount = 3;

    EXPECT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::Failed);
    EXPECT_EQ(taggedPositions(tab), QList<int>({ 1, 2, 3 }));

    ASSERT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::Ran);
    EXPECT_EQ(productIds(tab), QList<qint32>({ 3, 9, 2, 2, 4 }));
    EXPECT_EQ(taggedPositions(tab), QList<int>({ 1, 3 })) << "product 2 tagged once, first";
    EXPECT_EQ(tab.TagCount, 2);

    tab.Criteria = changed;
    ASSERT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::Ran);
    EXPECT_TRUE(taggedPositions(tab).isEmpty());
    EXPECT_EQ(tab.TagCount, 0);
    expectPeerDone();
}

// A reply that does not hold what it announces is a failed search: the connection stays in
// step (the frame was read whole), and the tab keeps its results.
TEST_F(SearchRunTest, MalformedRepliesFailAndKeepTheResults)
{
    const QByteArray texts("\0Mugs\0", 6);
    const QByteArray entry(SearchReplyEntry::Size, '\0');
    const struct
    {
        const char *name;
        QByteArray body;
    } cases[] = {
        { "empty", {} },
        { "texts without end", Int32Bytes(1) + Int32Bytes(0) + "Mugs" },
        { "three announced, two sent",
          Int32Bytes(1) + Int32Bytes(3) + texts + entry + entry + entry },
        { "entry cut short", Int32Bytes(0) + Int32Bytes(1) + texts + entry + entry.chopped(4) },
        { "negative count", Int32Bytes(1) + Int32Bytes(-3) + texts + entry },
        { "count no reply can hold",
          Int32Bytes(1) + Int32Bytes(std::numeric_limits<qint32>::max()) + texts + entry },
    };
    for (const auto &c : cases)
        expectSearch(c.body);
    expectSearch(reply(1, { 5 }));
    connectToPeer();
    fillPreviousResults();
    const ResultSet before(tab);

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        EXPECT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::Failed);
        ASSERT_EQ(boxes(), QStringList { QStringLiteral("information|Search Error") });
        EXPECT_TRUE(prompts.shown[0].text.startsWith(
            QStringLiteral("The server's answer to your search could not be read (")))
            << prompts.shown[0].text.toStdString();
        EXPECT_TRUE(ResultSet(tab) == before);
    }
    EXPECT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::Ran);
    EXPECT_EQ(productIds(tab), QList<qint32>({ 5 }));
    expectPeerDone();
}

TEST_F(SearchRunTest, WithoutServerTheSearchDoesNotRun)
{
    fillPreviousResults();
    const ResultSet before(tab);
    ASSERT_NO_FATAL_FAILURE(refuseConnect());

    EXPECT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::NotRun);
    EXPECT_TRUE(boxes().contains(QStringLiteral("information|Search Not Run")));
    EXPECT_TRUE(ResultSet(tab) == before);

    // A connection that drops before the reply: the same.
    peer.expectAnyRequest().close();
    connectToPeer();
    prompts.shown.clear();
    EXPECT_EQ(RunProductSearch(tab, &cm), SearchRunOutcome::NotRun);
    EXPECT_TRUE(boxes().contains(QStringLiteral("information|Search Not Run")));
    EXPECT_TRUE(ResultSet(tab) == before);
    expectPeerDone();
}

// The searching window runs the search once, on its own, and closes with the outcome.
TEST_F(SearchRunTest, SearchingWindowRunsOnceAndCloses)
{
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    expectSearch(reply(1, { 1, 2 }));
    expectSearch(reply(-1, {}, "No"));
    connectToPeer();

    TfrmSrch window(&owner);
    EXPECT_EQ(window.size(), QSize(224, 125));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.geometry().center(), owner.frameGeometry().center());
    EXPECT_FALSE(window.CancelBtn->isVisibleTo(&window));
    EXPECT_FALSE(window.MoveBallTimer->isActive());
    window.setSearch(&tab, &cm);
    window.exec();
    EXPECT_EQ(window.Outcome(), SearchRunOutcome::Ran);
    EXPECT_EQ(window.SearchFailed, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(tab.ResultCount, 2);
    // Shown again, it does not search again.
    window.FormActivate();
    EXPECT_FALSE(window.Timer->isActive());

    // Execute: the given tab and CM, whichever tab is the current one.
    const int slot = 3;
    Sessions[slot].Criteria = tab.Criteria;
    CurSession = 1;
    EXPECT_EQ(TfrmSrch::Execute(&owner, slot), SearchRunOutcome::Failed);
    EXPECT_EQ(frmSrch, nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("information|Search Error") });
    expectPeerDone();
}

TEST(SearchRunRequest, FilledCriteriaGiveTheRequestText)
{
    SearchCriteria c;
    ClearSearchCriteria(c);
    c.CategoryId = 42;
    SetCriteriaText(c.Keywords, "red AND mug*");
    c.BasicKeywordMode = 1;
    SetCriteriaText(c.AllWords, "all");
    SetCriteriaText(c.AnyWords, "any");
    SetCriteriaText(c.Phrase, "a phrase");
    SetCriteriaText(c.ExcludeWords, "blue");
    SetCriteriaText(c.ItemName, "Bistro");
    SetCriteriaText(c.ItemNumbers, "A1,B2");
    SetCriteriaText(c.ProductCodes, "T123");
    SetCriteriaText(c.ProductIds, "500001,500002");
    SetCriteriaText(c.Themes, "sports");
    SetCriteriaText(c.Colors, "red OR white");
    c.IncludeAssorted = 1;
    c.LowPrice = 1.5;
    c.HighPrice = 12.25;
    c.Quantity = 250;
    c.PriceType = 'N';
    c.MinPriceCode = 'C';
    SetCriteriaText(c.Decoration, "Embroidery");
    SetCriteriaText(c.Origin, "CN");
    SetCriteriaText(c.Compliance, "Prop 65");
    SetCriteriaText(c.CatalogPage, "12");
    c.SupplierId = 1001;
    SetCriteriaText(c.Suppliers, "60123|51234");
    SetCriteriaText(c.Region, "Midwest");
    SetCriteriaText(c.ZipCode, "60601");
    c.Radius = 50;
    SetCriteriaText(c.PrefGroups, "E,1,3");
    c.TradeshowId = 512;
    SetCriteriaText(c.ProductionDays, "10");
    c.IncludeRush = 0;
    SetCriteriaText(c.MinRating, "A+");
    c.Options = 0x80000 | 0x2;

    EXPECT_EQ(BuildProductSearchRequest(c),
              QByteArray("42\tred AND mug*\t1\tall\tany\ta phrase\tblue\tBistro\tA1,B2\tT123\t"
                         "500001,500002\tsports\tred OR white\tY\t1.5\t12.25\t250\tN\tC\t"
                         "Embroidery\tCN\tProp 65\t12\t1001\t60123|51234\tMidwest\t60601\t50\t"
                         "E,1,3\t512\t10\tN\tA+\t524290\t"));
}

// A record that a caller cleared and filled only in part: zeros as the wire writes them, the
// minimum price code of zero as a blank, and no field shifted by a stray tab or zero.
TEST(SearchRunRequest, ClearedCriteria)
{
    SearchCriteria c;
    ClearSearchCriteria(c);
    EXPECT_EQ(BuildProductSearchRequest(c),
              QByteArray("0\t\t0\t\t\t\t\t\t\t\t\t\t\tN\t0\t0\t0\tC\t \t\t\t\t\t0\t\t\t\t0\t\t0\t"
                         "\tN\t\t0\t"));

    SetCriteriaText(c.ProductIds, "1,2");
    c.Keywords[0] = 'a';
    c.Keywords[1] = '\t';
    c.Keywords[2] = 'b';
    c.MinPriceCode = '\t';
    c.PriceType = 0;
    c.IncludeRush = 1;
    c.Options = -1;
    const QByteArray request = BuildProductSearchRequest(c);
    EXPECT_EQ(request.count('\t'), 34);
    EXPECT_FALSE(request.contains('\0'));
    EXPECT_TRUE(request.startsWith("0\tab\t0\t"));
    EXPECT_TRUE(request.contains("\t1,2\t"));
    EXPECT_TRUE(request.contains("\tC\t \t"));
    EXPECT_TRUE(request.endsWith("\tY\t\t-1\t"));
}

// The record's texts are Windows-1252 bytes and reach the wire as stored, the five bytes that
// Windows-1252 leaves undefined and CR and LF included; only a tab could not go.
TEST(SearchRunRequest, TextsGoByteForByte)
{
    QByteArray every;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\t')
            every += char(byte);
    }
    SearchCriteria c;
    ClearSearchCriteria(c);
    SetCriteriaText(c.Keywords, every);
    const QByteArray request = BuildProductSearchRequest(c);
    EXPECT_EQ(request.mid(2, every.size() + 1).toHex(' '), QByteArray(every + '\t').toHex(' '));
    EXPECT_EQ(ProductSearchRequestOf(c).keywords.size(), every.size());
}

} // namespace
