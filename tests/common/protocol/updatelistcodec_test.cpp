// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/updatelistcodec.h"

#include "tests/support/testdata.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The wire form is the file count, four fields for each file (name, version, stamp, size), then
// the optional and compare-all flags and a zero byte. Three files thus give 1 + 12 + 2 fields. An
// empty version still keeps its place between two tabs.
TEST(UpdateListCodec, RoundTripsTheWireBytes)
{
    UpdateList signedHelp;
    // The last stamp, 4294967295, is the largest unsigned 32-bit value. In Windows-1252 the
    // e-acute of its name is the single byte E9, not the two bytes UTF-8 would use.
    signedHelp.files = { { u"TAVOCLIENT.EXE"_s, u"1.0.2.0"_s, 0, 4096 },
                         { u"TAVOCLIENT.EXE.sig"_s, {}, 1482184792, 64 },
                         { u"r\u00e9sum\u00e9.hlp"_s, {}, 4294967295u, 1234 } };
    signedHelp.optional = true;
    UpdateList compareAll;
    compareAll.compareAll = true;
    const struct
    {
        const char *name;
        UpdateList list;
        QByteArray wire;
    } cases[] = {
        { "nothing on offer", {}, WireBytes("0\t0\t0\0") },
        { "compare all", compareAll, WireBytes("0\t0\t1\0") },
        { "files, a stamp at its largest, a Windows-1252 name", signedHelp,
          WireBytes("3\tTAVOCLIENT.EXE\t1.0.2.0\t0\t4096\t"
                    "TAVOCLIENT.EXE.sig\t\t1482184792\t64\t"
                    "r\xe9sum\xe9.hlp\t\t4294967295\t1234\t1\t0\0") },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeUpdateList(c.list), c.wire) << c.name;
        EXPECT_EQ(DecodeUpdateList(c.wire), c.list) << c.name;
    }
}

// Tab, carriage return and line feed turn into one space apiece, which is why "b" and "c" end up
// two spaces apart. The field count stays right, but the original name cannot be recovered by
// decoding.
TEST(UpdateListCodec, ANameCannotShiftTheFields)
{
    UpdateList list;
    list.files = { { u"a\tb\r\nc"_s, u"1\t2"_s, 1, 2 } };
    EXPECT_EQ(EncodeUpdateList(list), WireBytes("1\ta b  c\t1 2\t1\t2\t0\t0\0"));
}

// Flags are compared as numbers, so "01" and " 1 " count as set, while 2, x and an empty field
// read as unset instead of failing the list.
TEST(UpdateListCodec, FlagsAreSetOnlyByOne)
{
    const struct
    {
        QByteArray flags;
        bool optional;
        bool compareAll;
    } cases[] = {
        { "1\t1", true, true },
        { "0\t1\t", false, true },
        { "2\t01", false, true },
        { " 1 \tx", true, false },
        { "\t", false, false },
    };
    for (const auto &c : cases) {
        // With a count of 0 the flags follow at once. No zero byte is added, so the decoder must
        // also accept text that simply ends.
        const std::optional<UpdateList> list = DecodeUpdateList(QByteArray("0\t" + c.flags));
        ASSERT_TRUE(list.has_value()) << c.flags.constData();
        EXPECT_TRUE(list->files.isEmpty());
        EXPECT_EQ(list->optional, c.optional) << c.flags.constData();
        EXPECT_EQ(list->compareAll, c.compareAll) << c.flags.constData();
    }
}

// Unlike the flags, a bad count, stamp or size rejects the whole list. A count of 3 needs twelve
// file fields before the flags, and the data here has eight. Flags behind the zero byte do not
// count, since the text ends there. The stamp 4294967296 is one more than 32 bits hold.
TEST(UpdateListCodec, MalformedListsDoNotDecode)
{
    const struct
    {
        const char *what;
        QByteArray reply;
    } cases[] = {
        { "empty", "" },
        { "count not a number", "x\t0\t0\t" },
        { "negative count", "-1\t0\t0\t" },
        { "count past the data", "3\ttavo.hlp\t\t1\t2\ttavo.hlp.sig\t\t1\t64\t0\t0\t" },
        { "huge count", "99999999999999999999\t0\t0" },
        { "flags missing", "1\ttavo.hlp\t\t1\t2" },
        { "flags after the zero byte", WireBytes("1\ttavo.hlp\t\t1\t2\0\t0\t0") },
        { "stamp not a number", "1\ttavo.hlp\t\tnoon\t2\t0\t0" },
        { "stamp too large", "1\ttavo.hlp\t\t4294967296\t2\t0\t0" },
        { "size negative", "1\ttavo.hlp\t\t1\t-2\t0\t0" },
        { "size empty", "1\ttavo.hlp\t\t1\t\t0\t0" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeUpdateList(c.reply), std::nullopt) << c.what;
}

} // namespace
