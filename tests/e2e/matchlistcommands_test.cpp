// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The match list's commands sent through the client's own connection to the stand-in, on the
// results of a real search, each reply read with the shared codecs: pages with thumbnails,
// product records, the sorts' values, keyword ads and the store link.
#include "clientserverfixture.h"

#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "client/search/matchlist/listpagecache.h"
#include "client/search/criteria/searchrun.h"
#include "client/session/searchcriteria.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"

#include "common/protocol/commands.h"
#include "common/protocol/keywordadscodec.h"
#include "common/protocol/listpagecodec.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/sortkeyscodec.h"
#include "common/protocol/storelinkcodec.h"
#include "common/protocol/tabrecord.h"
#include "common/wireframe.h"

#include <QImage>

using namespace Qt::StringLiterals;

namespace {

// The whole payload of a command that takes a single number, here a product id or an ad id.
QByteArray int32(qint32 value)
{
    QByteArray bytes;
    WireFrame::appendInt32(bytes, value);
    return bytes;
}

// Every test starts logged in and with its own fresh search for "mug" in tab, so the ids it sends
// come from a result list that the same connection produced.
class MatchListCommandsE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the search would still run after a failed login and bury the real cause under a second
        // failure.
        if (HasFatalFailure())
            return;
        ClearSearchCriteria(tab.Criteria);
        SetCriteriaText(tab.Criteria.Keywords, "mug");
        ASSERT_EQ(RunProductSearch(tab, &tcm), SearchRunOutcome::Ran);
        // GoogleTest skips the test body after a fatal failure in SetUp, so the tests can read
        // Results[1] without checking the count again.
        ASSERT_GT(tab.ResultCount, 3);
    }

    // The distinct ids of the results' field, in the order of the results.
    template<typename Field> QList<qint32> distinct(Field field) const
    {
        // Results is read from index 1 to ResultCount inclusive. The first occurrence decides the
        // place of an id: supplier ids 7, 9, 7 give 7, 9.
        QList<qint32> ids;
        for (int i = 1; i <= tab.ResultCount; ++i) {
            if (!ids.contains(tab.Results[i].*field))
                ids.append(tab.Results[i].*field);
        }
        return ids;
    }
    QByteArray ids(const QList<qint32> &list) const
    {
        return WireFrame::textPayload(EncodeIdList(list));
    }

    SessionRec tab;
};

TEST_F(MatchListCommandsE2e, APageOfTheResultsWithThumbnails)
{
    // At most one page of 30. With fewer results validCount is the smaller number, and it bounds
    // every loop below.
    ListPageRequest request { qMin(tab.ResultCount, 30),
                              ListPageOption::Pictures + ListPageOption::HighRes,
                              {} };
    for (int i = 1; i <= request.validCount; ++i)
        request.ids.append(tab.Results[i].ProductId);
    // With 12 results, indexes 0 to 11 keep their ids and 12 to 29 are filled up. A full page of
    // 30 is left unchanged.
    request.ids.resize(30); // the cells past the last product hold 0
    QByteArray stream;
    ASSERT_TRUE(
        tcm.RequestStream(Command::ProductListPage, EncodeListPageRequest(request), stream));
    QString error;
    // The decoder is given the number of products asked for, not the 30 cells of the request, so
    // the padding is not expected back as entries.
    const auto items = DecodeListPageReply(stream, request.validCount, &error);
    ASSERT_TRUE(items) << qPrintable(error);
    int pictures = 0;
    for (int k = 0; k < request.validCount; ++k) {
        SCOPED_TRACE(k);
        const TabRecord entry(items->at(k).text);
        EXPECT_FALSE(entry.raw(ListPageField::ItemNumber).isEmpty());
        EXPECT_TRUE(entry.text(ListPageField::Keywords).contains(u"mug"_s, Qt::CaseInsensitive)
                    || entry.text(ListPageField::Name).contains(u"Mug"_s));
        // An entry flagged Q must come without picture bytes. It is skipped before the JPEG check,
        // which would fail on empty data.
        if (entry.raw(ListPageField::Flags).contains('Q')) {
            EXPECT_TRUE(items->at(k).jpeg.isEmpty());
            continue;
        }
        const QImage thumbnail = QImage::fromData(items->at(k).jpeg, "JPEG");
        ASSERT_FALSE(thumbnail.isNull());
        EXPECT_EQ(thumbnail.width(), 128);
        ++pictures;
    }
    // If every entry carried the Q flag, the loop would pass without decoding a single thumbnail;
    // this demands at least one.
    EXPECT_GT(pictures, 0);

    // The entry and the product record agree.
    const QByteArray recordText
        = tcm.RequestText(Command::ProductRecord, int32(request.ids.first()));
    // The text has to stay in a named variable: a record built straight from the call's temporary
    // would view freed memory in the checks below.
    const TabRecord record(recordText); // views into the text
    EXPECT_EQ(record.integer(ProductField::Id), request.ids.first());
    EXPECT_EQ(record.raw(ProductField::ItemNumber),
              TabRecord(items->first().text).raw(ListPageField::ItemNumber));
    // ids.first() was taken from Results[1], so the search result, the page entry and the record
    // all describe the same product.
    EXPECT_EQ(record.integer(ProductField::SupplierNumber), tab.Results[1].SupplierId);
}

