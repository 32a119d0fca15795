// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/orderrecordscodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

// Covers the request history, the received mark and the order tracking list, together with the
// texts shown for their one-letter codes. Requests are read strictly: a wrong number of fields or
// a date in another form gives nullopt. Replies with rows are read as far as whole rows go,
// whatever their count says. Tracking replies do not say which of their two row layouts they use,
// so encoder and decoder must be given the same flag.
QByteArray text(QByteArrayView t)
{
    return WireFrame::textPayload(t);
}

TEST(OrderRecordsCodec, WireDates)
{
    EXPECT_EQ(WireDate(QDate(2026, 3, 7)), "03/07/26");
    EXPECT_EQ(DateFromWire("03/07/26"), QDate(2026, 3, 7));
    // Month, day and year must have exactly two digits here, so "3/7/26" fails although it names a
    // real day. "02/30/26" has the right form but no such day exists.
    for (const char *bad : { "3/7/26", "03/07/2026", "13/01/26", "02/30/26", "ab/cd/ef", "" })
        EXPECT_FALSE(DateFromWire(bad).isValid()) << bad;
}

TEST(OrderRecordsCodec, RequestHistoryRequestAndReply)
{
    const RequestHistoryRequest request { QDate(2026, 11, 14), QDate(2026, 12, 14), 1001 };
    EXPECT_EQ(EncodeRequestHistoryRequest(request), text("11/14/26\t12/14/26\t1001\t"));
    EXPECT_EQ(DecodeRequestHistoryRequest(EncodeRequestHistoryRequest(request)), request);
    // The tab after the supplier is part of the format; without it the request is refused.
    EXPECT_EQ(DecodeRequestHistoryRequest(text("11/14/26\t12/14/26\t1001")), std::nullopt);
    EXPECT_EQ(DecodeRequestHistoryRequest(text("11/14/2026\t12/14/26\t0\t")), std::nullopt);

    // The second row has an empty time in its middle, which would shift the supplier's fields if
    // empty values were skipped.
    const QList<RequestHistoryRow> rows {
        { 501, true, "11/20/2026 10:02 AM", "E", "E", "sales@acme.example", "11/20/2026 10:03 AM",
          "1001", "Acme Mugs" },
        { 502, false, "12/01/2026 4:15 PM", "W", "F", "206-555-0199", "", "1001", "Acme Mugs" },
    };
    EXPECT_EQ(DecodeRequestHistoryReply(EncodeRequestHistoryReply(rows)), rows);

    // The count is believed only as far as whole requests are there.
    QByteArray cut = EncodeRequestHistoryReply(rows);
    // The reply starts with its count, "2", which becomes "5".
    cut.replace(0, 1, "5");
    // Removes the last field with its tab, ten bytes, and the zero byte, which the next line puts
    // back. The second row is now one field short, so only the first may be returned.
    cut.chop(QByteArray("Acme Mugs\t").size() + 1);
    cut += '\0';
    EXPECT_EQ(DecodeRequestHistoryReply(cut), rows.first(1));
    // A negative count gives an empty list, as an empty payload does.
    EXPECT_TRUE(DecodeRequestHistoryReply(text("-1\t")).isEmpty());
    EXPECT_TRUE(DecodeRequestHistoryReply(text("")).isEmpty());
}

TEST(OrderRecordsCodec, ReceivedMark)
{
    EXPECT_EQ(EncodeReceivedMark({ 501, true }), text("501\t1"));
    EXPECT_EQ(EncodeReceivedMark({ 501, false }), text("501\t0"));
    EXPECT_EQ(DecodeReceivedMark(text("501\t0")), (ReceivedMark { 501, false }));
    // In contrast to the history request, a closing tab is refused here. The flag must be 0 or 1.
    for (const char *bad : { "501", "501\t1\t", "501\tyes", "x\t1" })
        EXPECT_EQ(DecodeReceivedMark(text(bad)), std::nullopt) << bad;
}

