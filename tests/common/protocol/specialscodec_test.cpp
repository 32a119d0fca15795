// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/specialscodec.h"

#include "common/wireframe.h"

#include "tests/support/testdata.h"

#include <gtest/gtest.h>

namespace {

// A list request is three decimal numbers with tabs between them and a zero byte at the end; the
// last number has no tab after it. That makes 4 + 1 + 6 + 1 + 1 + 1 = 14 bytes for the first
// check.
TEST(SpecialsCodec, ListRequestRoundTrips)
{
    EXPECT_EQ(EncodeSpecialListRequest({ 1001, 500001, 4 }), QByteArray("1001\t500001\t4\0", 14));
    // Zeros and a negative second number must survive the trip, so the decoder may refuse bad text
    // but not these values.
    const SpecialListRequest requests[] = { { 0, 0, 0 }, { 1001, 500001, 4 }, { 5001, -1, 0 } };
    for (const SpecialListRequest &r : requests)
        EXPECT_EQ(DecodeSpecialListRequest(EncodeSpecialListRequest(r)), r);
}

TEST(SpecialsCodec, MalformedListRequestsDoNotDecode)
{
    // The list holds too few and too many fields, a letter, an empty field, a space after a digit
    // and a ten-digit number. 1234567890 would still fit in a qint32, so it is refused for its
    // length, not for overflow.
    const char *const payloads[]
        = { "", "1001\t0", "1001\t0\t0\t0", "x\t0\t0", "1001\t\t0", "1001 \t0\t0", "1\t2\t1234567890" };
    for (const char *payload : payloads) {
        EXPECT_EQ(DecodeSpecialListRequest(WireFrame::textPayload(payload)), std::nullopt)
            << payload;
    }
}

TEST(SpecialsCodec, ListReplyRoundTripsAndACutOneIsRefused)
{
    // The reply is binary: an int32 count, then one int32 per id, in the order given. Three ids
    // take 4 * (3 + 1) = 16 bytes, and no ids still take the 4 bytes of the count.
    const QList<qint32> lists[] = { {}, { 7003 }, { 7009, 7004, 7001 } };
    for (const QList<qint32> &ids : lists) {
        const QByteArray reply = EncodeSpecialListReply(ids);
        EXPECT_EQ(reply.size(), 4 * (ids.size() + 1));
        EXPECT_EQ(DecodeSpecialListReply(reply), ids);
    }
    // The cuts below rest on these 16 bytes: 3 bytes break the count itself, 12 leave the count
    // and two of three ids, and 15 leave the last id one byte short.
    const QByteArray three = EncodeSpecialListReply({ 7009, 7004, 7001 });
    QByteArray negative;
    WireFrame::appendInt32(negative, -1);
    const struct
    {
        const char *name;
        QByteArray reply;
    } refused[] = {
        { "empty", {} },
        { "count cut", three.first(3) },
        { "last number missing", three.first(12) },
        { "last number cut", three.first(15) },
        { "negative count", negative },
    };
    for (const auto &r : refused)
        EXPECT_EQ(DecodeSpecialListReply(r.reply), std::nullopt) << r.name;
    // Bytes after the announced numbers are not read.
    EXPECT_EQ(DecodeSpecialListReply(QByteArray(three).append("xyz")), (QList<qint32> { 7009, 7004, 7001 }));
}

// The record's bytes as the server sends them, field 4 (not read) among them.
TEST(SpecialsCodec, SpecialRecordReadsItsFields)
{
    // The description holds a line break on purpose: only tabs separate fields, so it has to come
    // back unchanged.
    const SpecialRecord mugs { .number = 901,
                               .supplierNumber = 7,
                               .title = "Mug Madness",
                               .categories = "Mugs, Drinkware",
                               .expires = "12/31/2030",
                               .description = "Buy two,\r\nget one",
                               .hasSheet = true };
    // Unlike a list request, a damaged record is not refused. Fields that are missing read as
    // empty, numbers that do not parse as 0, and the sheet flag is true for a capital Y alone. A
    // caller therefore recognises a missing special by its number 0.
    const struct
    {
        const char *name;
        QByteArray reply;
        SpecialRecord read;
    } cases[] = {
        { "whole", QByteArray("901\t7\tMug Madness\tMugs, Drinkware\tx\t12/31/2030\tBuy two,\r\nget "
                              "one\tY\t\0", 68),
          mugs },
        { "no sheet, no trailing tab", "5\t8\tT\tC\t\tE\tD\tN",
          { 5, 8, "T", "C", "E", "D", false } },
        { "sheet flag other than Y", "5\t8\tT\tC\t\tE\tD\ty", { 5, 8, "T", "C", "E", "D", false } },
        { "cut after the title", "5\t8\tT", { 5, 8, "T", {}, {}, {}, false } },
        { "numbers that do not read", "x\t\tT", { 0, 0, "T", {}, {}, {}, false } },
        { "empty (no such special)", {}, {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeSpecialRecord(c.reply), c.read) << c.name;

    // Encoding does not give back the 68 bytes read above: the "x" of field 4 and the tab after
    // the flag are left out, which makes 66.
    EXPECT_EQ(EncodeSpecialRecord(mugs),
              QByteArray("901\t7\tMug Madness\tMugs, Drinkware\t\t12/31/2030\tBuy two,\r\nget "
                         "one\tY\0", 66));
    // A tab or zero byte in a text would shift the fields after it.
    SpecialRecord tabbed = mugs;
    // The length 12 is given because the text contains a zero byte; without it the title would end
    // after "Mad".
    tabbed.title = QByteArray("Mug\tMad\0ness", 12);
    tabbed.hasSheet = false;
    SpecialRecord read = tabbed;
    // Tab and zero byte each become one space, so the title keeps its length and the other fields
    // keep their places.
    read.title = "Mug Mad ness";
    EXPECT_EQ(DecodeSpecialRecord(EncodeSpecialRecord(tabbed)), read);
}

// The record as the stand-in sends it: field 4 empty, no tab after the sheet flag; a
// description keeps its line breaks (the client shows it in a box of several lines).
TEST(SpecialsCodec, SpecialRecordRoundTripsTheWireBytes)
{
    // Each case is checked in both directions against fixed bytes, since a plain round trip would
    // miss a mistake that encoder and decoder share. With every text empty, six tabs stand between
    // the supplier number and the N.
    const struct
    {
        const char *name;
        SpecialRecord special;
        QByteArray wire;
    } cases[] = {
        { "with a sheet",
          { 7001, 50001, "Classic Mugs 20% Off", "Mugs", "6/30/2026",
            "Take 20% off our ceramic Classic Mugs.", true },
          WireBytes("7001\t50001\tClassic Mugs 20% Off\tMugs\t\t6/30/2026\t"
                    "Take 20% off our ceramic Classic Mugs.\tY\0") },
        { "without, over two lines",
          { 7002, 50003, "Caf\xe9 Savings", "Mugs, Water Bottles", "7/1/2026",
            "15% off,\r\nshipped within Canada.", false },
          WireBytes("7002\t50003\tCaf\xe9 Savings\tMugs, Water Bottles\t\t7/1/2026\t"
                    "15% off,\r\nshipped within Canada.\tN\0") },
        { "empty texts",
          { 7003, 50002, {}, {}, {}, {}, false },
          WireBytes("7003\t50002\t\t\t\t\t\tN\0") },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeSpecialRecord(c.special), c.wire) << c.name;
        EXPECT_EQ(DecodeSpecialRecord(c.wire), c.special) << c.name;
    }
}

// The reply has no count: each line ends with a tab, and the first empty line ends the list. That
// is why "Page 2" is lost below when an empty line comes before it. A tab inside a line is dropped
// here, not turned into a space as in a record.
TEST(SpecialsCodec, CatalogIndexLinesRoundTripUpToAnEmptyOne)
{
    const QList<QByteArray> lines
        = { "Page F01  Front Cover", "Page 3    Mugs and Drinkware", "Page 12   Pens" };
    const QByteArray reply = EncodeCatalogIndexReply(lines);
    // The view is given its length of 6 so that the closing zero byte is compared too.
    EXPECT_TRUE(reply.endsWith(QByteArrayView("Pens\t\0", 6))) << reply.constData();
    EXPECT_EQ(DecodeCatalogIndexReply(reply), lines);
    // A tab inside a line would split it; an empty line would end the list early.
    EXPECT_EQ(DecodeCatalogIndexReply(EncodeCatalogIndexReply({ "Page 1    A\tB", "", "Page 2" })),
              QList<QByteArray> { "Page 1    AB" });
    // No lines encode to the zero byte alone, and a reply without even that byte also decodes to
    // an empty list.
    EXPECT_EQ(EncodeCatalogIndexReply({}), QByteArray(1, '\0'));
    EXPECT_TRUE(DecodeCatalogIndexReply({}).isEmpty());
}

// The name is cut by position, not at the first space: the four characters after "Page " are taken
// and the padding is trimmed. In "Page 1234Order Form" the name fills all four, so the title
// follows it directly and must not leak in.
TEST(SpecialsCodec, IndexPageNameIsCharactersSixToNine)
{
    const struct
    {
        const char *line;
        const char *page;
    } cases[] = {
        { "Page 3    Mugs and Drinkware", "3" },
        { "Page F01  Front Cover", "F01" },
        { "Page 1234Order Form", "1234" },
        { "Page 12", "12" }, // shorter than nine characters
        { "Page ", "" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CatalogIndexPageName(c.line), QByteArray(c.page)) << c.line;
}

} // namespace
