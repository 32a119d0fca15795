// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/productsearchreply.h"
#include "common/protocol/productsearchrequest.h"
#include "common/wireframe.h"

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

ProductSearchRequest filled()
{
    ProductSearchRequest r;
    r.categoryId = 123;
    r.keywords = QStringLiteral("(mug OR cup) AND red*");
    r.basicKeywordMode = true;
    r.allWords = QStringLiteral("a b");
    r.anyWords = QStringLiteral("c");
    r.phrase = QStringLiteral("d e");
    r.excludeWords = QStringLiteral("f");
    r.itemName = QStringLiteral("Caf\u00e9");
    r.itemNumbers = QStringLiteral("AC-1,AC-2");
    r.productCodes = QStringLiteral("5000011");
    r.productIds = QStringLiteral("1,2,3");
    r.themes = QStringLiteral("Eco");
    r.colors = QStringLiteral("Red OR Blue");
    r.includeAssorted = true;
    r.lowPrice = 12.5;
    r.highPrice = 100;
    r.quantity = 250;
    r.priceType = 'N';
    r.minPriceCode = 'C';
    r.decoration = QStringLiteral("Embroidery");
    r.origin = QStringLiteral("CN");
    r.compliance = QStringLiteral("Prop 65");
    r.catalogPage = QStringLiteral("12");
    r.supplierId = 1001;
    r.suppliers = QStringLiteral("1001 |1003 ");
    r.region = QStringLiteral("Midwest");
    r.zipCode = QStringLiteral("60601");
    r.radius = 50;
    r.prefGroups = QStringLiteral("E0,2");
    r.tradeShowId = 7;
    r.productionDays = QStringLiteral("10");
    r.includeRush = false;
    r.minRating = QStringLiteral("A+");
    r.options = -1;
    return r;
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

// A second, default entry after a filled one: each keeps its own 48 bytes after entry 0.
TEST(ProductSearchReply, RoundTripsTwoEntriesAfterItsEntryZero)
{
    ProductSearchReply reply;
    reply.status = ProductSearchReply::WarningStatus;
    reply.message = "More";
    reply.description = "mug";
    reply.entries = { sampleEntry(500001), SearchReplyEntry {} };
    const QByteArray body = EncodeProductSearchReply(reply);
    ASSERT_EQ(body.size(), 8 + 5 + 4 + SearchReplyEntry::Size * 3);
    EXPECT_EQ(body.mid(17, SearchReplyEntry::Size), QByteArray(SearchReplyEntry::Size, '\0'));
    EXPECT_EQ(qFromLittleEndian<qint32>(body.constData() + 17 + SearchReplyEntry::Size), 500001);
    EXPECT_EQ(body.at(17 + SearchReplyEntry::Size + 40), 'C');
    EXPECT_EQ(body.mid(17 + 2 * SearchReplyEntry::Size), QByteArray(SearchReplyEntry::Size, '\0'));
    EXPECT_EQ(DecodeProductSearchReply(body), reply);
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
        { "huge count over one entry", le32(1) + le32(0x3fffffff) + texts + oneEntry + oneEntry },
        { "error status without texts", le32(-1) + le32(0) + "x" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(DecodeProductSearchReply(c.bytes, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ProductSearchRequest, PriceTextForm)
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
        EXPECT_EQ(ProductSearchPriceText(c.value), QByteArray(c.text)) << c.value;
}

TEST(ProductSearchRequest, FieldsInTheirTextForm)
{
    const QByteArray text = EncodeProductSearchRequest(filled());
    const QList<QByteArray> f = text.split('\t');
    ASSERT_EQ(f.size(), 35); // 34 fields, each ended by a tab
    EXPECT_EQ(f[34], "");
    EXPECT_EQ(f[0], "123");
    EXPECT_EQ(f[2], "1");
    EXPECT_EQ(f[7], "Caf\xe9"); // Windows-1252
    EXPECT_EQ(f[13], "Y");
    EXPECT_EQ(f[14], "12.5");
    EXPECT_EQ(f[15], "100");
    EXPECT_EQ(f[17], "N");
    EXPECT_EQ(f[18], "C");
    EXPECT_EQ(f[31], "N");
    EXPECT_EQ(f[33], "-1");
    // Defaults: no price is 0, no price code a blank; a tab or zero byte in a text is dropped,
    // CR and LF go as they stand; a price type or code left zero or holding a tab cannot shift
    // the fields after it.
    ProductSearchRequest plain;
    plain.minPriceCode = '\0';
    plain.priceType = '\t';
    plain.keywords = QStringLiteral("a\tb");
    plain.phrase = QString::fromLatin1("c\0d\re\n", 7);
    const QList<QByteArray> g = EncodeProductSearchRequest(plain).split('\t');
    ASSERT_EQ(g.size(), 35);
    EXPECT_EQ(g[1], "ab");
    EXPECT_EQ(g[5], "cd\re\n");
    EXPECT_EQ(g[17], "C");
    EXPECT_EQ(g[14], "0");
    EXPECT_EQ(g[18], " ");
    EXPECT_EQ(g[13], "N");
}

TEST(ProductSearchRequest, RoundTripsAndRefusesMalformedOnes)
{
    const ProductSearchRequest r = filled();
    const QByteArray text = EncodeProductSearchRequest(r);
    EXPECT_EQ(DecodeProductSearchRequest(WireFrame::textPayload(text)), r);
    QByteArray badNumber = text;
    badNumber.replace("\t250\t", "\t25x\t");
    QByteArray badFlag = text;
    badFlag.replace("\tY\t", "\tyes\t");
    QByteArray longCode = text;
    longCode.replace("\tN\tC\t", "\tN\tCC\t");
    const QByteArray cases[] = { QByteArray(),
                                 text.chopped(1),
                                 text + "x\t",
                                 badNumber,
                                 badFlag,
                                 longCode,
                                 text.left(text.indexOf('\t')) };
    for (const QByteArray &bytes : cases)
        EXPECT_FALSE(DecodeProductSearchRequest(bytes)) << bytes.constData();
}

} // namespace
