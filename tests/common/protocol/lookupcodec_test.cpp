// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/lookupcodec.h"

#include "common/protocol/recordid.h"
#include "tests/support/testdata.h"

#include <gtest/gtest.h>

namespace {

// Pins the wire bytes of record ids, lookup names, supplier lookups and filter lists by comparing
// what the encoders produce with literals written out by hand, then decoding them again. A record
// id is four raw bytes; the other payloads are text, with tabs between fields and a zero byte at
// the end. The decoders also get input the encoders do not produce here, such as text without its
// zero byte. A leading number that cannot be read voids a whole payload, while absent later fields
// fall back to empty or false.
TEST(RecordIdCodec, FourBytesLittleEndian)
{
    // 1001 is 0x03E9, so e9 goes first and 03 second. 0x01020304 has four different bytes, so any
    // mix-up in their order shows.
    const struct
    {
        qint32 id;
        QByteArray wire;
    } cases[] = {
        { 0, WireBytes("\0\0\0\0") },
        { 1001, WireBytes("\xe9\x03\0\0") },
        { 0x01020304, WireBytes("\x04\x03\x02\x01") },
        { -1, WireBytes("\xff\xff\xff\xff") },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeRecordId(c.id), c.wire);
        EXPECT_EQ(DecodeRecordId(c.wire), c.id);
    }
    // Three and five bytes are refused like none at all: the length must be exactly four. The size
    // is printed on failure because the bytes themselves are hardly readable.
    for (const QByteArray &other : { QByteArray(), WireBytes("\1\0\0"), WireBytes("\1\0\0\0\0") })
        EXPECT_EQ(DecodeRecordId(other), std::nullopt) << other.size();
}

TEST(LookupNameCodec, NameAsText)
{
    EXPECT_EQ(EncodeLookupName("Mugs & Cups"), WireBytes("Mugs & Cups\0"));
    EXPECT_EQ(DecodeLookupName(EncodeLookupName("Mugs & Cups")), "Mugs & Cups");
    EXPECT_EQ(DecodeLookupName(WireBytes("ACME")), "ACME");
    // An empty payload reads as an empty name, not as an error.
    EXPECT_EQ(DecodeLookupName(QByteArray()), "");
}

TEST(SupplierLookupCodec, RequestIsKindAndIdentifier)
{
    EXPECT_EQ(EncodeSupplierLookupRequest({ 2, "ACME PENS" }), WireBytes("2\tACME PENS\t\0"));
    // A tab inside the identifier is dropped; kept, it would end the field after "A".
    EXPECT_EQ(EncodeSupplierLookupRequest({ 0, "A\tB" }), WireBytes("0\tAB\t\0"));
    EXPECT_EQ(DecodeSupplierLookupRequest(EncodeSupplierLookupRequest({ 4, "12345" })),
              (SupplierLookupRequest { 4, "12345" }));
    // Blanks around the kind are tolerated, and the tab that closes the identifier may be absent.
    EXPECT_EQ(DecodeSupplierLookupRequest(WireBytes(" 3 \tX\0")), (SupplierLookupRequest { 3, "X" }));
    EXPECT_EQ(DecodeSupplierLookupRequest(WireBytes("1\0")), (SupplierLookupRequest { 1, {} }));
    // An empty kind is refused and does not count as 0.
    for (const QByteArray &bad : { QByteArray(), WireBytes("x\tACME\t\0"), WireBytes("\tACME\t\0") })
        EXPECT_EQ(DecodeSupplierLookupRequest(bad), std::nullopt) << bad.constData();
}

TEST(SupplierLookupCodec, ReplyIsSupplierAndProductFlag)
{
    EXPECT_EQ(EncodeSupplierLookupReply({ 1001, true }), WireBytes("1001\t1\0"));
    EXPECT_EQ(EncodeSupplierLookupReply({ 0, false }), WireBytes("0\t0\0"));

    // Only "1" sets the flag; "2" or no second field reads as false. Supplier 0 is a valid answer
    // and stays distinct from nullopt, which an unreadable supplier gives.
    const struct
    {
        QByteArray reply;
        std::optional<SupplierLookupReply> decoded;
    } cases[] = {
        { WireBytes("1001\t1\0"), SupplierLookupReply { 1001, true } },
        { WireBytes("1001\t0"), SupplierLookupReply { 1001, false } },
        { WireBytes("1001\t2\0"), SupplierLookupReply { 1001, false } },
        { WireBytes("1001\0"), SupplierLookupReply { 1001, false } },
        { WireBytes("0\t0\0"), SupplierLookupReply { 0, false } },
        { WireBytes("x\t1\0"), std::nullopt },
        { {}, std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeSupplierLookupReply(c.reply), c.decoded) << c.reply.constData();
}

TEST(FilterListCodec, RequestIsTheKind)
{
    // The enum's numeric value itself goes on the wire, so renumbering the enumerators would
    // change the protocol.
    EXPECT_EQ(EncodeFilterListRequest(int(FilterListKind::States)), WireBytes("0\0"));
    EXPECT_EQ(EncodeFilterListRequest(int(FilterListKind::Countries)), WireBytes("1\0"));
    EXPECT_EQ(DecodeFilterListRequest(EncodeFilterListRequest(1)), 1);
    // Whatever follows the first tab is ignored.
    EXPECT_EQ(DecodeFilterListRequest(WireBytes("7\tx\0")), 7);
    for (const QByteArray &bad : { QByteArray(), WireBytes("\0"), WireBytes("one\0") })
        EXPECT_EQ(DecodeFilterListRequest(bad), std::nullopt) << bad.constData();
}

TEST(FilterListCodec, ReplyEndsEveryEntryWithATab)
{
    EXPECT_EQ(EncodeFilterListReply({ "CANADA", "US" }), WireBytes("CANADA\tUS\t\0"));
    // An empty list is the zero byte alone, without a tab.
    EXPECT_EQ(EncodeFilterListReply({}), WireBytes("\0"));
    EXPECT_EQ(DecodeFilterListReply(EncodeFilterListReply({ "IL", "NY" })),
              (QList<QByteArray> { "IL", "NY" }));
    // The first empty entry ends the list.
    EXPECT_EQ(DecodeFilterListReply(WireBytes("IL\t\tNY\t\0")), (QList<QByteArray> { "IL" }));
    // The last entry counts even when neither a tab nor a zero byte closes it.
    EXPECT_EQ(DecodeFilterListReply(WireBytes("IL")), (QList<QByteArray> { "IL" }));
    EXPECT_EQ(DecodeFilterListReply(QByteArray()), QList<QByteArray> {});
}

} // namespace
