// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/ordertrackcodec.h"

#include <gtest/gtest.h>

namespace {

// Verifies the order tracking detail, the alert settings and the check for plain email addresses.
// The sample builder fills a detail with as many history entries as a test asks for, and the tests
// send it through encoder and decoder. A detail has thirteen fixed fields, the last being the
// number of entries, then two fields for each entry. Damage in the fixed part refuses the reply,
// while damage in the history only shortens it.
OrderTrackDetail sampleDetail(int entries)
{
    OrderTrackDetail d;
    d.supplierId = 50001;
    d.supplierName = "Acme";
    d.customerNumber = "C-10442";
    d.orderNumber = "SO-1";
    d.poNumber = "PO-2";
    d.shipDate = "3/1/2024";
    d.carrier = "UPS";
    d.trackingNumber = "1Z9";
    d.trackingLink = "https://t.example.com/1Z9";
    d.alerts = true;
    d.alertEmail = "a@b.com";
    d.talkNow = false;
    // Date and text differ from entry to entry, "3/1/2024" with "step 0" and then "3/2/2024" with
    // "step 1", so a wrong order would show.
    for (int k = 0; k < entries; ++k)
        d.history.append({ "3/" + QByteArray::number(k + 1) + "/2024 9:00 AM",
                           "step " + QByteArray::number(k) });
    return d;
}

TEST(OrderTrackCodec, DetailGoldenBytesAndRoundTrip)
{
    const OrderTrackDetail one = sampleDetail(1);
    // The 1 before the first entry is the count. The final zero byte is appended separately
    // because a QByteArray made from a plain literal stops at the first zero byte.
    EXPECT_EQ(EncodeOrderTrackDetail(one),
              QByteArray("50001\tAcme\tC-10442\tSO-1\tPO-2\t3/1/2024\tUPS\t1Z9\t"
                         "https://t.example.com/1Z9\t1\ta@b.com\t0\t1\t"
                         "3/1/2024 9:00 AM\tstep 0\t")
                  + '\0');
    for (const int entries : { 0, 3 }) {
        const OrderTrackDetail d = sampleDetail(entries);
        const std::optional<OrderTrackDetail> back = DecodeOrderTrackDetail(EncodeOrderTrackDetail(d));
        ASSERT_TRUE(back) << entries;
        EXPECT_EQ(*back, d) << entries;
        EXPECT_EQ(back->history.size(), entries);
    }
}

TEST(OrderTrackCodec, ShortOrOddDetailRepliesReadOnlyWhatIsThere)
{
    // Fewer than the thirteen fields, or no supplier: nothing.
    EXPECT_FALSE(DecodeOrderTrackDetail(""));
    EXPECT_FALSE(DecodeOrderTrackDetail("50001\tAcme\tC\tSO\t"));
    // All thirteen fields are there; it is supplier 0 that makes this reply unusable.
    EXPECT_FALSE(DecodeOrderTrackDetail("0\tA\tB\tC\tD\tE\tF\tG\tH\t0\t\t0\t0\t"));
    // A count beyond the entries the reply holds whole, a negative one, an absurd one.
    const QByteArray head = "7\tA\tB\tC\tD\tE\tF\tG\t\t0\t\t0\t";
    // In the first tail "t3" has no text, so two entries remain of three. 2147483647 is the
    // largest 32-bit int: doubling it to get the number of fields would overflow, so the fields
    // present have to set the bound. A count that is no number reads as none and does not refuse
    // the detail.
    const struct
    {
        QByteArray tail;
        int entries;
    } cases[] = {
        { "3\tt1\ts1\tt2\ts2\tt3\t", 2 },
        { "-4\tt1\ts1\t", 0 },
        { "2147483647\tt1\ts1\t", 1 },
        { "x\tt1\ts1\t", 0 },
    };
    for (const auto &c : cases) {
        const std::optional<OrderTrackDetail> d = DecodeOrderTrackDetail(QByteArray(head + c.tail));
        ASSERT_TRUE(d) << c.tail.constData();
        EXPECT_EQ(d->history.size(), c.entries) << c.tail.constData();
    }
}

TEST(OrderTrackCodec, AlertsPayload)
{
    const OrderTrackAlerts a { 9001, true, "me@example.com" };
    EXPECT_EQ(EncodeOrderTrackAlerts(a), QByteArray("9001\t1\tme@example.com\t") + '\0');
    EXPECT_EQ(DecodeOrderTrackAlerts(EncodeOrderTrackAlerts(a)), a);
    // A tab typed into the address cannot shift the fields.
    EXPECT_EQ(DecodeOrderTrackAlerts(EncodeOrderTrackAlerts({ 1, false, "x\ty" }))->email, "xy");
    // In turn: no closing tab, a flag other than 0 or 1, a supplier that is no number, and no
    // address field.
    for (const char *bad : { "9001\t1\tme@x.com", "9001\t2\tme@x.com\t", "x\t1\tm\t", "9001\t1\t" })
        EXPECT_FALSE(DecodeOrderTrackAlerts(QByteArray(bad))) << bad;
}

TEST(OrderTrackCodec, PlainEmailAddresses)
{
    // Exactly one bare address passes. Lists, display names, blanks and even a line feed at the
    // end are refused, and the domain needs a dot with something after it.
    const struct
    {
        const char *address;
        bool plain;
    } cases[] = {
        { "demo@example.com", true },     { "a.b+c@mail.example.org", true },
        { "", false },                    { "demo", false },
        { "@example.com", false },        { "demo@example", false },
        { "demo@example.", false },       { "de mo@example.com", false },
        { "a@b@example.com", false },     { "a@example.com,b@example.com", false },
        { "Demo <d@example.com>", false }, { "d@example.com\n", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsPlainEmailAddress(c.address), c.plain) << c.address;
}

} // namespace
