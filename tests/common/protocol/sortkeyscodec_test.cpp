// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/sortkeyscodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

// Checks the messages used for sorting: id lists, the sort request that holds one, the proximity
// origin, and replies that start with a count. Id lists and requests are read strictly, and any
// malformed part makes the whole decode fail. Counted replies must announce the number the caller
// expects, but values cut off at the end read as empty or 0. The origin is the exception to the
// text format, being a binary block of fixed size. This helper turns a literal into a text
// payload.
QByteArray text(const char *t)
{
    return WireFrame::textPayload(t);
}

TEST(SortKeysCodec, IdListsRoundTrip)
{
    EXPECT_EQ(EncodeIdList({}), "0");
    // Every list starts with a 0 that is not an id, so an empty list is "0" and not an empty text.
    EXPECT_EQ(EncodeIdList({ 12, 15 }), "0,12,15");
    // Repeated ids are kept, in their order.
    const QList<qint32> lists[] = { {}, { 12, 15 }, { 1001, 1001, 5001 }, { 510001 } };
    for (const QList<qint32> &ids : lists) {
        EXPECT_EQ(DecodeIdList(EncodeIdList(ids)), ids);
        // The list reads the same as bare text and as a payload.
        EXPECT_EQ(DecodeIdList(WireFrame::textPayload(EncodeIdList(ids))), ids);
    }
}

TEST(SortKeysCodec, MalformedIdListsDoNotDecode)
{
    // The leading field must be exactly "0", and empty entries, blanks, other separators and
    // letters are refused. An id of ten digits is refused even where, as here, its value would fit
    // 32 bits.
    const char *const lists[] = {
        "", "1,12", ",12", "0,,12", "0,12,", "0,x", "0,1 2", "0,1234567890", "00,12", "0;12",
    };
    for (const char *list : lists)
        EXPECT_EQ(DecodeIdList(text(list)), std::nullopt) << list;
}

TEST(SortKeysCodec, IdListsNameAtMostASearchsResults)
{
    const QList<qint32> most(kMaxIdListIds, 1001);
    EXPECT_EQ(DecodeIdList(EncodeIdList(most)), most);
    // The limit is enforced when reading: one id too many is still encoded, and then fails to
    // decode as a whole instead of being cut.
    EXPECT_EQ(DecodeIdList(EncodeIdList(most + QList<qint32> { 1001 })), std::nullopt);
    EXPECT_EQ(DecodeSortKeysRequest(EncodeSortKeysRequest({ kTpcSortKind, most + most })),
              std::nullopt);
}

TEST(SortKeysCodec, ProximityOriginIsTwelveBytes)
{
    const ProximityOrigin origin { 1234.5f, 2893.25f, "US" };
    const QByteArray reply = EncodeProximityOrigin(origin);
    ASSERT_EQ(reply.size(), 12);
    // The floats are compared by their bits through the integer reader, which checks the byte
    // layout and not just the value.
    EXPECT_EQ(quint32(WireFrame::readInt32(reply.constData())), std::bit_cast<quint32>(1234.5f));
    EXPECT_EQ(quint32(WireFrame::readInt32(reply.constData() + 4)),
              std::bit_cast<quint32>(2893.25f));
    // Bytes 8 to 11 hold the country, filled up with zero bytes.
    EXPECT_EQ(reply.mid(8), QByteArray("US\0\0", 4));
    EXPECT_EQ(DecodeProximityOrigin(reply), origin);
    EXPECT_TRUE(origin.known());

    const std::optional<ProximityOrigin> unknown
        = DecodeProximityOrigin(EncodeProximityOrigin(ProximityOrigin {}));
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->known());
    // A negative coordinate makes the origin unknown, even with a country and a valid first
    // coordinate.
    EXPECT_FALSE((ProximityOrigin { 5, -1, "CA" }.known()));

    // A country of four letters fills the field without its zero; a longer one is cut to
    // three when written.
    QByteArray four = reply;
    four.replace(8, 4, "ABCD");
    EXPECT_EQ(DecodeProximityOrigin(four)->country, "ABCD");
    EXPECT_EQ(DecodeProximityOrigin(EncodeProximityOrigin({ 1, 1, "CANADA" }))->country, "CAN");

    // leftJustified with its last argument true cuts as well as pads, so 0, 4 and 11 are shortened
    // replies and 13 and 16 lengthened ones. Only 12 bytes decode.
    for (const qsizetype size : { 0, 4, 11, 13, 16 })
        EXPECT_EQ(DecodeProximityOrigin(reply.leftJustified(size, '\0', true)), std::nullopt)
            << size;
}

