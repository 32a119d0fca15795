// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/tradeshowcodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

// Wraps tab-joined fields with WireFrame::textPayload, so the encoders' expected bytes and the
// decoders' input get the same framing and the tests spell out just the fields.
QByteArray text(const char *t)
{
    return WireFrame::textPayload(t);
}

// A search request is eight fields, each closed by a tab. The tab typed into the search text
// becomes a space, so it cannot act as a ninth separator, and the decoded request therefore holds
// "Imprint Summit" rather than the text that was put in.
TEST(TradeShowCodec, ShowSearchRequestRoundTripsAndRejectsMalformedFields)
{
    const ShowSearchRequest request { "03/01/27", "02/24/28", true, false, true, "200", "30301",
                                      "Imprint\tSummit" };
    const QByteArray payload = EncodeShowSearchRequest(request);
    EXPECT_EQ(payload, text("03/01/27\t02/24/28\t1\t0\t1\t200\t30301\tImprint Summit\t"));
    ShowSearchRequest expected = request;
    expected.search = "Imprint Summit";
    EXPECT_EQ(DecodeShowSearchRequest(payload), expected);

    // After the empty payload come nine closed fields instead of eight, then seven, then a flag of
    // 2. The last has x as a flag, and its eighth field also lacks the closing tab.
    for (const char *bad : { "", "03/01/27\t02/24/28\t1\t0\t1\t\t\t\t\t",
                             "03/01/27\t02/24/28\t1\t0\t1\t\t\t",
                             "03/01/27\t02/24/28\t1\t2\t1\t\t\t\t",
                             "03/01/27\t02/24/28\t1\tx\t1\t\t\tA" })
        EXPECT_FALSE(DecodeShowSearchRequest(text(bad))) << bad;
}

// Both replies state a count ahead of their records, but the decoders treat it as an upper limit
// and stop when the next record is incomplete. A count that is zero, negative or not a number
// yields an empty list, not a failure.
TEST(TradeShowCodec, RepliesAreBoundedByTheFieldsPresent)
{
    const QList<ShowListEntry> shows { { 31, "Atlanta Imprint Summit", "Atlanta", "3/4/2027" },
                                       { 32, "Seattle Fair", "Seattle", "5/1/2027" } };
    EXPECT_EQ(DecodeShowSearchReply(EncodeShowSearchReply(shows)), shows);

    // A show takes four fields. In the case with count 2, show 32 has two of its four, so one show
    // is read.
    const struct
    {
        const char *reply;
        qsizetype shows;
    } cases[] = {
        { "", 0 },
        { "0\t31\tA\tB\tC\t", 0 },
        { "x\t31\tA\tB\tC\t", 0 },
        { "-2\t31\tA\tB\tC\t", 0 },
        // A count above the shows present reads only those; a show cut short is not read.
        { "99\t31\tA\tB\tC\t", 1 },
        { "2\t31\tA\tB\tC\t32\tD\t", 1 },
        { "2147483647\t31\tA\tB\tC\t", 1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeShowSearchReply(text(c.reply)).size(), c.shows) << c.reply;

    // The show's own text comes before the count here, and an exhibitor takes five fields. With
    // count 2 the second exhibitor stops after three fields, which leaves one.
    const struct
    {
        const char *reply;
        qsizetype exhibitors;
    } exhibitorCases[] = {
        { "", 0 },
        { "<b>Show</b>\t", 0 },
        { "<b>Show</b>\t5\t60001\t1001\tAcme\t412\t1\t", 1 },
        { "<b>Show</b>\t2\t60001\t1001\tAcme\t412\t1\t60002\t1002\tBeta\t", 1 },
        { "<b>Show</b>\tnone\t60001\t1001\tAcme\t412\t1\t", 0 },
    };
    for (const auto &c : exhibitorCases)
        EXPECT_EQ(DecodeShowExhibitorsReply(text(c.reply)).exhibitors.size(), c.exhibitors)
            << c.reply;
}

TEST(TradeShowCodec, ExhibitorsRoundTripWithTheShowInformationAndVisitMarks)
{
    const ShowExhibitorsReply reply { "<b>Atlanta</b> Summit",
                                      { { 60001, "1001", "Acme Pens", "412", true },
                                        { 60002, "1002", "Beta Bags", "9", false } } };
    EXPECT_EQ(DecodeShowExhibitorsReply(EncodeShowExhibitorsReply(reply)), reply);

    // Unlike the show search, this request has no tab after its last field: three fields are
    // joined by two tabs. Two or four fields are refused, as is a show number that is zero or not
    // a number, while the two texts may be empty.
    const ShowExhibitorsRequest request { 31, "acme", "1,3" };
    EXPECT_EQ(EncodeShowExhibitorsRequest(request), text("31\tacme\t1,3"));
    EXPECT_EQ(DecodeShowExhibitorsRequest(EncodeShowExhibitorsRequest(request)), request);
    for (const char *bad : { "", "31\tacme", "0\t\t", "x\t\t", "31\ta\tb\tc" })
        EXPECT_FALSE(DecodeShowExhibitorsRequest(text(bad))) << bad;
}

TEST(TradeShowCodec, WalkListReadsItsHeadAndAtMostTheStopsPresent)
{
    WalkList list;
    // Numbered values make a head field that is lost or swapped show up in the comparison.
    for (int n = 0; n < WalkListHeadFields; ++n)
        list.head.append(QStringLiteral("f%1").arg(n));
    list.stops = { { "412", "1001", "Acme Pens", "Acme" }, { "9", "1002", "Beta", "" } };
    const QByteArray reply = EncodeWalkListReply(list);
    EXPECT_EQ(DecodeWalkListReply(reply), list);

    QByteArray head;
    for (int n = 0; n < WalkListHeadFields; ++n)
        head += "h\t";
    // A short head or an unreadable count means there is no walk list at all, whereas a readable
    // count of 0 is a valid empty list. Stops take four fields, and the lower of the count and the
    // complete stops wins: count 3 with six fields gives one, and count 1 with eight fields also
    // gives one.
    const struct
    {
        QByteArray reply;
        std::optional<qsizetype> stops; // nullopt: not a walk list
    } cases[] = {
        { "", std::nullopt },
        { "Show\tVenue\t", std::nullopt },
        { head + "x\t", std::nullopt },
        { head + "0\t", 0 },
        { head + "3\t412\t1001\tAcme\tAcme\t9\t1002\t", 1 },
        { head + "1\t412\t1001\tAcme\tAcme\t9\t1002\tBeta\tB\t", 1 },
    };
    for (const auto &c : cases) {
        const std::optional<WalkList> decoded = DecodeWalkListReply(WireFrame::textPayload(c.reply));
        // Must be fatal: the lines below dereference both optionals on the strength of this match.
        ASSERT_EQ(decoded.has_value(), c.stops.has_value()) << c.reply.constData();
        if (decoded) {
            EXPECT_EQ(decoded->stops.size(), *c.stops) << c.reply.constData();
        }
    }

    EXPECT_EQ(EncodeWalkListRequest(31), text("31"));
    EXPECT_EQ(DecodeWalkListRequest(text("31")), 31);
    for (const char *bad : { "", "0", "-4", "31x" })
        EXPECT_FALSE(DecodeWalkListRequest(text(bad))) << bad;
}

} // namespace