TEST(OrderRecordsCodec, OrderTrackListRequestStaysWithinItsLimit)
{
    const OrderTrackListRequest request { QDate(2026, 11, 14), QDate(2026, 12, 14), 1001,
                                          "C-778" };
    EXPECT_EQ(EncodeOrderTrackListRequest(request), text("11/14/26\t12/14/26\t1001\tC-778\t"));
    EXPECT_EQ(DecodeOrderTrackListRequest(EncodeOrderTrackListRequest(request)), request);

    OrderTrackListRequest longNumber = request;
    longNumber.supplierId = 999999999;
    // Far too long on purpose. The two dates with their tabs take 18 bytes and the nine-digit
    // supplier with its tab 10, so the customer number must be cut to what remains of the limit.
    longNumber.customerNumber = QByteArray(200, '7');
    const QByteArray payload = EncodeOrderTrackListRequest(longNumber);
    EXPECT_EQ(payload.size(), OrderTrackListPayloadLimit);
    const auto decoded = DecodeOrderTrackListRequest(payload);
    ASSERT_TRUE(decoded);
    // Even beside the longest supplier number used here, at least 68 characters have to survive.
    // The cut payload must also stay decodable, which requires its closing tab.
    EXPECT_GE(decoded->customerNumber.size(), 68);
    EXPECT_TRUE(QByteArray(200, '7').startsWith(decoded->customerNumber));
}

TEST(OrderRecordsCodec, OrderTrackRowsForOneOrAllSuppliers)
{
    // The first member is the count as sent. With the flag set, each row also carries the
    // supplier's number and name, seven fields in all.
    const OrderTrackList all { 2,
                               { { 71, "1001", "Acme Mugs", "SO-5521", "PO-88", "Shipped",
                                   "12/02/2026 9:00 AM" },
                                 { 72, "1003", "Maple Leaf", "SO-77", "", "In production",
                                   "12/10/2026 2:30 PM" } } };
    EXPECT_EQ(DecodeOrderTrackListReply(EncodeOrderTrackListReply(all, true), true), all);

    // In a list for one supplier the rows have five fields. The number and name do not travel, so
    // they must be empty here for the round trip to match.
    OrderTrackList one { 1, { { 71, {}, {}, "SO-5521", "PO-88", "Shipped", "12/02/2026" } } };
    EXPECT_EQ(EncodeOrderTrackListReply(one, false),
              text("1\t71\tSO-5521\tPO-88\tShipped\t12/02/2026\t"));
    EXPECT_EQ(DecodeOrderTrackListReply(EncodeOrderTrackListReply(one, false), false), one);

    // No tracking uploaded; and a count beyond the rows present.
    EXPECT_EQ(DecodeOrderTrackListReply(text("-1\t"), false), (OrderTrackList { -1, {} }));
    // The count stays 3 although no whole row is there: "71", "SO" and "PO" are three fields of
    // five. Code that uses the list must go by the rows it holds, not by the count.
    EXPECT_EQ(DecodeOrderTrackListReply(text("3\t71\tSO\tPO\t"), false),
              (OrderTrackList { 3, {} }));
    EXPECT_EQ(DecodeOrderTrackListReply(text(""), false), (OrderTrackList { 0, {} }));
}

TEST(OrderRecordsCodec, StatusAndDeliveryMethodCodes)
{
    // One letter can have a meaning as status, as delivery method, or as both: "F" is Faxed and
    // Fax, "P" only a status, "L" only a method. Anything else is shown in parentheses instead of
    // being hidden. The match is exact, so "w" and "EE" are unknown.
    const struct
    {
        const char *code, *status, *method;
    } cases[] = {
        { "W", "Pending", "Unknown (W)" },     { "F", "Faxed", "Fax" },
        { "E", "Emailed", "Email" },           { "P", "Printed", "Unknown (P)" },
        { "N", "None", "Unknown (N)" },        { "L", "Unknown (L)", "Local" },
        { "X", "Unknown (X)", "Unknown (X)" }, { "", "Unknown ()", "Unknown ()" },
        { "w", "Unknown (w)", "Unknown (w)" }, { "EE", "Unknown (EE)", "Unknown (EE)" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RequestStatusText(QString::fromLatin1(c.code)), QString::fromLatin1(c.status))
            << c.code;
        EXPECT_EQ(DeliveryMethodText(QString::fromLatin1(c.code)), QString::fromLatin1(c.method))
            << c.code;
    }
}

} // namespace
