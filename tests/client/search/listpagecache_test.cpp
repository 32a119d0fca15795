// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listpagecache.h"

#include "client/base/settings.h"
#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/protocol/listpagecodec.h"
#include "tests/client/search/positionrange.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

namespace {

constexpr int kCells = 30;
constexpr int kOptions = ListPageOption::Pictures + ListPageOption::Tiles;

// Products 1 to count in display order; the product at position q has id 5000 + q.
SessionRec results(int count)
{
    SessionRec rec;
    rec.ResultCount = rec.ShownCount = count;
    rec.Results.resize(count + 1);
    rec.ResultOrder.resize(count + 1);
    for (int q = 1; q <= count; ++q) {
        rec.Results[q].ProductId = 5000 + q;
        rec.ResultOrder[q] = q;
    }
    return rec;
}

// The request as the wire has it: n + options, then the id slots.
QByteArray request(const QList<int> &positions, int slots, int options = kOptions)
{
    QByteArray bytes = Int32Bytes(positions.size() + options);
    for (int q : positions)
        bytes += Int32Bytes(5000 + q);
    for (int i = positions.size(); i < slots; ++i)
        bytes += Int32Bytes(0);
    return bytes;
}

// The page texts of those products, without pictures.
QByteArray reply(const QList<int> &positions)
{
    QByteArray bytes;
    for (int q : positions)
        bytes += "1\tIT-" + QByteArray::number(q) + "\tProduct " + QByteArray::number(q) + '\0'
            + Int32Bytes(0);
    return bytes;
}

QByteArray itemOf(const ListPageCache &cache, int cell)
{
    return cache.cell(cell).text.split('\t').value(1);
}

class ListPageCacheTest : public LoggedInPeerTest
{
protected:
    ListPageCache::Load load(int pos, int cells = kCells, int options = kOptions)
    {
        return cache.load(rec, pos, cells, options, [](const ListPageRequest &request) {
            return FetchListPageFromServer(request);
        });
    }
    // Scripts one page request and its reply.
    void serve(const QList<int> &positions, int slots, const QByteArray &answer)
    {
        peer.expectRequest(Command::ProductListPage, request(positions, slots)).sendReply(answer);
    }

