// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/ordercodec.h"

#include <gtest/gtest.h>

namespace {

// The text with its zero byte, as the wire carries it.
QByteArray z(QByteArray text)
{
    return text.append('\0');
}

// Gives each address field its own text, b0 to b10 for the prefix "b", so a swapped or shifted
// field cannot go unnoticed.
AddressBlock block(const char *prefix)
{
    AddressBlock b;
    for (int i = 0; i < AddressBlockFields; ++i)
        b[i] = QByteArray(prefix) + QByteArray::number(i);
    return b;
}

// Sets nearly the whole record to values that differ from the defaults. Two flags stay unset and
// appear as 0 in the golden bytes: the one after blindShip and the one before
// deliveryConfirmation.
OrderRecord twoLineOrder()
{
    OrderRecord o;
    o.supplierId = 50001;
    o.requestNumber = 7010;
    o.send = true;
    o.productNumber = 123;
    o.billTo = block("b");
    o.shipTo = block("s");
    o.blindShip = true;
    o.poNumber = "PO-1";
    o.salesperson = "Pat";
    o.shipVia = "UPS";
    o.shipAccount = "A9";
    o.needInHands = true;
    o.needInHandsDate = QDate(2026, 3, 7);
    o.notes = "Rush\r\nplease";
    o.contactPreference = 'E';
    o.deliveryConfirmation = true;
    // Both lines leave some values empty, in the middle or at the end. Each empty value must keep
    // its tab, or the next line would start at the wrong field.
    o.lines = { { 2, "144", "AC-1001", "Classic Mugs", "Red", "White", "" },
                { 1, "1", "", "Catalog", "", "", "5.00" } };
    return o;
}

TEST(OrderCodec, OrderWithLinesGoldenBytes)
{
    // Fields count from 0: four leading ones, eleven each for bill-to (4 to 14) and ship-to (15 to
    // 25), then the flags and texts up to 37. Field 38 is the line count and 39 the first line's
    // type; each line takes seven fields. The other tests here address fields by these numbers, so
    // a change of layout has to update them as well.
    const QByteArray expected
        = "50001\t7010\t1\t123\t"
          "b0\tb1\tb2\tb3\tb4\tb5\tb6\tb7\tb8\tb9\tb10\t"
          "s0\ts1\ts2\ts3\ts4\ts5\ts6\ts7\ts8\ts9\ts10\t"
          "1\t0\tPO-1\tPat\tUPS\tA9\t1\t03/07/26\tRush\r\nplease\tE\t0\t1\t"
          "2\t"
          "2\t144\tAC-1001\tClassic Mugs\tRed\tWhite\t\t"
          "1\t1\t\tCatalog\t\t\t5.00\t";
    EXPECT_EQ(EncodeOrderRecord(twoLineOrder()), z(expected));
    EXPECT_EQ(DecodeOrderRecord(z(expected)), twoLineOrder());
}

// A tab or zero byte typed in a value would shift every later field: it goes as a blank, and
// line breaks survive only in the notes.
TEST(OrderCodec, TypedTabsZeroBytesAndLineBreaksBecomeBlanks)
{
    OrderRecord o = twoLineOrder();
    o.poNumber = QByteArray("P\tO", 3);
    // The explicit length is needed because the constructor would otherwise stop at the zero byte
    // and lose "St".
    o.billTo[AddrStreet] = QByteArray("1 Main\0St", 9);
    o.shipTo[AddrCity] = "Elk\r\nGrove";
    o.notes = QByteArray("a\tb\nc", 5);
    o.lines[0].description = "Mug\twith lid";
    const std::optional<OrderRecord> back = DecodeOrderRecord(EncodeOrderRecord(o));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->poNumber, "P O");
    EXPECT_EQ(back->billTo[AddrStreet], "1 Main St");
    // Carriage return and line feed are replaced one by one, which leaves two blanks.
    EXPECT_EQ(back->shipTo[AddrCity], "Elk  Grove");
    EXPECT_EQ(back->notes, "a b\nc");
    EXPECT_EQ(back->lines[0].description, "Mug with lid");
    // Still two lines: no typed tab has added a field that would upset the count.
    EXPECT_EQ(back->lines.size(), 2);
}

TEST(OrderCodec, MalformedOrdersAreRefused)
{
    const QByteArray good = EncodeOrderRecord(twoLineOrder());
    // Takes the closing zero byte off, swaps one field and puts the payload together again. The
    // tab at the end makes split() return an empty last item, so join() restores that tab too.
    const auto replaced = [&](int field, const QByteArray &value) {
        QList<QByteArray> f = good.chopped(1).split('\t');
        f[field] = value;
        return z(f.join('\t'));
    };
    // The order holds two lines, so a count of three asks for too much and a count of one leaves
    // fields over; both are refused. The 60 bytes of the last case end just after "s2" and its
    // tab, long before the count.
    const struct
    {
        const char *name;
        QByteArray payload;
    } cases[] = {
        { "empty", QByteArray() },
        { "count says three", replaced(38, "3") },
        { "count says one", replaced(38, "1") },
        { "negative count", replaced(38, "-1") },
        { "count over the limit", replaced(38, QByteArray::number(OrderLinesLimit + 1)) },
        { "no trailing tab", z(good.chopped(2)) },
        { "supplier not a number", replaced(0, "5x") },
        { "send flag 2", replaced(2, "2") },
        { "date not month/day/year", replaced(33, "2026-03-07") },
        { "contact preference X", replaced(35, "X") },
        { "line type not a number", replaced(39, "S") },
        { "header cut short", z(good.left(60)) },
    };
    for (const auto &c : cases)
        EXPECT_FALSE(DecodeOrderRecord(c.payload)) << c.name;
    // An empty date is accepted even though the flag that asks for one, field 32, is still set.
    EXPECT_TRUE(DecodeOrderRecord(replaced(33, "")));
}

