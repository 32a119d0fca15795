// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The trade-show planner's look-ups over the socket: the show search (1090), a show's
// exhibitors with the account's visit marks (1091) and the walk list (1093).
#include "rawclient.h"

#include "localdirserver.h"

#include "dirserver/sampledata/samplewords.h"

#include "common/protocol/commands.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/protocol/tradeshowcodec.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Acme exhibits at shows 528 and 2221; the demo account plans to visit its stand at 2221,
// exhibitor 60001, booth 412.
constexpr int kAcmeShow = 2221;
constexpr int kAcmeStand = 60001;

// GoogleTest builds a new fixture for each test, so every test gets its own server object and its
// own connection, logged in as demo before the body runs.
class DirServerShowPlanner : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no look-up runs against a
    // server that did not start or without a login.
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    }

    // The widest request: 2020 to 2040, all three sizes, no text and no distance. Tests copy it
    // and narrow one field at a time, so a changed result can only come from that field.
    static ShowSearchRequest everything()
    {
        return { "01/01/20", "12/31/40", true, true, true, {}, {}, {} };
    }

    // A refused request and one that matches nothing both come back as an empty list, so callers
    // cannot tell the two apart here.
    QList<ShowListEntry> search(const ShowSearchRequest &request)
    {
        return DecodeShowSearchReply(
            demo.request(Command::ShowSearch, EncodeShowSearchRequest(request)));
    }

    // Sorted so that two results compare whatever order they came in. Duplicates are kept, which
    // the check on the three sizes relies on.
    static QList<int> ids(const QList<ShowListEntry> &shows)
    {
        QList<int> out;
        for (const ShowListEntry &s : shows)
            out.append(s.id);
        std::sort(out.begin(), out.end());
        return out;
    }

    // With search and groups left empty the request asks for the show's whole list, which the
    // tests use as the baseline for the filtered ones.
    ShowExhibitorsReply exhibitors(int showId, const QString &search = {},
                                   const QString &groups = {})
    {
        return DecodeShowExhibitorsReply(demo.request(
            Command::ShowExhibitors, EncodeShowExhibitorsRequest({ showId, search, groups })));
    }

    // The optional keeps a reply that does not decode apart from a list without stops, so callers
    // assert it before looking inside.
    std::optional<WalkList> walkList(int showId)
    {
        return DecodeWalkListReply(
            demo.request(Command::ShowWalkList, EncodeWalkListRequest(showId)));
    }

    // Must stay above demo: members are initialised in the order declared, and demo's initialiser
    // asks the server for its port. Destruction runs the other way, so the client goes first.
    LocalDirServer server;
    RawClient demo { server.port() };
};

TEST_F(DirServerShowPlanner, ShowSearchFiltersByDatesSizeTextAndDistance)
{
    const QList<ShowListEntry> all = search(everything());
    ASSERT_GE(all.size(), 2);
    EXPECT_TRUE(ids(all).contains(528));
    EXPECT_TRUE(ids(all).contains(kAcmeShow));
    // Soonest first.
    for (qsizetype n = 1; n < all.size(); ++n) {
        // The dates are text without leading zeros, so they are parsed before comparing: as text,
        // "10/1/2030" would come before "9/1/2030". Shows that start on the same day may stand in
        // either order.
        EXPECT_LE(QDate::fromString(all.at(n - 1).startDate, u"M/d/yyyy"),
                  QDate::fromString(all.at(n).startDate, u"M/d/yyyy"))
            << qPrintable(all.at(n - 1).startDate) << " " << qPrintable(all.at(n).startDate);
    }

    // The three sizes split the shows between them.
    QList<int> bySize;
    // Asks for one size at a time and joins the ids. A show of no size would be missing from the
    // joined list and a show of two sizes would stand in it twice, so either breaks the comparison
    // with the full list.
    for (int size = 0; size < 3; ++size) {
        ShowSearchRequest r = everything();
        r.small = size == 0;
        r.medium = size == 1;
        r.large = size == 2;
        bySize += ids(search(r));
    }
    // Each of the three parts is sorted, but the joined list is not until it is sorted again.
    std::sort(bySize.begin(), bySize.end());
    EXPECT_EQ(bySize, ids(all));

    // No size chosen means no shows, not a size filter left off.
    ShowSearchRequest none = everything();
    none.small = none.medium = none.large = false;
    EXPECT_TRUE(search(none).isEmpty());

    ShowSearchRequest past = everything();
    past.startDate = "01/01/19";
    past.stopDate = "12/31/19";
    EXPECT_TRUE(search(past).isEmpty());

    const ShowListEntry &first = all.first();
    ShowSearchRequest named = everything();
    named.search = first.name.toUpper();
    EXPECT_TRUE(ids(search(named)).contains(first.id));
    named.search = "no show is called this";
    EXPECT_TRUE(search(named).isEmpty());
    // A wildcard is a letter like any other.
    named.search = "%";
    // Taken as an SQL LIKE pattern, "%" would match every name and return the full list.
    EXPECT_TRUE(search(named).isEmpty());

    // Distance: a show lies within reach of its own city's zip code.
    QString zip;
    for (const SampleWords::Place &place : SampleWords::kPlaces)
        if (first.city == QLatin1String(place.city))
            zip = QLatin1String(place.zip);
    ASSERT_FALSE(zip.isEmpty()) << qPrintable(first.city);
    ShowSearchRequest near = everything();
    near.radius = "200";
    near.zip = zip;
    EXPECT_TRUE(ids(search(near)).contains(first.id));
    // A radius that is not a number finds nothing, although the zip code is still valid; it is not
    // treated as a search without a distance.
    near.radius = "lots";
    EXPECT_TRUE(search(near).isEmpty());

    // A request that cannot be read finds nothing.
    EXPECT_EQ(DecodeShowSearchReply(demo.request(Command::ShowSearch, WireFrame::textPayload("x"))),
              QList<ShowListEntry>());
}