    SessionRec rec = results(200);
    ListPageCache cache;
};

TEST_F(ListPageCacheTest, ScrollsAskOnlyForWhatComesIntoView)
{
    connectToPeer();
    serve(PositionRange(41, 70), 30, reply(PositionRange(41, 70)));
    ASSERT_EQ(load(40), ListPageCache::Load::Loaded);

    // Three positions down: cells 0 to 26 take cells 3 to 29, one request of 3 ids in 16 bytes.
    serve(PositionRange(71, 73), 3, reply(PositionRange(71, 73)));
    ASSERT_EQ(load(43), ListPageCache::Load::Loaded);
    EXPECT_EQ(request(PositionRange(71, 73), 3).size(), 16);
    EXPECT_EQ(cache.TopIndex, 43);
    for (int i = 0; i < kCells; ++i)
        EXPECT_EQ(itemOf(cache, i), "IT-" + QByteArray::number(44 + i)) << "cell " << i;

    // The same page again: nothing asked.
    EXPECT_EQ(load(43), ListPageCache::Load::Unchanged);

    // Two up: the first two cells are asked for, the rest move down.
    serve(PositionRange(42, 43), 2, reply(PositionRange(42, 43)));
    ASSERT_EQ(load(41), ListPageCache::Load::Loaded);
    for (int i = 0; i < kCells; ++i)
        EXPECT_EQ(itemOf(cache, i), "IT-" + QByteArray::number(42 + i)) << "cell " << i;

    // A page or more away: every cell is asked for.
    serve(PositionRange(72, 101), 30, reply(PositionRange(72, 101)));
    ASSERT_EQ(load(71), ListPageCache::Load::Loaded);
    EXPECT_EQ(itemOf(cache, 0), "IT-72");
    expectPeerDone();
    EXPECT_EQ(peer.received().size(), 4);
}

TEST_F(ListPageCacheTest, LastPageIsFullAndShortListsPadTheSlots)
{
    EXPECT_EQ(ListPageCache::clampPosition(25, 30, 40), 10);
    EXPECT_EQ(ListPageCache::clampPosition(9, 30, 40), 9);
    EXPECT_EQ(ListPageCache::clampPosition(3, 30, 5), 3);

    rec = results(40);
    connectToPeer();
    serve(PositionRange(11, 40), 30, reply(PositionRange(11, 40)));
    ASSERT_EQ(load(ListPageCache::clampPosition(25, kCells, rec.ShownCount)),
              ListPageCache::Load::Loaded);

    // Five products on a page of 30: count 5 + options, 30 slots of which 25 are zero.
    rec = results(5);
    cache.invalidate();
    serve(PositionRange(1, 5), 30, reply(PositionRange(1, 5)));
    ASSERT_EQ(load(0), ListPageCache::Load::Loaded);
    expectPeerDone();
    const QByteArray sent = peer.received().last();
    EXPECT_EQ(sent.size(), 6 + 124);
    EXPECT_EQ(sent.mid(6, 4), Int32Bytes(5 + kOptions));
    EXPECT_EQ(sent.right(25 * 4), QByteArray(100, '\0'));
}

// Every way a load fails leaves the page it had, slots and TopIndex alike: the cells still show
// that page and their clicks open it, and the next load moves from it, asking only for what
// comes into view.
TEST_F(ListPageCacheTest, FailedLoadKeepsThePageItHad)
{
    const struct
    {
        const char *what;
        QByteArray answer;
    } cases[] = {
        { "empty reply", QByteArray() },
        // The third product's picture is cut short: the reply does not read whole.
        { "cut reply", reply(PositionRange(71, 72)) + QByteArray("1\tIT-73\tP\0", 10) + Int32Bytes(100) + "abc" },
        { "missing product", reply(PositionRange(71, 72)) },
    };
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        cache = ListPageCache();
        serve(PositionRange(41, 70), 30, reply(PositionRange(41, 70)));
        ASSERT_EQ(load(40), ListPageCache::Load::Loaded);
        serve(PositionRange(71, 73), 3, c.answer);
        EXPECT_EQ(load(43), ListPageCache::Load::Failed);
        EXPECT_EQ(cache.TopIndex, 40);
        for (int i = 0; i < kCells; ++i)
            EXPECT_EQ(itemOf(cache, i), "IT-" + QByteArray::number(41 + i)) << "cell " << i;
        serve(PositionRange(71, 73), 3, reply(PositionRange(71, 73)));
        EXPECT_EQ(load(43), ListPageCache::Load::Loaded);
        for (int i = 0; i < kCells; ++i)
            EXPECT_EQ(itemOf(cache, i), "IT-" + QByteArray::number(44 + i)) << "cell " << i;
        expectPeerDone();
    }
}

TEST_F(ListPageCacheTest, NoConnectionFailsWithoutAPage)
{
    refuseConnect();
    EXPECT_EQ(load(0), ListPageCache::Load::Failed);
    EXPECT_EQ(cache.TopIndex, -1);
    // Nothing to ask for: no request at all.
    rec = results(0);
    EXPECT_EQ(cache.load(rec, 0, kCells, kOptions,
                         [](const ListPageRequest &) -> std::optional<QList<ListPageItem>> {
                             ADD_FAILURE() << "asked for an empty page";
                             return std::nullopt;
                         }),
              ListPageCache::Load::Failed);
}

TEST(ListPageOptionsTest, OptionsFollowTheViewAndSettings)
{
    userrec s;
    s.ShowListPics = false;
    s.ThumbnailRes = 'H';
    s.ShowCoName = false;
    EXPECT_EQ(ListPageOptions(lvList, s), 800);
    s.ShowCoName = true;
    EXPECT_EQ(ListPageOptions(lvSmallTile, s), 2700);
    s.ThumbnailRes = 'L';
    s.ShowCoName = false;
    EXPECT_EQ(ListPageOptions(lvSideBySide, s), 500);
    s.ShowListPics = true;
    EXPECT_EQ(ListPageOptions(lvList, s), 100);
}

} // namespace
