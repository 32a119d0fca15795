// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presvalue.h"

#include <gtest/gtest.h>

namespace {

// Checks the binary form of single values, in which a four-byte little-endian length comes before
// the bytes themselves. One test pins the exact bytes of the writers and another reads a written
// sequence back through one PresValueReader, whose position moves on with each read. The remaining
// tests build damaged or unusual input from hex, to show which faults cost one value and which end
// the reading for good.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

TEST(PresValue, WritersGiveTheLengthThenTheBytes)
{
    struct Case
    {
        const char *name;
        void (*write)(QByteArray &);
        const char *bytes;
    };
    // 1028 is 0x0404, so its bytes are 04 04 00 00 after a length of 4. Both text writers count
    // the closing NUL, which gives "ab" a length of 3 and an empty text a length of 1. A stream
    // has no NUL and may have length 0.
    const Case cases[] = {
        { "int 1028", [](QByteArray &o) { WriteIntValue(o, 1028); }, "0400000004040000" },
        { "int -2", [](QByteArray &o) { WriteIntValue(o, -2); }, "04000000feffffff" },
        { "flag on", [](QByteArray &o) { WriteBoolValue(o, true); }, "0100000001" },
        { "byte", [](QByteArray &o) { WriteByteValue(o, 0xAB); }, "01000000ab" },
        { "empty text", [](QByteArray &o) { WriteStringValue(o, ""); }, "0100000000" },
        { "text ab", [](QByteArray &o) { WriteStringValue(o, "ab"); }, "03000000616200" },
        { "C text", [](QByteArray &o) { WriteCStringValue(o, "TPP"); }, "0400000054505000" },
        { "empty stream", [](QByteArray &o) { WriteStreamValue(o, {}); }, "00000000" },
        { "stream", [](QByteArray &o) { WriteStreamValue(o, QByteArrayView("\0x", 2)); },
          "020000000078" },
    };
    for (const Case &c : cases) {
        QByteArray out;
        c.write(out);
        EXPECT_EQ(out.toHex(), QByteArray(c.bytes)) << c.name;
    }
}

TEST(PresValue, ReadersTakeBackWhatWasWritten)
{
    QByteArray bytes;
    WriteIntValue(bytes, -123456);
    WriteBoolValue(bytes, true);
    WriteByteValue(bytes, 2);
    WriteStringValue(bytes, "Quote \xE9t\xE9");
    WriteStreamValue(bytes, QByteArray("\x89PNG\0\1", 6));
    // The bytes carry lengths but no kinds, so the reads must follow the order of the writes.
    PresValueReader in(bytes);
    EXPECT_EQ(ReadIntValue(in), -123456);
    EXPECT_TRUE(ReadBoolValue(in));
    EXPECT_EQ(ReadByteValue(in), 2);
    EXPECT_EQ(ReadStringValue(in), QByteArray("Quote \xE9t\xE9"));
    QByteArray stream;
    EXPECT_TRUE(ReadStreamValue(in, stream));
    EXPECT_EQ(stream, QByteArray("\x89PNG\0\1", 6));
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(in.intact());
}

TEST(PresValue, ATextOfLengthZeroConsumesOnlyItsLength)
{
    // The writer gives an empty text length 1 for its NUL, but length 0 must read as empty too,
    // without taking a byte from the flag behind it.
    const QByteArray bytes = hex("00000000" "0100000001");
    PresValueReader in(bytes);
    EXPECT_EQ(ReadStringValue(in), QByteArray());
    EXPECT_TRUE(ReadBoolValue(in));
    EXPECT_TRUE(in.intact());
}

TEST(PresValue, ATextOfNegativeLengthIsEmptyAndReadingGoesOn)
{
    for (const char *length : { "ffffffff", "00000080" }) {
        // The text's length alone, then a flag and a text that still read.
        const QByteArray bytes = hex(length).append(hex("0100000001" "020000004100"));
        PresValueReader in(bytes);
        EXPECT_EQ(ReadStringValue(in), QByteArray()) << length;
        // Only the four bytes of the length are consumed, so the flag starts at offset 4.
        EXPECT_EQ(in.position(), 4) << length;
        EXPECT_TRUE(ReadBoolValue(in)) << length;
        EXPECT_EQ(ReadStringValue(in), QByteArray("A")) << length;
        EXPECT_TRUE(in.atEnd()) << length;
    }
}

TEST(PresValue, ALengthThatDoesNotFitItsKindIsPassedOverAndReadsEmpty)
{
    // An "integer" of 2 bytes, a "flag" of 4 bytes, then an intact text.
    const QByteArray bytes = hex("020000000102" "0400000001010101" "020000004100");
    PresValueReader in(bytes);
    // The two bytes are skipped and not widened to a number, and the next read starts at the
    // flag's length.
    EXPECT_EQ(ReadIntValue(in), 0);
    EXPECT_FALSE(ReadBoolValue(in));
    EXPECT_EQ(ReadStringValue(in), QByteArray("A"));
    EXPECT_TRUE(in.intact());
}

TEST(PresValue, ALengthBeyondTheBytesLeftMakesThisAndEveryLaterValueUnreadable)
{
    // Lengths past the end, negative, and the largest unsigned: none may allocate or crash.
    for (const char *length : { "09000000", "ffffffff", "00000080", "ffffff7f" }) {
        // Eight bytes follow the length, three of text and five of a complete flag, so a length of
        // 9 is just one too many. The flag must stay unreadable although its bytes are there.
        const QByteArray bytes = hex(length).append("abc").append(hex("0100000001"));
        PresValueReader in(bytes);
        QByteArray stream("kept");
        EXPECT_FALSE(ReadStreamValue(in, stream)) << length;
        // Once the length has been read, a failure empties the output, unlike the case where the
        // length itself is incomplete.
        EXPECT_TRUE(stream.isEmpty()) << length;
        EXPECT_FALSE(ReadBoolValue(in)) << length;
        EXPECT_TRUE(in.atEnd()) << length;
        EXPECT_FALSE(in.intact()) << length;
    }
}

TEST(PresValue, AStreamWithoutEvenItsLengthStaysAsItWas)
{
    // Two bytes are half a length, so the read fails before it touches the output.
    const QByteArray bytes = hex("0100");
    PresValueReader in(bytes);
    QByteArray stream("kept");
    EXPECT_FALSE(ReadStreamValue(in, stream));
    EXPECT_EQ(stream, QByteArray("kept"));
    EXPECT_EQ(ReadIntValue(in), 0);
    EXPECT_EQ(ReadStringValue(in), QByteArray());
}

TEST(PresValue, ATextWithoutItsNulKeepsAllItsBytesAndStopsAtAnEarlierNul)
{
    // The second length is 4 and covers 61 00 62 00, of which only the "a" before the first NUL is
    // returned. It is found at all because the first text consumed exactly its three bytes.
    const QByteArray bytes = hex("03000000616263" "04000000610062" "00");
    PresValueReader in(bytes);
    EXPECT_EQ(ReadStringValue(in), QByteArray("abc"));
    EXPECT_EQ(ReadStringValue(in), QByteArray("a"));
}

} // namespace
