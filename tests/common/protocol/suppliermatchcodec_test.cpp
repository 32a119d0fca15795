// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/suppliermatchcodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

// All eleven fields of a row, with only number and company given by the test. The ninth is empty,
// so the rows also show that an empty field keeps its place.
SupplierListRow row(const QString &number, const QString &company)
{
    return { { number, company, QStringLiteral("Acme Line"), QStringLiteral("Dayton"),
               QStringLiteral("OH"), QStringLiteral("937-555-0100"), QStringLiteral("800-555-0100"),
               QStringLiteral("937-555-0101"), QString(), QStringLiteral("sales@acme.example"),
               QStringLiteral("B+") } };
}

} // namespace

// The size is fixed: a count of 4 bytes and eight slots of 4 bytes each, 36 in all. Unused slots
// are zero, and the count keeps the decoder from returning them. The -2 shows that the sign of a
// number is not checked.
TEST(SupplierMatchCodec, PageRequestIsThirtySixLittleEndianBytes)
{
    const QByteArray golden = QByteArray::fromHex("03000000"
                                                  "e9030000" // 1001
                                                  "feffffff" // -2
                                                  "00010000" // 256
                                                  "00000000000000000000000000000000"
                                                  "00000000"); // five empty slots
    ASSERT_EQ(golden.size(), 36);
    EXPECT_EQ(EncodeSupplierMatchRowsRequest({ 1001, -2, 256 }), golden);
    EXPECT_EQ(DecodeSupplierMatchRowsRequest(golden), (QList<qint32> { 1001, -2, 256 }));

    // A page is never more than eight: the ninth number is not sent.
    const QList<qint32> nine { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    // The count has to be cut to eight along with the list, since the decoder refuses a count of
    // 9.
    const QByteArray full = EncodeSupplierMatchRowsRequest(nine);
    ASSERT_EQ(full.size(), 36);
    EXPECT_EQ(DecodeSupplierMatchRowsRequest(full), nine.first(8));
}

TEST(SupplierMatchCodec, PageRequestDecoderRefusesOtherSizesAndCounts)
{
    // A valid request with a count of 1, spoiled one byte at a time below. The lowest byte comes
    // first, so byte 0 sets small counts, and 0x80 in byte 3 makes the count negative.
    const QByteArray good = EncodeSupplierMatchRowsRequest({ 7 });
    QByteArray zeroCount = good, nineCount = good, negative = good;
    zeroCount[0] = 0;
    nineCount[0] = 9;
    negative[3] = char(0x80);
    // A count must be 1 to 8 and the size exactly 36. An empty list encodes to something the
    // decoder refuses, so there is no valid request for no rows.
    const struct
    {
        const char *name;
        QByteArray payload;
    } cases[] = {
        { "empty", {} },
        { "one short", good.first(35) },
        { "one long", good + '\0' },
        { "as text", WireFrame::textPayload("1\t7\t") },
        { "count 0", zeroCount },
        { "count 9", nineCount },
        { "negative count", negative },
        { "nothing to send", EncodeSupplierMatchRowsRequest({}) },
    };
    for (const auto &c : cases)
        EXPECT_FALSE(DecodeSupplierMatchRowsRequest(c.payload)) << c.name;
}

// There is no count: rows follow one another with eleven tabs each, which makes 22 for two rows.
// The decoder needs all eleven fields of a row before it takes it.
TEST(SupplierMatchCodec, RowsAreElevenTabEndedFieldsBoundedByWhatIsPresent)
{
    const QList<SupplierListRow> rows { row("1001", "Acme"), row("1002", "Bolt & Co") };
    const QByteArray wire = EncodeSupplierListRows(rows);
    EXPECT_EQ(wire.first(wire.indexOf('\t', 0) + 1), "1001\t");
    EXPECT_EQ(wire.count('\t'), 22);
    EXPECT_TRUE(wire.endsWith(QByteArrayLiteral("B+\t\0")));
    EXPECT_EQ(DecodeSupplierListRows(wire), rows);

    // A tab or line break in a text would shift every later field.
    SupplierListRow tabbed = row("1003", "Tab\tCo\r\n");
    EXPECT_EQ(DecodeSupplierListRows(EncodeSupplierListRows({ tabbed })).value(0).at(
                  SupplierListRow::Company),
              QStringLiteral("Tab Co  "));

    // Taking three bytes off the end removes the tab that closes the last field, so the second row
    // is incomplete while the first stays whole.
    const QByteArray text = WireFrame::replyText(wire);
    EXPECT_EQ(DecodeSupplierListRows(text.first(text.size() - 3)), rows.first(1))
        << "a cut last row is dropped";
    // The second argument limits the rows read, even when more are present.
    EXPECT_EQ(DecodeSupplierListRows(wire, 1), rows.first(1));
    EXPECT_TRUE(DecodeSupplierListRows(QByteArray()).isEmpty());
    EXPECT_TRUE(DecodeSupplierListRows(QByteArray("a\tb\tc\t")).isEmpty());
}

// The request is one little-endian int32: e9 03 is 233 + 3 * 256 = 1001. Three or five bytes are
// refused.
TEST(SupplierMatchCodec, ReportRequestIsFourBytesAndItsReplyOneRowOrNothing)
{
    EXPECT_EQ(EncodeSupplierListReportRequest(1001), QByteArray::fromHex("e9030000"));
    EXPECT_EQ(DecodeSupplierListReportRequest(QByteArray::fromHex("e9030000")), 1001);
    EXPECT_FALSE(DecodeSupplierListReportRequest(QByteArray::fromHex("e90300")));
    EXPECT_FALSE(DecodeSupplierListReportRequest(QByteArray::fromHex("e903000000")));

    EXPECT_EQ(DecodeSupplierListReportReply(EncodeSupplierListReportReply(row("9", "X"))),
              row("9", "X"));
    // Without a row the reply is a single zero byte, and it decodes to no row, not to a row of
    // empty fields. A row with only two fields is treated the same way.
    EXPECT_EQ(EncodeSupplierListReportReply(std::nullopt), QByteArray(1, '\0'));
    EXPECT_FALSE(DecodeSupplierListReportReply(EncodeSupplierListReportReply(std::nullopt)));
    EXPECT_FALSE(DecodeSupplierListReportReply(QByteArray("1001\tAcme\t")));
}
