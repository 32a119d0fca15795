// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/keywordads.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/search/matchlist/listactionhooks.h"
#include "client/search/criteria/matchlisthook.h"
#include "client/search/criteria/searchhistorylist.h"
#include "client/session/searchhistory.h"
#include "client/session/sessions.h"
#include "client/widgets/picturebox.h"
#include "common/protocol/commands.h"
#include "common/protocol/keywordadscodec.h"
#include "tests/client/search/fakelistserver.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Distance from the top of one box to the top of the next.
constexpr int kPitch = KeywordAdBoxes::BoxSize.height() + KeywordAdBoxes::Gap;
const QPoint kOrigin(600, 30);

// Encodes a small picture in memory, so the boxes get bytes that really decode as a JPEG.
QByteArray jpeg()
{
    QImage picture(88, 31, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

// Builds one ad as the reply carries it: id, title, body and the two link flags, each followed by
// a tab, with the picture held apart. ad(71, true, false) gives 71, "Title 71", "Body 71", 1 and
// 0. Without a title of its own an ad is named after its id.
KeywordAd ad(int id, bool products = true, bool website = true, const QByteArray &picture = {},
             const QByteArray &title = {})
{
    const QByteArray caption = title.isEmpty() ? "Title " + QByteArray::number(id) : title;
    return { .text = QByteArray::number(id) + '\t' + caption + "\tBody " + QByteArray::number(id)
                 + '\t' + (products ? "1" : "0") + '\t' + (website ? "1" : "0") + '\t',
             .jpeg = picture };
}

// The ids start at 500, so an id can't be mistaken for the index of a box.
QList<KeywordAd> ads(int count)
{
    QList<KeywordAd> list;
    for (int k = 0; k < count; ++k)
        list << ad(500 + k);
    return list;
}

// Fixture for the ad boxes of slot 1. A test gives the fake server a reply, calls Load with the
// bottom edge of the space available, and then finds the boxes in the window by object name. The
// tab's criteria are what Load sends along with the request.
class KeywordAdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings.LoginID = QStringLiteral("keywordads");
        // The folder has to exist before a history entry can be written into it.
        ASSERT_TRUE(QDir().mkpath(GetAppDataDir() + QStringLiteral("Data")));
        // Entries left by an earlier run would upset the tests that count the history lines.
        QFile::remove(SearchHistoryFileName());
        SessionRec &tab = Sessions[1];
        tab = SessionRec {};
        tab.InUse = true;
        tab.Criteria.CategoryId = 42;
        SetCriteriaText(tab.Criteria.Keywords, "coffee mug");
        window.resize(800, 2000);
    }
    void TearDown() override
    {
        // The hooks set by the tests capture their local variables by reference, so none may
        // outlive its test. TearDown also runs after a failed ASSERT.
        SetMatchListHook(nullptr);
        QFile::remove(SearchHistoryFileName());
    }

    // Returns null for a box that has not been made yet; k counts from 0.
    QGroupBox *panel(int k) { return window.findChild<QGroupBox *>(QStringLiteral("KeyAdPanel%1").arg(k)); }
    // The search goes down from the window through its children, so the parts inside a panel are
    // found by name alone.
    template<typename T> T *part(const char *name, int k)
    {
        return window.findChild<T *>(QString::fromLatin1(name) + QString::number(k));
    }
    // The boxes made so far that show.
    int shownBoxes()
    {
        int shown = 0;
        // The window itself is never shown, and isVisible would be false for every box in it.
        // isVisibleTo tells whether a box would show if the window did.
        for (QGroupBox *box : window.findChildren<QGroupBox *>())
            shown += box->isVisibleTo(&window) ? 1 : 0;
        return shown;
    }
    // The boxes the last 1082 request asked for.
    int askedBoxes() const
    {
        // Runs from the newest request back. The index is signed, so an empty list starts at -1
        // and skips the loop. The result is -1 when no such request was sent and -2 when it cannot
        // be decoded.
        for (qsizetype n = server.payloads.size() - 1; n >= 0; --n) {
            if (server.payloads[n].first == Command::KeywordAds) {
                const auto request = DecodeKeywordAdsRequest(server.payloads[n].second);
                return request ? request->boxes : -2;
            }
        }
        return -1;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    FakeListServer server;
    QWidget window;
    // Declared after the window it is given, so the window still exists when this object is
    // destroyed.
    KeywordAdBoxes boxes { &window, kOrigin, 1 };
};

// However tall the window and however many ads the reply holds, at most ten boxes are asked
// for and filled.
TEST_F(KeywordAdsTest, AtMostTenBoxesAreAskedForAndFilled)
{
    struct Case
    {
        const char *name;
        int bottom;
        int adsInReply;
        int asked;
        int shown;
    };
    // The number asked for is the count of whole pitches above the bottom edge, at most ten:
    // kPitch - 1 gives 0, 3 * kPitch + 20 gives 3 and 15 * kPitch gives 10. Even 0 is sent as a
    // request. The number shown follows the reply instead, so twelve ads fill ten boxes although
    // just one was asked for.
    const Case cases[] = {
        { "too short for one box", kPitch - 1, 0, 0, 0 },
        { "one box fits", kPitch, 1, 1, 1 },
        { "three fit", 3 * kPitch + 20, 3, 3, 3 },
        { "a very tall window", 15 * kPitch, 10, 10, 10 },
        { "a reply of twelve ads", 15 * kPitch, 12, 10, 10 },
        { "twelve ads for a short window", kPitch, 12, 1, 10 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.HideAll();
        server.streamReplies[Command::KeywordAds] = EncodeKeywordAdsReply(ads(c.adsInReply));
        boxes.Load(c.bottom);
        EXPECT_EQ(askedBoxes(), c.asked);
        EXPECT_EQ(shownBoxes(), c.shown);
        // The boxes are numbered from 0, so this name would belong to an eleventh one.
        EXPECT_EQ(panel(KeywordAdBoxes::MaxBoxes), nullptr);
    }
    const auto request = DecodeKeywordAdsRequest(server.payloads.last().second);
    ASSERT_TRUE(request);
    // The request carries the criteria of the tab, as SetUp left them.
    EXPECT_EQ(request->categoryId, 42);
    EXPECT_EQ(request->keywords, QByteArray("coffee mug"));
}

TEST_F(KeywordAdsTest, BoxesShowTheirAdsStackedTwelvePixelsApart)
{
    // The three ads cover a real picture, no picture, and bytes that do not decode, which have to
    // be treated like no picture.
    server.streamReplies[Command::KeywordAds] = EncodeKeywordAdsReply(
        { ad(71, true, false, jpeg(), "Salt & Pepper"), ad(72, false, true),
          ad(73, true, true, "not a jpeg") });
    boxes.Load(10 * kPitch);
    ASSERT_EQ(shownBoxes(), 3);

    struct Expected
    {
        QString title;
        bool products;
        bool website;
        bool picture;
    };
    // A group box takes a single "&" in its title as the mark of a shortcut key, so it is doubled
    // to show as one.
    const Expected expected[] = {
        { QStringLiteral("Salt && Pepper"), true, false, true },
        { QStringLiteral("Title 72"), false, true, false },
        { QStringLiteral("Title 73"), true, true, false },
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        QGroupBox *box = panel(k);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->geometry(), QRect(kOrigin + QPoint(0, k * kPitch), KeywordAdBoxes::BoxSize));
        EXPECT_EQ(box->title(), expected[k].title);
        EXPECT_EQ(part<QLabel>("KeyAdBody", k)->text(), QStringLiteral("Body %1").arg(71 + k));
        QLabel *products = part<QLabel>("KeyAdProdLink", k);
        QLabel *website = part<QLabel>("KeyAdWeblink", k);
        EXPECT_EQ(products->isVisibleTo(box), expected[k].products);
        EXPECT_EQ(website->isVisibleTo(box), expected[k].website);
        // Both links carry the ad's id in this property. The link text is the same for all ads, so
        // a click can be traced to its ad by the property alone.
        EXPECT_EQ(products->property("tag").toInt(), 71 + k);
        EXPECT_EQ(website->property("tag").toInt(), 71 + k);
        PictureBox *picture = part<PictureBox>("KeyAdPic", k);
        EXPECT_EQ(picture->isVisibleTo(box), expected[k].picture);
        EXPECT_EQ(picture->isEmpty(), !expected[k].picture);
        const QRect body = part<QLabel>("KeyAdBody", k)->geometry();
        // With a picture the body starts at 40 and is 25 high, below the picture; without one it
        // moves up to 18 and takes 50.
        EXPECT_EQ(body.top(), expected[k].picture ? 40 : 18);
        EXPECT_EQ(body.height(), expected[k].picture ? 25 : 50);
    }

    // A new load reuses the boxes: the first one's picture is not kept for an ad without one,
    // and the boxes beyond the new ads are hidden.
    server.streamReplies[Command::KeywordAds] = EncodeKeywordAdsReply({ ad(90) });
    boxes.Load(10 * kPitch);
    EXPECT_EQ(shownBoxes(), 1);
    EXPECT_TRUE(part<PictureBox>("KeyAdPic", 0)->isEmpty());
    EXPECT_FALSE(part<PictureBox>("KeyAdPic", 0)->isVisibleTo(panel(0)));
    // The two boxes no longer needed are hidden, not destroyed, so three still exist.
    EXPECT_EQ(window.findChildren<QGroupBox *>().size(), 3);
}

// A title wider than its box ends in "..." and shows whole in the box's hint; one that fits
// has no hint.
TEST_F(KeywordAdsTest, ALongTitleEndsInDotsAndShowsWholeInTheHint)
{
    const QString longTitle = QStringLiteral("Maple Leaf Travel Mugs & Tumblers of Canada");
    server.streamReplies[Command::KeywordAds]
        = EncodeKeywordAdsReply({ ad(81, true, true, {}, longTitle.toLatin1()), ad(82) });
    boxes.Load(10 * kPitch);
    ASSERT_EQ(shownBoxes(), 2);
    const QString cut = panel(0)->title();
    // Qt shortens with the ellipsis character and falls back to three dots when the font lacks it,
    // so either ending is right.
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)) || cut.endsWith(QStringLiteral("...")))
        << qPrintable(cut);
    // Measured with the panel's own font, since the place of the cut depends on the font in use.
    EXPECT_LT(panel(0)->fontMetrics().horizontalAdvance(cut), KeywordAdBoxes::BoxSize.width());
    // The hint has the title as it was sent, with a single "&": the doubling is needed just for
    // the group box title.
    EXPECT_EQ(panel(0)->toolTip(), longTitle);
    EXPECT_EQ(panel(1)->title(), QStringLiteral("Title 82"));
    EXPECT_EQ(panel(1)->toolTip(), QString());
}

