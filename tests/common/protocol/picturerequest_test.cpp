// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/picturerequest.h"

#include <gtest/gtest.h>

namespace {

// One record of each kind, as the client sends it or the server answers it, beside its bytes
// written out from the record's layout by hand.
struct Golden
{
    const char *name;
    // The table below fills this by position, so reordering the members of PictureRecord would
    // change what its rows mean.
    PictureRecord record;
    // Two digits for each byte: 120 digits for the 60 bytes, split over two literals of 30 bytes.
    const char *hex;
};

// Each number takes four bytes, low byte first: 1001 is e9030000 and 2026 is ea070000. The page
// name starts at byte 8, two single characters sit at 13 and 14, the advertisement name starts at
// 15, a one-byte number is at 46, and the neighbouring pages start at 47 and 52. Unused bytes of a
// text are zero.
const Golden kGolden[] = {
    { "catalog page with neighbours",
      { 1001, 2026, "3", 'H', 'C', {}, 1, "2", "4" },
      "e9030000ea07000033000000004843000000000000000000000000000000"
      "000000000000000000000000000000000132000000003400000000000000" },
    { "general-information page",
      { 1003, 2026, "G01", 'S', 'G', {}, 0, {}, {} },
      "eb030000ea07000047303100005347000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000" },
    { "advertisement page",
      { 0, 0, "1", 'H', 'A', "AD123456-1", 0, {}, "2" },
      "00000000000000003100000000484141443132333435362d310000000000"
      "000000000000000000000000000000000000000000003200000000000000" },
    { "special sheet",
      { 7001, 0, {}, 'H', 'S', {}, 1, {}, {} },
      "591b00000000000000000000004853000000000000000000000000000000"
      "000000000000000000000000000000000100000000000000000000000000" },
    { "every text at its full width",
      { 1001, 2026, "1234", 'S', 'C', {}, 1, "F01", "ABCDEFG" },
      "e9030000ea07000031323334005343000000000000000000000000000000"
      "000000000000000000000000000000000146303100004142434445464700" },
};

QByteArray bytesOf(const char *hex)
{
    return QByteArray::fromHex(hex);
}

TEST(PictureRecord, EachKindHasItsGoldenBytesAndReadsBack)
{
    for (const Golden &g : kGolden) {
        SCOPED_TRACE(g.name);
        const QByteArray bytes = bytesOf(g.hex);
        // Stops on a miscounted hex literal before it can be taken for a codec failure.
        ASSERT_EQ(bytes.size(), PictureRecord::Size);
        // Compared as hex so that a failure prints digits that can be matched against the table.
        EXPECT_EQ(EncodePictureRecord(g.record).toHex(), bytes.toHex());
        EXPECT_EQ(DecodePictureRecord(bytes), g.record);
    }
}

TEST(PictureRecord, TooLongTextsAreCutToLeaveTheirTerminator)
{
    // The texts have widths of 5, 31 and 8 bytes, the last of each kept for the terminator. So
    // "12345" comes back as "1234", 40 characters as 30, and ten letters as seven.
    PictureRecord r;
    r.pageName = "12345";
    r.adPictureName = QByteArray(40, 'x');
    r.nextPage = "ABCDEFGHIJ";
    const QByteArray bytes = EncodePictureRecord(r);
    ASSERT_EQ(bytes.size(), PictureRecord::Size);
    const std::optional<PictureRecord> back = DecodePictureRecord(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pageName, "1234");
    EXPECT_EQ(back->adPictureName, QByteArray(30, 'x'));
    EXPECT_EQ(back->nextPage, "ABCDEFG");
}

TEST(PictureRecord, OnlyExactlySixtyBytesWithTerminatedTextsAreRead)
{
    const QByteArray good = bytesOf(kGolden[0].hex);
    // A text filled to its last byte has no terminator inside its width.
    const auto filled = [&good](int offset, int width) {
        // Works on a copy, so each case starts from the same good record and spoils one text only.
        QByteArray bytes = good;
        for (int i = 0; i < width; ++i)
            bytes[offset + i] = 'x';
        return bytes;
    };
    // The offsets and widths repeat the record's layout: 8 + 5 ends at 13, 15 + 31 at 46, 47 + 5
    // at 52, and 52 + 8 at 60, the end of the record. One byte too few or too many is refused as
    // well, so the size must match exactly.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "59 bytes", good.first(59) },
        { "61 bytes", QByteArray(good).append('\0') },
        { "empty", {} },
        { "page name unterminated", filled(8, 5) },
        { "advertisement name unterminated", filled(15, 31) },
        { "previous page unterminated", filled(47, 5) },
        { "next page unterminated", filled(52, 8) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodePictureRecord(c.bytes), std::nullopt) << c.name;
}

} // namespace

namespace {

TEST(ProductPictureRequestCodec, SixteenBytesWithTheVariantPadded)
{
    // Four groups of four bytes, numbers with the low byte first: 300 is 0x012C and goes as 2c 01,
    // 1800 is 0x0708 and goes as 08 07. The letter takes one byte and three zero bytes fill its
    // group. The length of 16 is given because the literals contain zero bytes.
    const struct
    {
        ProductPictureRequest request;
        QByteArray wire;
    } cases[] = {
        { { 0x01020304, 77, 'L', 300 },
          QByteArray("\x04\x03\x02\x01"
                     "\x4d\0\0\0"
                     "L\0\0\0"
                     "\x2c\x01\0\0",
                     16) },
        { { -1, 0, 'B', 1800 },
          QByteArray("\xff\xff\xff\xff"
                     "\0\0\0\0"
                     "B\0\0\0"
                     "\x08\x07\0\0",
                     16) },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeProductPictureRequest(c.request), c.wire);
        EXPECT_EQ(DecodeProductPictureRequest(c.wire), c.request);
    }
    // A valid request, cut to 15 bytes and stretched to 17 below, so that only the length can be
    // the reason for refusal.
    const QByteArray whole = EncodeProductPictureRequest({ 1, 2, 'L', 3 });
    EXPECT_EQ(DecodeProductPictureRequest(whole.chopped(1)), std::nullopt);
    EXPECT_EQ(DecodeProductPictureRequest(QByteArray(whole).append('\0')), std::nullopt);
    EXPECT_EQ(DecodeProductPictureRequest(QByteArray()), std::nullopt);
}

} // namespace