TEST_F(MatchListCommandsE2e, ProximityOriginOfTheAccountsZipAndOfAnUnknownOne)
{
    ASSERT_FALSE(Settings.MailZip.isEmpty());
    const struct
    {
        QByteArray zip;
        bool known;
    } cases[] = {
        { Settings.MailZip.toLatin1(), true },
        { "M5V 2T6", true },
        { "99999", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zip.constData());
        QByteArray reply;
        // An unknown zip is no failed request: its reply must also arrive and decode, and only
        // known() tells the two apart.
        ASSERT_TRUE(tcm.Request(Command::ProximityOrigin, WireFrame::textPayload(c.zip),
                                ProximityOrigin::Size, &reply));
        const std::optional<ProximityOrigin> origin = DecodeProximityOrigin(reply);
        ASSERT_TRUE(origin);
        EXPECT_EQ(origin->known(), c.known);
    }
}

TEST_F(MatchListCommandsE2e, SortValuesAnswerEveryIdSent)
{
    // Products can share a supplier or a category, so these two lists are sent without repeats,
    // while the product ids below go out one per result.
    const QList<qint32> suppliers = distinct(&ProductListEntry::SupplierId);
    const QList<qint32> categories = distinct(&ProductListEntry::CategoryId);
    QList<qint32> products;
    for (int i = 1; i <= tab.ResultCount; ++i)
        products.append(tab.Results[i].ProductId);

    // The number of ids sent goes to the decoder as the expected count, and a reply that it
    // rejects stops the test at the ASSERT.
    const auto locations = DecodeSupplierLocationsReply(
        tcm.RequestText(Command::SupplierLocations, ids(suppliers)), int(suppliers.size()));
    ASSERT_TRUE(locations);
    EXPECT_EQ(locations->size(), suppliers.size());

    const auto ratings = DecodeCountedReply(
        tcm.RequestText(Command::SupplierRatingsForSort, ids(suppliers)), int(suppliers.size()));
    ASSERT_TRUE(ratings);
    for (const QByteArray &rating : *ratings)
        EXPECT_FALSE(rating.isEmpty());

    const struct
    {
        const char *name;
        quint16 code;
        QByteArray payload;
        // Only the size of this list is used, as the number of values the reply must hold; the ids
        // themselves are already encoded in payload.
        QList<qint32> sent;
    } cases[] = {
        { "category ranks", Command::CategorySortRanks, ids(categories), categories },
        { "line names", Command::NameSortKeys, EncodeSortKeysRequest({ kLineSortKind, suppliers }),
          suppliers },
        { "company names", Command::NameSortKeys,
          EncodeSortKeysRequest({ kCompanySortKind, suppliers }), suppliers },
        { "item numbers", Command::CodeSortKeys,
          EncodeSortKeysRequest({ kItemNumberSortKind, products }), products },
        { "product codes", Command::CodeSortKeys, EncodeSortKeysRequest({ kTpcSortKind, products }),
          products },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto values
            = DecodeCountedReply(tcm.RequestText(c.code, c.payload), int(c.sent.size()));
        ASSERT_TRUE(values);
        for (const QByteArray &value : *values)
            EXPECT_FALSE(value.isEmpty());
    }
    // None of the requests above may have raised a message box.
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(MatchListCommandsE2e, KeywordAdsOfTheSearchAndTheirAdvertiser)
{
    QByteArray stream;
    ASSERT_TRUE(tcm.RequestStream(
        Command::KeywordAds, EncodeKeywordAdsRequest({ 0, "mug", KeywordAdsRequest::MaxBoxes }),
        stream));
    const auto ads = DecodeKeywordAdsReply(stream);
    ASSERT_TRUE(ads);
    ASSERT_FALSE(ads->isEmpty());
    // The client's stream reader takes the same text, whose length counted its zero byte.
    qsizetype cursor = 0;
    // The order of the reads matters, as each moves the cursor on: first the number of ads, then
    // the first ad's text. ReadText returns the text without its zero byte but leaves the cursor
    // behind it, so cursor - 1 is that byte.
    EXPECT_EQ(TCM::ReadInt(stream, cursor), ads->size());
    EXPECT_EQ(TCM::ReadText(stream, cursor), ads->first().text);
    EXPECT_EQ(stream.at(cursor - 1), '\0');
    bool picture = false;
    for (const KeywordAd &ad : *ads) {
        const TabRecord fields(ad.text);
        EXPECT_FALSE(fields.raw(KeywordAdField::Title).isEmpty());
        // One decodable picture among all the ads is enough; an ad without one is no failure.
        picture = picture || !QImage::fromData(ad.jpeg, "JPEG").isNull();
        // The id in the ad's own text is the key to its advertiser, so each ad listed must lead to
        // a supplier.
        const auto info = DecodeAdInfoReply(
            tcm.RequestText(Command::AdInfo, int32(fields.integer(KeywordAdField::Id))));
        ASSERT_TRUE(info);
        EXPECT_GT(info->supplierNumber, 0);
    }
    EXPECT_TRUE(picture);
}

TEST_F(MatchListCommandsE2e, StoreLinkOfTaggedProducts)
{
    const QByteArray link = tcm.RequestText(
        Command::StoreLink, EncodeStoreLinkRequest({ tab.Results[1].ProductId, 500001 }));
    EXPECT_TRUE(link.endsWith(",AC-1001")) << link.constData();
    // Together with the ending checked above, this means the only comma is the one before AC-1001.
    EXPECT_EQ(link.count(','), 1);
}

// The page cache over the stand-in: a scroll by less than a page asks only for the rows that
// come into view, a jump asks for the whole page, and after every move each cell holds the
// product of its own position (the same texts as a page loaded afresh there).
TEST_F(MatchListCommandsE2e, ScrollingAsksOnlyForWhatComesIntoView)
{
    constexpr int kCells = 30;
    ASSERT_GE(tab.ResultCount, 2 * kCells);
    // clampPosition works from ShownCount, so it is set before the last position is computed.
    tab.ShownCount = tab.ResultCount;
    // Fetches without recording, so that the comparison loads do not show up in sent.
    const ListPageCache::Fetch quiet = [this](const ListPageRequest &request) {
        return calls::productListPage(tcm, request).value;
    };
    QList<qsizetype> sent;
    const ListPageCache::Fetch fetch = [&quiet, &sent](const ListPageRequest &request) {
        sent.append(EncodeListPageRequest(request).size());
        return quiet(request);
    };
    // The option hundreds add up; as bits they would overlap.
    const int options = ListPageOption::Pictures + ListPageOption::Tiles;
    // A position far past the end is brought back to the last one that still fills all the cells.
    const int last = ListPageCache::clampPosition(10'000, kCells, tab.ShownCount);
    const struct
    {
        int pos;
        // Each size follows from the row before it, so the order of the moves matters. From 0 to
        // 3, three rows come into view: 4 x (3 + 1) = 16. For the last move, if last were 50,
        // coming from 31 would ask for 19 rows, 80 bytes; from 30 rows on the whole page is asked
        // for, 124 bytes.
        qsizetype payload; // 4 x (ids asked + 1)
    } moves[] = {
        { 0, 4 * (kCells + 1) }, // first page
        { 3, 16 }, // down by three
        { 1, 12 }, // up by two
        { 1 + kCells, 4 * (kCells + 1) }, // a page away: everything
        // to the last full page
        { last, 4 * (std::min(last - (1 + kCells), kCells) + 1) },
    };
    // One cache lives through all the moves, since what it kept from the previous position is what
    // makes the next request short.
    ListPageCache cache;
    for (const auto &move : moves) {
        SCOPED_TRACE(move.pos);
        sent.clear();
        ASSERT_EQ(cache.load(tab, move.pos, kCells, options, fetch), ListPageCache::Load::Loaded);
        // Comparing the whole list also checks that the move made exactly one request.
        EXPECT_EQ(sent, QList<qsizetype> { move.payload });
        // An empty cache has nothing to reuse, so it loads the full page at this position and
        // serves as the reference.
        ListPageCache fresh;
        ASSERT_EQ(fresh.load(tab, move.pos, kCells, options, quiet), ListPageCache::Load::Loaded);
        for (int i = 0; i < kCells; ++i) {
            EXPECT_EQ(cache.cell(i).text, fresh.cell(i).text) << "cell " << i;
            // Text and picture are compared separately, so a cell that moved its text but kept
            // another product's picture is caught.
            EXPECT_EQ(cache.cell(i).jpeg, fresh.cell(i).jpeg) << "cell " << i;
        }
    }
}

} // namespace