TEST_F(DirServerShowPlanner, ExhibitorsCarryTheShowInformationAndTheAccountsMarks)
{
    const ShowExhibitorsReply reply = exhibitors(kAcmeShow);
    EXPECT_TRUE(reply.showInfo.startsWith("<b>")) << qPrintable(reply.showInfo);
    EXPECT_TRUE(reply.showInfo.contains("<a href=\"https://")) << qPrintable(reply.showInfo);
    // Looked up by exhibitor id, which differs from the supplier number: the stand is 60001, the
    // supplier 50001.
    const auto acme = std::find_if(reply.exhibitors.begin(), reply.exhibitors.end(),
                                   [](const ShowExhibitor &e) { return e.exhibitorId == kAcmeStand; });
    ASSERT_NE(acme, reply.exhibitors.end());
    EXPECT_EQ(acme->supplierNumber, "50001");
    EXPECT_EQ(acme->booth, "412");
    EXPECT_TRUE(acme->visit);

    const ShowExhibitorsReply found = exhibitors(kAcmeShow, "ACME");
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(found.exhibitors.isEmpty());
    for (const ShowExhibitor &e : found.exhibitors)
        EXPECT_TRUE(e.name.contains("acme", Qt::CaseInsensitive)) << qPrintable(e.name);

    // Every group chosen lists everyone; every group left out lists no one.
    EXPECT_EQ(exhibitors(kAcmeShow, {}, "0,1,2,3,4,5").exhibitors, reply.exhibitors);
    // The leading E turns the same six groups from a choice into an exclusion.
    EXPECT_TRUE(exhibitors(kAcmeShow, {}, "E0,1,2,3,4,5").exhibitors.isEmpty());

    // The mark is the account's own, and unmarking shows at once.
    ASSERT_TRUE(DecodeStatusReply(demo.request(Command::SetShowVisit,
                                               EncodeShowVisitRequest({ kAcmeStand, false, 0, 0 })))
                    .ok);
    // Taking the member straight from the returned reply keeps the whole temporary alive for the
    // loop.
    for (const ShowExhibitor &e : exhibitors(kAcmeShow).exhibitors) {
        if (e.exhibitorId == kAcmeStand) {
            EXPECT_FALSE(e.visit);
        }
    }

    const ShowExhibitorsReply unknown = exhibitors(99999);
    EXPECT_TRUE(unknown.exhibitors.isEmpty());
    EXPECT_EQ(unknown.showInfo, "This show is not in the directory.");
}

TEST_F(DirServerShowPlanner, WalkListHoldsTheMarkedExhibitorsInBoothOrder)
{
    const std::optional<WalkList> list = walkList(kAcmeShow);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->field(WalkListField::ShowName).isEmpty());
    EXPECT_FALSE(list->field(WalkListField::Venue).isEmpty());
    EXPECT_TRUE(list->field(WalkListField::Web).startsWith("https://"));
    // Booths are compared as numbers, since as text "1010" would sort before "412".
    QList<int> booths;
    bool acme = false;
    for (const WalkListStop &stop : list->stops) {
        booths.append(stop.booth.toInt());
        acme = acme || (stop.supplierNumber == "50001" && stop.booth == "412");
    }
    EXPECT_TRUE(acme);
    EXPECT_TRUE(std::is_sorted(booths.begin(), booths.end()));

    // Counts the marks through the exhibitor command, so the two commands must agree on what the
    // account has marked.
    int marked = 0;
    for (const ShowExhibitor &e : exhibitors(kAcmeShow).exhibitors)
        marked += e.visit ? 1 : 0;
    EXPECT_EQ(list->stops.size(), marked);

    // Unmarking every stand leaves a walk list with nothing to print.
    for (const ShowExhibitor &e : exhibitors(kAcmeShow).exhibitors) {
        // The replies are not checked here; the empty walk list fetched next shows whether the
        // marks went.
        if (e.visit)
            demo.request(Command::SetShowVisit, EncodeShowVisitRequest({ e.exhibitorId, false, 0, 0 }));
    }
    const std::optional<WalkList> empty = walkList(kAcmeShow);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->stops.isEmpty());

    // An unknown show or a malformed request: an empty head and no stops.
    for (const QByteArray &payload : { EncodeWalkListRequest(99999), WireFrame::textPayload("x") }) {
        // The first payload is well formed but names no show, the second cannot be read; both must
        // still give a reply that decodes.
        const std::optional<WalkList> none
            = DecodeWalkListReply(demo.request(Command::ShowWalkList, payload));
        ASSERT_TRUE(none);
        EXPECT_TRUE(none->stops.isEmpty());
        EXPECT_TRUE(none->field(WalkListField::ShowName).isEmpty());
    }
}

} // namespace