TEST(SortKeysCodec, SupplierLocationsRoundTrip)
{
    // Three fields per location follow the count, ten in all. The empty location in the middle
    // must keep its three places, or the third would be read from the wrong fields.
    const QList<SupplierLocation> locations { { 2614.25, 2893.9, "US" },
                                              { 0, 0, "" },
                                              { 3512, 3015.5, "CA" } };
    const QByteArray reply = EncodeSupplierLocationsReply(locations);
    EXPECT_EQ(reply, text("3\t2614.25\t2893.9\tUS\t0\t0\t\t3512\t3015.5\tCA"));
    EXPECT_EQ(DecodeSupplierLocationsReply(reply, 3), locations);
    EXPECT_EQ(DecodeSupplierLocationsReply(text("0"), 0), QList<SupplierLocation>());
}

TEST(SortKeysCodec, CountedRepliesRoundTrip)
{
    const QList<QByteArray> values { "ACME PROMO", "", "MAPLE LEAF" };
    const QByteArray reply = EncodeCountedReply(values);
    EXPECT_EQ(reply, text("3\tACME PROMO\t\tMAPLE LEAF"));
    // The empty value in the middle is kept, so each value still matches the id at the same
    // position.
    EXPECT_EQ(DecodeCountedReply(reply, 3), values);
    // A tab in a value would shift every later one.
    EXPECT_EQ(EncodeCountedReply({ "a\tb", "c" }), text("2\tab\tc"));
}

// The readers take the count from field 0 and never read past the text: a count other than
// the ids sent fails, missing values read as empty (or 0).
TEST(SortKeysCodec, RepliesAreReadByTheirCountAndBoundedByTheText)
{
    // Both decoders get the same replies, since they share the rule for the count. An expected
    // count of -1 fails even though the reply also says -1, so a negative size never reaches the
    // list.
    const struct
    {
        const char *name;
        QByteArray reply;
        int expected;
        bool decodes;
    } cases[] = {
        { "one short", text("2\ta\tb"), 3, false },
        { "one more", text("4\ta\tb\tc\td"), 3, false },
        { "empty", {}, 0, false },
        { "only a zero byte", text(""), 0, false },
        { "negative expectation", text("-1"), -1, false },
        { "count right, values cut", text("3\ta"), 3, true },
        { "no zero byte", QByteArray("3\ta\tb\tc"), 3, true },
        { "bytes after the zero byte", QByteArray("1\ta\0\tb", 7), 1, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto values = DecodeCountedReply(c.reply, c.expected);
        const auto locations = DecodeSupplierLocationsReply(c.reply, c.expected);
        EXPECT_EQ(values.has_value(), c.decodes);
        EXPECT_EQ(locations.has_value(), c.decodes);
        if (values) {
            ASSERT_EQ(values->size(), c.expected);
            ASSERT_EQ(locations->size(), c.expected);
        }
    }
    EXPECT_EQ(DecodeCountedReply(text("3\ta"), 3), (QList<QByteArray> { "a", "", "" }));
    EXPECT_EQ(DecodeCountedReply(QByteArray("1\ta\0\tb", 7), 1), QList<QByteArray> { "a" });
    // The second location has its first number only; the other number reads as 0 and the country
    // as empty.
    EXPECT_EQ(DecodeSupplierLocationsReply(text("2\t5\t6\tUS\t7"), 2),
              (QList<SupplierLocation> { { 5, 6, "US" }, { 7, 0, "" } }));
}

TEST(SortKeysCodec, SortKeysRequestsRoundTrip)
{
    // A request is the sort kind, a tab and an id list in the same form as above, leading 0
    // included.
    const SortKeysRequest request { kLineSortKind, { 1001, 1003, 5001 } };
    const QByteArray payload = EncodeSortKeysRequest(request);
    EXPECT_EQ(payload, text("LINESORT\t0,1001,1003,5001"));
    EXPECT_EQ(DecodeSortKeysRequest(payload), request);
    EXPECT_EQ(DecodeSortKeysRequest(text("TPC\t0")), (SortKeysRequest { kTpcSortKind, {} }));

    // In turn: nothing, a kind without a list, an empty list, a list without its leading 0, a
    // field too many, and an entry that is no number.
    const char *const malformed[]
        = { "", "LINESORT", "LINESORT\t", "LINESORT\t1,2", "LINESORT\t0,1\tx", "COSORT\t0,a" };
    for (const char *payloadText : malformed)
        EXPECT_EQ(DecodeSortKeysRequest(text(payloadText)), std::nullopt) << payloadText;
}

} // namespace
