// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/supplierlistscodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

QByteArray text(const char *s)
{
    return WireFrame::textPayload(s);
}

// The length 2 takes in the zero byte after the digit. Only the exact form that the encoder writes
// is accepted, so "01" and "1 " are refused although they could be read as 1, and 6 is refused as
// out of range.
TEST(SupplierNameListCodec, RequestIsTheIndexAsDecimalText)
{
    EXPECT_EQ(EncodeSupplierNameListRequest(4), QByteArray("4", 2));
    for (int k = 0; k < SupplierNameListKeys; ++k)
        EXPECT_EQ(DecodeSupplierNameListRequest(EncodeSupplierNameListRequest(k)), k);
    for (const char *bad : { "", "6", "-1", "01", "a", "1 " })
        EXPECT_EQ(DecodeSupplierNameListRequest(text(bad)), std::nullopt) << bad;
}

// The reply is pairs of number and name, each ended by a tab, with no count in front. A tab within
// a name is dropped, because it would make the rest of the name look like the next number.
TEST(SupplierNameListCodec, ReplyStopsAtTheFirstNumberThatIsNotPositive)
{
    const QList<SupplierNameLine> two { { 12, "ACME PENS - Acme Pen Co." }, { 7, "Bags\tR Us" } };
    const QByteArray reply = EncodeSupplierNameListReply(two);
    EXPECT_EQ(reply, text("12\tACME PENS - Acme Pen Co.\t7\tBagsR Us\t"));
    EXPECT_EQ(DecodeSupplierNameListReply(reply),
              (QList<SupplierNameLine> { { 12, "ACME PENS - Acme Pen Co." }, { 7, "BagsR Us" } }));

    // A number that is zero, negative, empty or not a number ends the list, and the good line
    // "9\tD" behind it is not read. A last line that breaks off after its number is kept with an
    // empty name.
    const struct
    {
        const char *reply;
        QList<SupplierNameLine> lines;
    } cases[] = {
        { "", {} },
        { "0\tA\t5\tB\t", {} },
        { "5\tB\t-3\tC\t9\tD\t", { { 5, "B" } } },
        { "5\tB\tx\tC\t9\tD\t", { { 5, "B" } } },
        { "5\tB\t\t\t9\tD\t", { { 5, "B" } } },
        { "5\tB\t9", { { 5, "B" }, { 9, "" } } }, // a line cut off by the end
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeSupplierNameListReply(text(c.reply)), c.lines) << c.reply;
}

// The request is a comma-separated list of numbers, a flag and one letter, without a tab at the
// end. The list may be empty, and then the text starts with the tab.
TEST(SupplierReportCodec, RequestFields)
{
    const struct
    {
        SupplierReportRequest request;
        const char *wire;
    } cases[] = {
        { { { 2, 4 }, false, 'C' }, "2,4\t0\tC" },
        { { {}, true, 'S' }, "\t1\tS" },
        { { { 1, 2, 3, 4, 5 }, true, 'P' }, "1,2,3,4,5\t1\tP" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeSupplierReportRequest(c.request), text(c.wire));
        EXPECT_EQ(DecodeSupplierReportRequest(text(c.wire)), c.request) << c.wire;
    }
    // The numbers must lie between 1 and 5 and rise strictly, so "4,2" and "2,2" are refused, as
    // is a comma with nothing after it. The letter must be a known one and stand alone.
    for (const char *bad : { "", "2,4\t0", "2,4\t0\tC\t", "4,2\t0\tC", "2,2\t0\tC", "6\t0\tC",
                             "0\t0\tC", "2,\t0\tC", "2\t2\tC", "2\t0\tX", "2\t0\tCS" })
        EXPECT_EQ(DecodeSupplierReportRequest(text(bad)), std::nullopt) << bad;
}

// Gives all 19 fields of a supplier; only the number varies, so that two records can be told
// apart. Two empty texts and a line break are included.
SupplierReportRecord sample(qint32 tavo)
{
    return { "Acme Pen Co.", tavo, "1 Main St", "Dallas", "TX", "75201", "US", "214-555-0100",
             "", "214-555-0101", "", "sales@acme.example", "Jane Doe", "ext. 12", "jane@acme",
             "C-991", 3, 2, "Ships fast.\r\nAsk for Jane." };
}

