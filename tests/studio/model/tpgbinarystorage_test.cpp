// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgstoredcontainer.h"
#include "studio/model/file/tpgbinarystorage.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace studio;

namespace {

// Pins the byte format of the binary storage, for writing and for reading. The high half of a
// marker byte gives the kind of item and the low half its form, which tells how many payload bytes
// follow, low byte first. Written and Read run a callback against a storage over a memory buffer,
// and Hex turns the tables' text into bytes, skipping spaces. Values go through both directions,
// while malformed streams are only read and must end in the exact error text.
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// Writes with one storage, returns the bytes.
QByteArray Written(const std::function<void(TpgStorage &)> &write)
{
    // Declared before the buffer, which keeps a pointer to it, so that it is destroyed last.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TpgBinaryStorage storage(nullptr, &buffer);
    write(storage);
    return bytes;
}

// Reads the bytes with one storage; the error text, or empty. Checks the whole input is used.
std::string Read(const QByteArray &bytes, const std::function<void(TpgStorage &)> &read,
                 bool *allUsed = nullptr)
{
    // QBuffer takes a pointer to a byte array it may change, so it gets a copy of the constant
    // input.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TpgBinaryStorage storage(nullptr, &buffer);
    try {
        read(storage);
    } catch (const TpgError &error) {
        // Only TpgError becomes text; any other exception escapes and fails the test. This return
        // also skips allUsed, so callers set it to false beforehand.
        return error.what();
    }
    if (allUsed)
        *allUsed = buffer.atEnd();
    return {};
}

// One integer and its bytes in hex, shared by the writing test and the reading test below.
struct IntCase
{
    int32_t value;
    const char *hex;
};

// Forms 0 and 1 are the values themselves. Forms 2, 3 and 4 carry a magnitude in one, two or four
// bytes, and 5, 6 and 7 do the same for negative values. The largest value of a width is left to
// the next form: 254 is 02fe, but 255 is already 03ff00. For example, 300 is 0x012c and is written
// 032c01.
TEST(TpgBinaryStorageTest, IntegersTakeTheShortestFormAtTheExactBounds)
{
    const IntCase cases[] = {
        { 0, "00" },
        { 1, "01" },
        { 2, "0202" },
        { 254, "02fe" },
        { 255, "03ff00" },
        { 300, "032c01" },
        { 65534, "03feff" },
        { 65535, "04ffff0000" },
        { std::numeric_limits<int32_t>::max(), "04ffffff7f" },
        { -1, "0501" },
        { -254, "05fe" },
        { -255, "06ff00" },
        { -65534, "06feff" },
        { -65535, "07ffff0000" },
        { -std::numeric_limits<int32_t>::max(), "07ffffff7f" },
        // No magnitude form holds it; it is its own 32-bit payload.
        { std::numeric_limits<int32_t>::min(), "0400000080" },
    };
    for (const IntCase &c : cases) {
        SCOPED_TRACE(c.value);
        const QByteArray bytes = Written([&](TpgStorage &s) { s.WriteInt(c.value); });
        EXPECT_EQ(bytes.toHex(), QByteArray(c.hex));
        int32_t back = 0;
        bool allUsed = false;
        EXPECT_EQ(Read(
                      bytes, [&](TpgStorage &s) { back = s.ReadInt(); }, &allUsed),
                  "");
        EXPECT_EQ(back, c.value);
        // Reading must stop exactly at the end of the payload, or the next item in a stream would
        // start at the wrong byte.
        EXPECT_TRUE(allUsed);
    }
}

// The reader follows the form it finds and does not insist on the shortest one. Forms 4 and 7 hold
// a signed 32-bit number: 04f9ffffff is -7 directly, and 07ffffffff is -1 negated, which gives 1.
TEST(TpgBinaryStorageTest, ReaderAcceptsEveryIntegerFormForAnyValue)
{
    const IntCase cases[] = {
        { 7, "0407000000" },  { 7, "030700" },     { -7, "0707000000" },
        { -7, "04f9ffffff" }, { 1, "07ffffffff" }, // minus minus one
    };
    for (const IntCase &c : cases) {
        SCOPED_TRACE(c.hex);
        int32_t back = 0;
        EXPECT_EQ(Read(Hex(c.hex), [&](TpgStorage &s) { back = s.ReadInt(); }), "");
        EXPECT_EQ(back, c.value);
    }
}

// Zero and one are the bare markers 10 and 11. Form 8 is a four-byte single, used when the value
// survives the conversion exactly, as 0.5 does, and form 9 is an eight-byte double for the rest,
// such as 0.1.
TEST(TpgBinaryStorageTest, FloatsTakeZeroOneSingleOrDouble)
{
    struct FloatCase
    {
        double value;
        const char *hex;
    };
    const FloatCase cases[] = {
        { 0.0, "10" },           { 1.0, "11" },           { 0.5, "180000003f" },
        { 400.0, "180000c843" }, { -2.25, "18000010c0" }, { 0.1, "199a9999999999b93f" },
        // Beyond the single range: no single form, whatever a conversion would give.
        { 1e300, "199c7500883ce4377e" }, { -1e39, "191d4a9cf4878207c8" },
    };
    for (const FloatCase &c : cases) {
        SCOPED_TRACE(c.hex);
        const QByteArray bytes = Written([&](TpgStorage &s) { s.WriteFloat(c.value); });
        EXPECT_EQ(bytes.toHex(), QByteArray(c.hex));
        double back = -1;
        EXPECT_EQ(Read(bytes, [&](TpgStorage &s) { back = s.ReadFloat(); }), "");
        // Exact equality is meant: the form chosen must never lose precision.
        EXPECT_EQ(back, c.value);
    }

    // Negative zero compares equal to zero, so it takes the short form and its sign is lost on
    // reading.
    const QByteArray negativeZero = Written([](TpgStorage &s) { s.WriteFloat(-0.0); });
    EXPECT_EQ(negativeZero.toHex(), QByteArray("10"));
    double back = -1;
    Read(negativeZero, [&](TpgStorage &s) { back = s.ReadFloat(); });
    // Equality cannot tell the two zeros apart, hence the sign check after it.
    EXPECT_EQ(back, 0.0);
    EXPECT_FALSE(std::signbit(back));
}

// A string's marker has kind 2, and its low half is the integer form of the length: 21 means
// length 1 with no length bytes, and 232c01 means 300. The characters follow without a terminator,
// which the 70000 zero bytes prove, since they must all come back.
TEST(TpgBinaryStorageTest, StringsCarryTheirLengthInTheIntegerForms)
{
    struct StringCase
    {
        std::string text;
        QByteArray head;
    };
    const StringCase cases[] = {
        { "", Hex("20") },
        { "a", Hex("21") },
        { "abc", Hex("2203") },
        { std::string(300, 'x'), Hex("232c01") },
        { std::string(70000, '\0'), Hex("2470110100") },
    };
    for (const StringCase &c : cases) {
        SCOPED_TRACE(c.text.size());
        const QByteArray bytes = Written([&](TpgStorage &s) { s.WriteString(c.text); });
        EXPECT_EQ(bytes.left(c.head.size()).toHex(), c.head.toHex());
        EXPECT_EQ(bytes.size(), c.head.size() + qsizetype(c.text.size()));
        // Starts non-empty so that the empty string case shows that something was read.
        std::string back = "?";
        EXPECT_EQ(Read(bytes, [&](TpgStorage &s) { back = s.ReadString(); }), "");
        EXPECT_EQ(back, c.text);
    }
}

// A list is written as a plain integer count followed by its items, with no marker of its own: 2
// and -1 become 0202, 0202, 0501. A bool is the integer 0 or 1.
TEST(TpgBinaryStorageTest, StructuralMarkersAndListsUseTheirOwnBytes)
{
    const QByteArray bytes = Written([](TpgStorage &s) {
        s.WriteMarker(TpgStorageMarker::ElementStart);
        s.WriteMarker(TpgStorageMarker::ElementClose);
        s.WriteMarker(TpgStorageMarker::PropStart);
        s.WriteMarker(TpgStorageMarker::PropClose);
        // The writer does not check structure: values may still follow the end marker.
        s.WriteMarker(TpgStorageMarker::EndOfFile);
        s.WriteBool(true);
        const int32_t ints[] = { 2, -1 };
        s.WriteIntList(ints, 2);
        const double floats[] = { 1.0 };
        s.WriteFloatList(floats, 1);
    });
    EXPECT_EQ(bytes.toHex(),
              QByteArray("8090a0b0d0"
                         "01"
                         "020202020501"
                         "0111"));

    // Structural markers' forms are ignored when read.
    std::vector<TpgStorageMarker> markers;
    // Only the high half counts for these kinds, so 81 reads like 80 and c6 is still a file
    // version.
    EXPECT_EQ(Read(Hex("8192a3b4d5c6"),
                   [&](TpgStorage &s) {
                       for (int i = 0; i < 6; ++i)
                           markers.push_back(s.ReadMarker());
                   }),
              "");
    EXPECT_EQ(markers,
              (std::vector<TpgStorageMarker> {
                  TpgStorageMarker::ElementStart, TpgStorageMarker::ElementClose,
                  TpgStorageMarker::PropStart, TpgStorageMarker::PropClose,
                  TpgStorageMarker::EndOfFile, TpgStorageMarker::FileVersion }));

    // A list never shrinks the array it reads into; a negative count reads nothing.
    struct ListCase
    {
        const char *hex;
        // The count comes back as stored, even when it is negative.
        int32_t count;
        std::vector<int32_t> values;
    };
    const ListCase lists[] = {
        { "020202020501", 2, { 2, -1, 9, 9, 9 } },
        { "0501", -1, { 9, 9, 9, 9, 9 } },
        { "07ffffff7f", -std::numeric_limits<int32_t>::max(), { 9, 9, 9, 9, 9 } },
        { "0206 00 01 0202 0203 0204 0205", 6, { 0, 1, 2, 3, 4, 5 } },
    };
    for (const ListCase &c : lists) {
        SCOPED_TRACE(c.hex);
        // Five nines make untouched items visible: a count of 2 replaces the first two and leaves
        // three, while a count of 6 grows the array to six.
        std::vector<int32_t> values(5, 9);
        int32_t count = 0;
        bool allUsed = false;
        EXPECT_EQ(Read(
                      Hex(c.hex), [&](TpgStorage &s) { count = s.ReadIntList(values); }, &allUsed),
                  "");
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(values, c.values);
        EXPECT_TRUE(allUsed);
    }
    std::vector<double> floats(1, 9);
    EXPECT_EQ(Read(Hex("0501"), [&](TpgStorage &s) { s.ReadFloatList(floats); }), "");
    EXPECT_EQ(floats, std::vector<double> { 9 });
}

// Three outcomes are told apart: bytes that form no valid value, a stream that ends too early, and
// a valid marker in the wrong place. The last names the marker and the position just after it, so
// a wrong first byte is reported at 1.
TEST(TpgBinaryStorageTest, ReaderErrors)
{
    using Reader = std::function<void(TpgStorage &)>;
    // The results are dropped because only the error matters.
    const Reader readMarker = [](TpgStorage &s) { s.ReadMarker(); };
    const Reader readInt = [](TpgStorage &s) { s.ReadInt(); };
    const Reader readFloat = [](TpgStorage &s) { s.ReadFloat(); };
    const Reader readString = [](TpgStorage &s) { s.ReadString(); };
    const Reader readBool = [](TpgStorage &s) { s.ReadBool(); };
    // The largest count, 04ffffff7f, must end in the end-of-file error at the first missing item.
    // Sizing the array from the count beforehand would ask for 8 GiB of integers.
    const Reader readIntList = [](TpgStorage &s) {
        std::vector<int32_t> values;
        s.ReadIntList(values);
    };
    const Reader readFloatList = [](TpgStorage &s) {
        std::vector<double> values;
        s.ReadFloatList(values);
    };
    const Reader skipElement = [](TpgStorage &s) { s.SkipElement(); };
    struct ErrorCase
    {
        const char *what;
        const char *hex;
        Reader read;
        std::string message;
    };
    const std::string bad = "Could not read file";
    const std::string end = "Error: unexpected end of file";
    const ErrorCase cases[] = {
        { "nothing left for a marker", "", readMarker, end },
        { "kind nibble 5", "50", readMarker, bad },
        { "kind nibble 7", "70", readMarker, bad },
        { "kind nibble E", "e0", readMarker, bad },
        { "kind nibble F", "f0", readMarker, bad },
        { "form above 9", "0a", readMarker, bad },
        { "integer form 8", "08", readInt, bad },
        { "integer form 9", "09", readInt, bad },
        { "float form 2", "12", readFloat, bad },
        { "float form 7", "17", readFloat, bad },
        { "string length form 8", "28", readString, bad },
        { "bool 2", "0202", readBool, bad },
        { "bool -1", "0501", readBool, bad },
        { "float where an integer is expected", "11", readInt,
          "Warning: unexpected marker \"FloatValue\" at 1" },
        { "element close where a string is expected", "0090", readString,
          "Warning: unexpected marker \"IntValue\" at 1" },
        { "integer payload cut short", "03ff", readInt, end },
        { "double payload cut short", "19000000", readFloat, end },
        { "string longer than the stream", "2405000000616263", readString, end },
        { "string length of 2 GiB", "24ffffff7f", readString, end },
        { "negative string length", "2501", readString, bad },
        { "negation of the most negative integer", "0700000080", readInt, bad },
        // A count is not checked against the stream; its items show where it goes wrong.
        { "list count beyond the stream", "04ffffff7f", readIntList, end },
        { "list cut after its first item", "0203 0202", readIntList, end },
        { "float list cut inside an item", "0202 11 180000", readFloatList, end },
        { "list count running into a marker", "0203 01 00 b0 90", readIntList,
          "Warning: unexpected marker \"PropClose\" at 5" },
        { "float list count running into a marker", "04ffffff7f 11 b0", readFloatList,
          "Warning: unexpected marker \"PropClose\" at 7" },
        { "list token met while skipping", "0130", skipElement,
          "Warning: unexpected marker \"IntListValue\" at 2" },
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A read that succeeds returns an empty text, so a missing error fails here too.
        EXPECT_EQ(Read(Hex(c.hex), c.read), c.message);
    }
}

// Skipping starts inside an element or property whose start marker has already been read, and it
// ends after the matching close.
TEST(TpgBinaryStorageTest, SkipToConsumesNestedElementsAndStopsAtTheEnd)
{
    // A property's values, a nested element with its own close, then the close we want.
    bool allUsed = false;
    std::string tail;
    EXPECT_EQ(Read(
                  Hex("0203"
                      "180000003f"
                      "2161"
                      "80 0202 0203 a0 01 b0 90"
                      "90"
                      "2178"),
                  [&](TpgStorage &s) {
                      // The first 90 closes the nested element and the second the one being
                      // skipped. Stopping at the first would leave a close marker where the string
                      // is expected.
                      s.SkipElement();
                      tail = s.ReadString();
                  },
                  &allUsed),
              "");
    // Reading the string right after the close shows that the skip took neither too little nor too
    // much.
    EXPECT_EQ(tail, "x");
    EXPECT_TRUE(allUsed);

    // EndOfFile ends a skip and is consumed with it.
    EXPECT_EQ(Read(Hex("80 0202 d0"),
                   [](TpgStorage &s) {
                       // The nested element is never closed here, yet the end marker stops the
                       // skip at any depth and without an error.
                       s.SkipProp();
                       // Nothing is left to read, which gives the error expected below. Had the
                       // end marker stayed in the stream, this call would have returned it.
                       s.ReadMarker();
                   }),
              "Error: unexpected end of file");
}

} // namespace