TEST_F(KeywordAdsTest, UnreadableRepliesAndNoLoginShowNothing)
{
    const QByteArray whole = EncodeKeywordAdsReply(ads(3));
    struct Case
    {
        const char *name;
        bool loggedIn;
        std::optional<QByteArray> reply; // nullopt: the request fails
        bool asked;
    };
    // The rows cover the ways a load can fail: no request at all, a request without a reply, and
    // replies that end too early or begin with an impossible count.
    const Case cases[] = {
        { "not logged in", false, whole, false },
        { "request failed", true, std::nullopt, true },
        { "cut inside the second ad", true, whole.left(whole.size() - 30), true },
        { "cut inside the count", true, whole.left(2), true },
        { "negative count", true, Int32Bytes(-1), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes of an earlier load are shown.
        server.loggedIn = true;
        // Each row first loads three good ads, so a box that wrongly stays is noticed. The
        // payloads are cleared afterwards, so askedBoxes sees the second load alone.
        server.streamReplies[Command::KeywordAds] = whole;
        boxes.Load(10 * kPitch);
        ASSERT_EQ(shownBoxes(), 3);
        server.payloads.clear();

        server.loggedIn = c.loggedIn;
        if (c.reply)
            server.streamReplies[Command::KeywordAds] = *c.reply;
        else
            server.streamReplies.remove(Command::KeywordAds);
        boxes.Load(10 * kPitch);
        // With no request recorded askedBoxes gives -1, so a result of 0 or more means that one
        // was sent.
        EXPECT_EQ(askedBoxes() >= 0, c.asked);
        // Not logged in nothing changes; a reply that cannot be read leaves no stale ads.
        EXPECT_EQ(shownBoxes(), c.asked && c.reply ? 0 : 3);
    }
}

TEST_F(KeywordAdsTest, HideAllAndHideOverflow)
{
    server.streamReplies[Command::KeywordAds] = EncodeKeywordAdsReply(ads(5));
    boxes.Load(10 * kPitch);
    ASSERT_EQ(shownBoxes(), 5);
    // Three and a half pitches leave room for boxes 0 to 2. The fourth would reach past the edge,
    // so it is hidden whole.
    boxes.HideOverflow(3 * kPitch + kPitch / 2);
    EXPECT_EQ(shownBoxes(), 3);
    EXPECT_TRUE(panel(2)->isVisibleTo(&window));
    EXPECT_FALSE(panel(3)->isVisibleTo(&window));
    boxes.HideAll();
    EXPECT_EQ(shownBoxes(), 0);
}

// The links: the advertiser's products are searched in the slot's tab and shown in its list
// with a history entry; the web site opens through the redirect.
TEST_F(KeywordAdsTest, LinksOpenTheAdvertisersProductsOrWebSite)
{
    FakeDesktopShell shell;
    server.streamReplies[Command::KeywordAds] = EncodeKeywordAdsReply({ ad(77) });
    // Answers the lookup that follows a click: the supplier number for the products link and the
    // site for the other link.
    server.textReplies[Command::AdInfo] = EncodeAdInfoReply({ 1234, "www.advertiser.example" });
    boxes.Load(10 * kPitch);

    int searched = 0;
    SearchCriteria searchedWith;
    // Stands in for the product search. It copies the criteria at the moment of the call, which
    // shows that they were replaced beforehand, and sets a result count so that the list has
    // something to show.
    listActionHooks().runSearch = [&](QWidget *, int slot) {
        EXPECT_EQ(slot, 1);
        ++searched;
        searchedWith = Sessions[1].Criteria;
        EXPECT_TRUE(Sessions[1].CriteriaLine.isEmpty());
        Sessions[1].ResultCount = 3;
        return SearchRunOutcome::Ran;
    };
    QList<int> listed;
    SetMatchListHook([&](int slot) {
        listed << slot;
        return true;
    });
    Sessions[1].CriteriaLine = "old line";

    // Emitting the signal does what a click on the link would do, without a visible window.
    Q_EMIT part<QLabel>("KeyAdProdLink", 0)->linkActivated(QStringLiteral("ad"));
    EXPECT_EQ(searched, 1);
    EXPECT_EQ(searchedWith.SupplierId, 1234);
    EXPECT_EQ(searchedWith.CategoryId, 0) << "the criteria were cleared first";
    EXPECT_EQ(CriteriaText(searchedWith.Keywords), QByteArray());
    EXPECT_EQ(searchedWith.PriceType, 'C');
    EXPECT_EQ(listed, QList { 1 });
    const QList<QByteArray> history = ReadSearchHistoryLines(SearchHistoryFileName());
    ASSERT_EQ(history.size(), 1);
    // The history line is the name, 15 tabs and the supplier number: the fourteen fields between
    // them are empty because the search has no other criteria.
    EXPECT_EQ(history.front(),
              "TAVO #1234 Advertisement" + QByteArray(15, '\t') + "1234\t");
    // The lookup is sent with the ad's id, 77, which the link took from its property.
    EXPECT_TRUE(server.payloads.contains(qMakePair(quint16(Command::AdInfo), Int32Bytes(77))));

    Q_EMIT part<QLabel>("KeyAdWeblink", 0)->linkActivated(QStringLiteral("ad"));
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_TRUE(shell.urls.front().toString().contains(QStringLiteral("redirect")));
    EXPECT_TRUE(shell.urls.front().toString().contains(QStringLiteral("advertiser.example")));
    // The count is still 1, so opening the web site did not start another search.
    EXPECT_EQ(searched, 1);
}

TEST_F(KeywordAdsTest, AnAdSearchWithoutResultsOrAnUnknownAdShowsNothing)
{
    FakeDesktopShell shell;
    int listed = 0;
    SetMatchListHook([&](int) {
        ++listed;
        return true;
    });
    struct Case
    {
        const char *name;
        QByteArray adInfo;
        SearchRunOutcome outcome;
        int results;
        QString box;
        int searches;
    };
    // The second row has 8 results from before, so the outcome of the search must be looked at and
    // not just the count. In the third row the lookup comes back empty, so the search is never
    // reached and a message is shown instead.
    const Case cases[] = {
        { "no results", EncodeAdInfoReply({ 5, "x" }), SearchRunOutcome::Ran, 0, {}, 1 },
        { "search failed, old results", EncodeAdInfoReply({ 5, "x" }), SearchRunOutcome::Failed,
          8, {}, 1 },
        { "unknown ad", {}, SearchRunOutcome::Ran, 8,
          QStringLiteral("Ad Information Not Available"), 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        int searches = 0;
        listActionHooks().runSearch = [&](QWidget *, int slot) {
            EXPECT_EQ(slot, 1);
            ++searches;
            Sessions[1].ResultCount = c.results;
            return c.outcome;
        };
        server.textReplies[Command::AdInfo] = c.adInfo;
        // Called directly for ad 9 with 'P', the kind that searches for products, so no box has to
        // be loaded first.
        OpenKeywordAd(&window, 1, 9, 'P');
        EXPECT_EQ(searches, c.searches);
        // Whatever the reason, an ad without products to show must leave the list closed and add
        // no history entry.
        EXPECT_EQ(listed, 0);
        EXPECT_TRUE(ReadSearchHistoryLines(SearchHistoryFileName()).isEmpty());
        // Just the unknown ad brings up a message here; a search that finds nothing or fails adds
        // none of its own.
        EXPECT_EQ(prompts.shown.size(), c.box.isEmpty() ? 0 : 1);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(prompts.shown.front().caption, c.box);
            EXPECT_EQ(prompts.shown.front().text,
                      QStringLiteral("The ad information could not be retrieved right now."));
        }
    }
    EXPECT_TRUE(shell.urls.isEmpty());
}

} // namespace