// The count comes first, then 19 tokens per supplier. No suppliers are sent as the text "0", not
// as an empty reply.
TEST(SupplierReportCodec, ReplyRoundTripsAndNothingIsZero)
{
    const QList<SupplierReportRecord> two { sample(12), sample(40) };
    const QByteArray reply = EncodeSupplierReportReply(two);
    EXPECT_TRUE(reply.startsWith("2\tAcme Pen Co.\t12\t1 Main St\t"));
    EXPECT_EQ(DecodeSupplierReportReply(reply), two);
    EXPECT_EQ(EncodeSupplierReportReply({}), text("0"));
    EXPECT_TRUE(DecodeSupplierReportReply(text("0")).isEmpty());

    SupplierReportRecord tabbed = sample(1);
    tabbed.note = "a\tb";
    EXPECT_EQ(DecodeSupplierReportReply(EncodeSupplierReportReply({ tabbed })).at(0).note, "ab");
}

TEST(SupplierReportCodec, CountIsBoundedByTheTokensPresent)
{
    const QByteArray one = EncodeSupplierReportReply({ sample(12) });
    // Taking off the leading "1\t" and the last byte leaves tokens that can be put behind any
    // count.
    const QByteArray body = one.mid(2, one.size() - 3); // the supplier's 19 tokens
    // Cutting before "C-991" leaves 15 of the 19 tokens, and such a supplier is dropped whole. The
    // count only limits how many are read, so 2147483647 with nothing behind it gives none.
    const struct
    {
        QByteArray reply;
        int suppliers;
    } cases[] = {
        { "5\t" + body, 1 }, // the count promises more than is there
        { "2\t" + body + body.left(body.indexOf("C-991")), 1 }, // second supplier cut short
        { "1\t" + body.left(body.indexOf("C-991")), 0 },
        { "-1\t" + body, 0 },
        { "x\t" + body, 0 },
        { "2147483647\t", 0 },
        { "", 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeSupplierReportReply(c.reply).size(), c.suppliers)
            << c.reply.left(20).data();
}

// Members have three fields, of which the second stays text even when it looks like a number. No
// tab follows the last name, and a tab inside a name is dropped.
TEST(PrefGroupListCodec, CountThenThreeFieldsPerMember)
{
    const QList<PrefGroupMemberLine> two { { 1, "1001", "Acme Pens" },
                                           { 3, "1002", "Bags\tR Us" } };
    EXPECT_EQ(EncodePrefGroupList(two), text("2\t1\t1001\tAcme Pens\t3\t1002\tBagsR Us"));
    EXPECT_EQ(EncodePrefGroupList({}), text("0"));
    EXPECT_EQ(DecodePrefGroupList(EncodePrefGroupList(two)),
              (PrefGroupList { 2, { { 1, "1001", "Acme Pens" }, { 3, "1002", "BagsR Us" } } }));

    // The count is returned as it was sent, next to the members really found: "3" with two members
    // present gives 3 and two. A caller can compare the two. Spaces around the count are allowed,
    // -1 is kept but reads no members, and a count that is no number gives nullopt.
    const struct
    {
        const char *reply;
        PrefGroupList list;
    } cases[] = {
        { "0", { 0, {} } },
        { " 1 \t2\t7\tX", { 1, { { 2, "7", "X" } } } },
        // The text ends the list before the count does; a member cut short keeps what came.
        { "3\t1\t7\tX\t2\t8", { 3, { { 1, "7", "X" }, { 2, "8", {} } } } },
        // The count ends it before the text does.
        { "1\t1\t7\tX\t2\t8\tY", { 1, { { 1, "7", "X" } } } },
        { "x\t1\t7\tX", { std::nullopt, {} } },
        { "-1\t1\t7\tX", { -1, {} } },
        { "", { std::nullopt, {} } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodePrefGroupList(text(c.reply)), c.list) << c.reply;
}

} // namespace
