// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/productsearchreply.h"
#include "common/protocol/productsearchrequest.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

QByteArray le32(qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray le16(qint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

QByteArray leDouble(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char b[8];
    qToLittleEndian(bits, b);
    return QByteArray(b, 8);
}

SearchReplyEntry sampleEntry(qint32 id)
{
    SearchReplyEntry e;
    e.ProductId = id;
    e.SupplierId = 1001;
    e.CatalogPrice = 12.5;
    e.NetPrice = 9999999;
    e.CategoryId = -7;
    e.MinQuantity = 250;
    e.Popularity = 3;
    e.StdProductionDays = 10;
    e.RushProductionDays = -2;
    e.PriceCode = 'C';
    e.Preference = -1;
    e.Verified = 1;
    return e;
}

// The bytes the wire carries, written out field by field, so the layout is pinned on its own
// and not only against the codec that wrote it.
TEST(ProductSearchReply, EncodesTheWireLayout)
{
    const QByteArray bytes
        = EncodeProductSearchReply(0, "Broad search", "Mugs", { sampleEntry(500001) });

    QByteArray entry = le32(500001) + le32(1001) + leDouble(12.5) + leDouble(9999999) + le32(-7)
        + le32(250) + le32(3) + le16(10) + le16(-2) + "C" + QByteArray("\xff\x01", 2)
        + QByteArray(5, '\0');
    ASSERT_EQ(entry.size(), SearchReplyEntry::Size);
    const QByteArray expected = le32(0) + le32(1) + QByteArray("Broad search\0Mugs\0", 18)
        + QByteArray(SearchReplyEntry::Size, '\0') + entry;
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    const std::optional<ProductSearchReply> decoded = DecodeProductSearchReply(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->status, 0);
    EXPECT_EQ(decoded->message, "Broad search");
    EXPECT_EQ(decoded->description, "Mugs");
    EXPECT_EQ(decoded->entries, QList<SearchReplyEntry>({ sampleEntry(500001) }));
}

TEST(ProductSearchReply, RoundTripsAndSkipsEntryZero)
{
    ProductSearchReply reply;
    reply.status = 7;
    reply.description = "Caf\xe9 mugs";
    reply.entries = { sampleEntry(3), sampleEntry(1), sampleEntry(2) };
    QByteArray bytes = EncodeProductSearchReply(reply);
    // Whatever entry 0 holds is not read.
    const qsizetype zero = 8 + 1 + reply.description.size() + 1;
    bytes.replace(zero, SearchReplyEntry::Size, QByteArray(SearchReplyEntry::Size, '\x5a'));
    // Nor are bytes after the last entry.
    bytes += "trailing";

    EXPECT_EQ(DecodeProductSearchReply(bytes), reply);
    EXPECT_EQ(DecodeProductSearchReply(EncodeProductSearchReply(1, {}, {}, {})),
              (ProductSearchReply { 1, {}, {}, {} }));
}

TEST(ProductSearchReply, TextsKeepTheirTerminators)
{
    const std::optional<ProductSearchReply> decoded
        = DecodeProductSearchReply(EncodeProductSearchReply(1, QByteArray("a\0b", 3), "d", {}));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->message, "a b");
    EXPECT_EQ(decoded->description, "d");
}

// An error reply is read up to its texts: what follows them is not the client's business.
TEST(ProductSearchReply, ErrorReplyNeedsNoEntries)
{
    const QByteArray bytes = le32(-1) + le32(5) + QByteArray("Too broad\0\0", 11);
    const std::optional<ProductSearchReply> decoded = DecodeProductSearchReply(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->status, ProductSearchReply::ErrorStatus);
    EXPECT_EQ(decoded->message, "Too broad");
    EXPECT_TRUE(decoded->entries.isEmpty());
}

TEST(ProductSearchReply, MalformedRepliesAreRefused)
{
    const QByteArray texts("m\0d\0", 4);
    const QByteArray oneEntry(SearchReplyEntry::Size, '\0');
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "empty", {} },
        { "status only", le32(1) },
        { "no texts", le32(1) + le32(0) },
        { "message without end", le32(1) + le32(0) + "msg" },
        { "description without end", le32(1) + le32(0) + QByteArray("m\0d", 3) },
        { "no entry zero", le32(1) + le32(0) + texts },
        { "entry zero only, count 1", le32(1) + le32(1) + texts + oneEntry },
        { "one byte short", le32(1) + le32(1) + texts + oneEntry + oneEntry.chopped(1) },
        { "negative count", le32(1) + le32(-1) + texts + oneEntry },
        { "count beyond any reply",
          le32(0) + le32(std::numeric_limits<qint32>::max()) + texts + oneEntry + oneEntry },
        { "error status without texts", le32(-1) + le32(0) + "x" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(DecodeProductSearchReply(c.bytes, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ProductSearchRequest, PriceText)
{
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        { 0, "0" },
        { -0.0, "0" },
        { 12.5, "12.5" },
        { 12.50, "12.5" },
        { 5, "5" },
        { 1234567.89, "1234567.89" },
        { 0.1, "0.1" },
        { 99999999, "99999999" },
        { 123456789012345, "123456789012345" },
        { std::numeric_limits<double>::quiet_NaN(), "0" },
        { std::numeric_limits<double>::infinity(), "0" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProductSearchRequest::PriceText(c.value), QByteArray(c.text)) << c.value;
}

} // namespace