// The need-in-hands date in the system's short date form: month and day of one or two digits,
// a year of two or four.
TEST(OrderCodec, NeedInHandsDateInTheShortDateForm)
{
    // A year of two digits lands in this century, so 27 is 2027. "2/30/27" has the right form but
    // names no day. "1/5/+7" has a two-character year that a plain number conversion would take,
    // so digits have to be checked for themselves.
    const struct
    {
        const char *text;
        QDate date;
    } cases[] = {
        { "01/05/27", QDate(2027, 1, 5) },  { "1/5/27", QDate(2027, 1, 5) },
        { "12/23/2026", QDate(2026, 12, 23) }, { "1/05/2027", QDate(2027, 1, 5) },
        { "13/01/27", {} },                  { "2/30/27", {} },
        { "1/5/027", {} },                   { "001/5/27", {} },
        { "1/5", {} },                       { "1/5/27/1", {} },
        { "1//27", {} },                     { "a/5/27", {} },
        { "1/5/+7", {} },                    { "", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShortDateFromWire(c.text), c.date) << c.text;

    const QByteArray good = EncodeOrderRecord(twoLineOrder());
    QList<QByteArray> f = good.chopped(1).split('\t');
    // The encoder writes two digits for each part, as in 03/07/26. These two forms differ from
    // that and must still pass inside a complete order.
    for (const char *date : { "1/5/27", "12/23/2026" }) {
        f[33] = date;
        const std::optional<OrderRecord> order = DecodeOrderRecord(z(f.join('\t')));
        // Without a value the next line would dereference an empty optional, so the test stops
        // here.
        ASSERT_TRUE(order) << date;
        EXPECT_EQ(order->needInHandsDate, ShortDateFromWire(date));
    }
}

TEST(OrderCodec, DefaultsRoundTripAndShortReplies)
{
    OrderDefaults d { block("b"), block("s"), true };
    const QByteArray wire = EncodeOrderDefaults(d);
    // 24 tabs part 25 fields: eleven address fields and a title for each block, then the
    // residential flag. No tab follows the last one.
    EXPECT_EQ(wire.count('\t'), 24);
    EXPECT_EQ(DecodeOrderDefaults(wire), d);
    // The title after the attention is not read.
    QList<QByteArray> f = wire.chopped(1).split('\t');
    // Each block takes twelve fields, so the titles sit at 2 and at 12 + 2 = 14. Filling them must
    // leave the decoded record unchanged, while the emptied flag at 24 reads as false.
    f[2] = "Owner";
    f[14] = "Buyer";
    f[24] = "";
    d.residential = false;
    EXPECT_EQ(DecodeOrderDefaults(z(f.join('\t'))), d);
    EXPECT_FALSE(DecodeOrderDefaults(QByteArray()));
    // With 23 fields the second block is incomplete, and the defaults are refused as a whole.
    EXPECT_FALSE(DecodeOrderDefaults(z(f.mid(0, 23).join('\t'))));
}

TEST(OrderCodec, LineTypeTexts)
{
    // Types 1 to 4 have a text; 0 and 5 lie just outside and give an empty one.
    const QString expected[] = { QString(), QStringLiteral("Catalog"), QStringLiteral("Sample"),
                                 QStringLiteral("RFQ"), QStringLiteral("Order"), QString() };
    for (int type = 0; type <= 5; ++type)
        EXPECT_EQ(OrderLineTypeText(type), expected[type]) << type;
}

TEST(OrderCodec, Replies)
{
    // The flag is the first character and the message follows it directly; a tab comes only before
    // the request number. The last case is a zero byte alone, which has no flag to read.
    const struct
    {
        QByteArray wire;
        std::optional<OrderReply> reply;
    } cases[] = {
        { "1Sent.\t7010", OrderReply { true, "Sent.", 7010 } },
        { "0This supplier does not accept requests.",
          OrderReply { false, "This supplier does not accept requests.", 0 } },
        // Accepted without a number to go on with: nothing was stored for later copies.
        { "1Sent.", OrderReply { false, "Sent.", 0 } },
        { "", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeOrderReply(z(c.wire)), c.reply) << c.wire.constData();
    EXPECT_EQ(EncodeOrderReply({ true, "Sent.", 7010 }), z("1Sent.\t7010"));
    // A refusal ends with its message: neither a tab nor the number 0 is sent. A tab typed in the
    // message becomes a blank.
    EXPECT_EQ(EncodeOrderReply({ false, "No\tway", 0 }), z("0No way"));
}

} // namespace
