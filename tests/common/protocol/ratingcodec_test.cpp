// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/ratingcodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

// Checks the rating codecs: a grade field, the stored rating record, the save request and the
// rating history. The tests feed hand-written tab-separated text through this helper, which wraps
// it as a wire payload, and then compare the decoded values. Reading a record is lenient, with bad
// or missing grades becoming -1, while decoding a save refuses the whole request.
QByteArray text(QByteArrayView t)
{
    return WireFrame::textPayload(t);
}

TEST(RatingCodec, GradesOutsideTheChoicesReadAsNothingChosen)
{
    // Grades run from -1 to 6. Anything else reads as -1, including a fraction and a number too
    // large for an int, while a leading blank is accepted.
    const struct
    {
        const char *field;
        int grade;
    } cases[] = {
        { "0", 0 }, { "5", 5 }, { "6", 6 }, { "-1", -1 }, { "", -1 },   { "x", -1 },
        { "7", -1 }, { "-2", -1 }, { "2.5", -1 }, { " 3", 3 },  { "99999999999", -1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(RatingGrade::FromField(c.field), c.grade) << c.field;
}

TEST(RatingCodec, MyRatingRecordReadsEveryField)
{
    // Field order is five grades, the tell flag, the comment, the date and the outdated flag.
    const auto r = DecodeMyRatingRecord(text("0\t1\t2\t6\t-1\t1\tGreat mugs\t06/01/2026\t1\t"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->grades, (RatingGrades { 0, 1, 2, 6, -1 }));
    EXPECT_EQ(r->tellSupplier, 1);
    EXPECT_EQ(r->comment, "Great mugs");
    EXPECT_EQ(r->lastRated, "06/01/2026");
    EXPECT_TRUE(r->outdated);
    EXPECT_EQ(DecodeMyRatingRecord(EncodeMyRatingRecord(*r)), r);

    // A record cut short: the missing grades are not A+, the missing tell flag reads 0.
    const auto cut = DecodeMyRatingRecord(text("3\tx\t"));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->grades, (RatingGrades { 3, -1, -1, -1, -1 }));
    EXPECT_EQ(cut->tellSupplier, 0);
    EXPECT_FALSE(cut->outdated);

    // A payload without text gives no record at all, unlike one that is cut short.
    EXPECT_EQ(DecodeMyRatingRecord(text("")), std::nullopt);
    EXPECT_EQ(DecodeMyRatingRecord(QByteArray()), std::nullopt);
}

TEST(RatingCodec, SaveSendsTheCommentOnlyWhenTold)
{
    const RatingSave told { 1001, { 0, 1, 2, 3, -1 }, true, "Slow\tto answer" };
    EXPECT_EQ(EncodeRatingSave(told), text("1001\t0\t1\t2\t3\t-1\t1\tSlowto answer\t"));
    RatingSave quiet = told;
    quiet.tellSupplier = false;
    // The comment's place stays in the request but is empty, so the field count does not change.
    EXPECT_EQ(EncodeRatingSave(quiet), text("1001\t0\t1\t2\t3\t-1\t0\t\t"));

    RatingSave back = told;
    back.comment = "Slowto answer";
    EXPECT_EQ(DecodeRatingSave(EncodeRatingSave(told)), back);
    // In turn: a grade above 6, a tell flag other than 0 or 1, a comment field without its closing
    // tab, and an id that is no number.
    for (const char *bad : { "1001\t0\t1\t2\t3\t7\t1\t\t", "1001\t0\t1\t2\t3\t4\t2\t\t",
                             "1001\t0\t1\t2\t3\t4\t1\t", "x\t0\t1\t2\t3\t4\t1\t\t" })
        EXPECT_EQ(DecodeRatingSave(text(bad)), std::nullopt) << bad;
}

TEST(RatingCodec, HistoryCountNeverReachesPastTheFields)
{
    // Field 0 counts the points, and the two dates follow them. A count that is negative or no
    // number takes no points, so in "x\t80\t" the 80 is read as the first date.
    const struct
    {
        const char *reply;
        RatingHistory expected;
    } cases[] = {
        { "3\t80\t60\t40\t01/2025\t12/2026\t", { { 80, 60, 40 }, "01/2025", "12/2026" } },
        { "0\tJan\tDec\t", { {}, "Jan", "Dec" } },
        { "", { {}, "", "" } },
        { "-4\t1\t2\t", { {}, "1", "2" } },
        // Announces more points than it holds: the dates are then missing too.
        { "9\t80\t60\t", { { 80, 60 }, "", "" } },
        { "x\t80\t", { {}, "80", "" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeRatingHistory(text(c.reply)), c.expected) << c.reply;
    const RatingHistory h { { -7, 0, 95 }, "2024", "2026" };
    EXPECT_EQ(DecodeRatingHistory(EncodeRatingHistory(h)), h);
}

} // namespace
