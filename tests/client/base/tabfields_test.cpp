// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/tabfields.h"

#include <QList>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Pins down how delimited text is read, converted and rewritten, and how a buffer of tab-ended
// tokens is walked. The indexed getters take the whole text and a zero-based field number, and an
// absent field reads as empty, zero or false instead of raising an error. SetTabField edits its
// argument in place and must leave the other fields as the getters saw them. NextTabToken and its
// typed forms advance an offset owned by the caller, so they must be called in the order of the
// data.
constexpr int kHugeIndex = std::numeric_limits<int>::max();

} // namespace

// A missing field and an empty one read alike, so callers cannot tell them apart: "a\tb\t" has an
// empty field 2 and no field 3, and both give "".
TEST(TabFields, ReadsFieldsByIndexWithoutReadingPastTheText)
{
    struct Case
    {
        QByteArray text;
        int n;
        QByteArray field;
    };
    // The last text may lack a closing tab, and spaces belong to the field. The largest int as
    // index catches code that computes n + 1 or keeps searching after the tabs run out.
    const Case cases[] = {
        { "", 0, "" },
        { "", 1, "" },
        { "abc", 0, "abc" },
        { "abc", 1, "" },
        { "a\tb\t", 0, "a" },
        { "a\tb\t", 1, "b" },
        { "a\tb\t", 2, "" }, // after the trailing tab
        { "a\tb\t", 3, "" }, // missing
        { "\t\tc", 0, "" },
        { "\t\tc", 1, "" },
        { "\t\tc", 2, "c" },
        { "a\tb", 1, "b" },
        { "a b\t c ", 1, " c " },
        { "a\tb", -1, "" },
        { "a\tb", kHugeIndex, "" },
        { "\t\t\t", kHugeIndex, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetTabField(c.text, c.n), c.field) << c.text.toStdString() << " n=" << c.n;
}

TEST(TabFields, OtherDelimitersSplitOnlyOnTheirOwnCharacter)
{
    // One text holds all four delimiters, so each getter must treat the other three as plain data.
    // A delimiter that does not occur leaves the whole text as field 0, hence field 1 of '#' is
    // empty.
    const QByteArray list = "Red~Blue|Green,Teal\tGrey~";
    EXPECT_EQ(GetTildeField(list, 1), "Blue|Green,Teal\tGrey");
    EXPECT_EQ(GetTildeField(list, 2), "");
    EXPECT_EQ(GetPipeField(list, 0), "Red~Blue");
    EXPECT_EQ(GetPipeField(list, 1), "Green,Teal\tGrey~");
    EXPECT_EQ(GetCommaField(list, 1), "Teal\tGrey~");
    EXPECT_EQ(GetDelimitedField(list, 1, '\t'), "Grey~");
    EXPECT_EQ(GetDelimitedField(list, 1, '#'), "");
}

TEST(TabFields, IntegerFieldsMustBeWhollyA32BitInteger)
{
    struct Case
    {
        QByteArray field;
        int value;
    };
    // Leading spaces, a plus sign and leading zeros are accepted, but anything after the digits,
    // even one space, makes the result 0. Values outside the 32-bit range also give 0 and neither
    // wrap nor clamp: 2147483647 is kept, 2147483648 becomes 0.
    const Case cases[] = {
        { "-5", -5 },
        { "42", 42 },
        { "  42", 42 },
        { "+7", 7 },
        { "007", 7 },
        { "2147483647", 2147483647 },
        { "-2147483648", std::numeric_limits<int>::min() },
        { "2147483648", 0 },
        { "-2147483649", 0 },
        { "99999999999999999999999", 0 },
        { "12a", 0 },
        { "42 ", 0 },
        { "1 2", 0 },
        { "1.0", 0 },
        { "0x10", 0 },
        { "x", 0 },
        { "-", 0 },
        { " ", 0 },
        { "", 0 },
    };
    for (const Case &c : cases) {
        // Neighbours on both sides prove that the field is cut at its own tabs before it is
        // converted.
        const QByteArray text = QByteArray("first\t") + c.field + "\tlast\t";
        EXPECT_EQ(GetTabFieldInt(text, 1), c.value) << c.field.toStdString();
    }
    // Field 1 of "5\t" is the empty text after the tab, field 7 does not exist and -1 is no index;
    // all three read as 0.
    EXPECT_EQ(GetTabFieldInt("5\t", 1), 0);
    EXPECT_EQ(GetTabFieldInt("5\t", 7), 0);
    EXPECT_EQ(GetTabFieldInt("5\t", -1), 0);
}

TEST(TabFields, FloatFieldsUseTheDotWhateverTheLocale)
{
    struct Case
    {
        QByteArray field;
        double value;
    };
    // Unlike the integer getter, this one accepts a trailing space. A comma makes the whole field
    // 0, so "1,25" is neither 1 nor 1.25, and a result that is not finite, such as 1e999, is 0
    // too.
    const Case cases[] = {
        { "1.25", 1.25 }, { "-0.5", -0.5 }, { "3", 3.0 },   { " 2.5e3 ", 2500.0 },
        { "1E-2", 0.01 }, { "1,25", 0 },    { "1,250", 0 }, // never a grouped thousand
        { "1.25x", 0 },   { "nan", 0 },     { "inf", 0 },   { "-inf", 0 },
        { "1e999", 0 },   { "abc", 0 },     { "", 0 },
    };
    for (const Case &c : cases) {
        const QByteArray text = QByteArray("x\t") + c.field + "\t";
        EXPECT_DOUBLE_EQ(GetTabFieldFloat(text, 1), c.value) << c.field.toStdString();
    }
    EXPECT_EQ(GetTabFieldFloat("1.5", 1), 0.0);
}

TEST(TabFields, FlagIsTrueOnlyForTheIntegerOne)
{
    struct Case
    {
        QByteArray field;
        bool flag;
    };
    // The field is compared as a number, so "01" and " 1" are true, while "1 " fails the integer
    // conversion and is false.
    const Case cases[] = {
        { "1", true },   { "01", true },   { " 1", true },   { "2", false },  { "0", false },
        { "-1", false }, { "yes", false }, { "1.0", false }, { "1 ", false }, { "", false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetTabFieldFlag(QByteArray(QByteArray("a\t") + c.field + "\t"), 1), c.flag)
            << c.field.toStdString();
    EXPECT_FALSE(GetTabFieldFlag("1\t", 1));
    EXPECT_FALSE(GetTabFieldFlag("1\t", -1));
}

TEST(TabFields, CharIsTheFirstByteOrZero)
{
    EXPECT_EQ(GetTabFieldChar("abc\tY\t", 0), 'a');
    EXPECT_EQ(GetTabFieldChar("abc\tYes\t", 1), 'Y');
    // A byte above 127 must come back unchanged; comparing char with char holds whether char is
    // signed or not.
    EXPECT_EQ(GetTabFieldChar("abc\t\xe9t\xe9\t", 1), '\xe9');
    EXPECT_EQ(GetTabFieldChar("abc\t\t", 1), '\0');
    EXPECT_EQ(GetTabFieldChar("abc\t", 5), '\0');
    EXPECT_EQ(GetTabFieldChar("", 0), '\0');
}

TEST(TabFields, SetReplacesAFieldAndGrowsTheText)
{
    struct Case
    {
        QByteArray text;
        int n;
        QByteArray value;
        QByteArray result;
    };
    // Missing fields before n are added as empty ones and the written field always gets a closing
    // tab: setting field 2 of "a" gives "a", an empty field, then "X", each followed by a tab. A
    // negative index changes nothing.
    const Case cases[] = {
        { "a", 0, "X", "X\t" },
        { "a", 2, "X", "a\t\tX\t" },
        { "a\tb\tc\t", 1, "X", "a\tX\tc\t" },
        { "", 0, "X", "X\t" },
        { "", 2, "X", "\t\tX\t" },
        { "a\tb", 1, "X", "a\tX\t" },
        { "a\tb\tc\t", 0, "", "\tb\tc\t" },
        { "a\tb\tc\t", 2, "longer", "a\tb\tlonger\t" },
        { "a\tb\tc\t", 3, "d", "a\tb\tc\td\t" },
        { "a\tb\tc\t", -1, "X", "a\tb\tc\t" },
    };
    for (const Case &c : cases) {
        QByteArray text = c.text;
        SetTabField(text, c.n, c.value);
        EXPECT_EQ(text, c.result) << c.text.toStdString() << " n=" << c.n;
    }
}

TEST(TabFields, SetThenGetGivesTheValueAndKeepsTheOtherFields)
{
    const QByteArray texts[] = { "", "a", "a\tb", "a\tb\tc\t", "\t\t" };
    for (const QByteArray &original : texts) {
        for (int n = 0; n < 5; ++n) {
            QByteArray text = original;
            SetTabField(text, n, "V");
            EXPECT_EQ(GetTabField(text, n), "V") << original.toStdString() << " n=" << n;
            // Fields 0 to n each need their own tab, so writing field 4 of "a" must leave five
            // tabs.
            EXPECT_GE(text.count('\t'), n + 1) << "field n must be followed by a tab";
            for (int other = 0; other < 5; ++other) {
                if (other == n)
                    continue;
                // Fields added as padding read as empty, just as they did when they were missing,
                // so this also holds for indexes beyond the original text.
                EXPECT_EQ(GetTabField(text, other), GetTabField(original, other))
                    << original.toStdString() << " n=" << n << " other=" << other;
            }
        }
    }
}

TEST(TabToken, ReadsTokensAndStopsAtTheEnd)
{
    const QByteArray buffer = "3\tx\t";
    qsizetype offset = 0;
    EXPECT_EQ(NextTabToken(buffer, offset), "3");
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(NextTabToken(buffer, offset), "x");
    EXPECT_EQ(offset, 4);
    // Offset 4 equals the size, which still yields one empty token and moves to size + 1. That
    // value marks the end, and further calls leave it there.
    EXPECT_EQ(NextTabToken(buffer, offset), ""); // the terminator
    EXPECT_EQ(offset, 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(NextTabToken(buffer, offset), "");
        EXPECT_EQ(offset, 5);
    }
}

TEST(TabToken, EndOfBufferEndsTheLastToken)
{
    struct Case
    {
        QByteArray buffer;
        QList<QByteArray> tokens;
    };
    // Even an empty buffer holds one empty token. The explicit length 5 is needed because a
    // QByteArray built from a plain C string would stop at the NUL.
    const Case cases[] = {
        { "", { "" } },
        { "a\tb", { "a", "b" } },
        { "\t\t", { "", "", "" } },
        { QByteArray("a\0b\tc", 5), { "a", "b", "c" } }, // a NUL byte ends a token too
    };
    for (const Case &c : cases) {
        qsizetype offset = 0;
        for (const QByteArray &token : c.tokens)
            EXPECT_EQ(NextTabToken(c.buffer, offset), token) << c.buffer.toStdString();
        EXPECT_EQ(offset, c.buffer.size() + 1);
        EXPECT_EQ(NextTabToken(c.buffer, offset), "");
        EXPECT_EQ(offset, c.buffer.size() + 1);
    }
}

TEST(TabToken, CountLargerThanTheDataNeverReadsPastTheBuffer)
{
    // A reply announcing five records of two tokens but holding one.
    const QByteArray buffer = "5\tWidget\t12\t";
    qsizetype offset = 0;
    const int count = NextTabTokenInt(buffer, offset);
    // The loop below depends on this count, so a wrong value ends the test here.
    ASSERT_EQ(count, 5);
    QList<QByteArray> names;
    int total = 0;
    // The first round uses up the 12 bytes, the second moves the offset to 13, and the rest stay
    // there. Later names are empty and later numbers 0, so the total remains 12.
    for (int i = 0; i < count; ++i) {
        names << NextTabToken(buffer, offset);
        total += NextTabTokenInt(buffer, offset);
        EXPECT_LE(offset, buffer.size() + 1);
    }
    EXPECT_EQ(names, (QList<QByteArray> { "Widget", "", "", "", "" }));
    EXPECT_EQ(total, 12);
}

TEST(TabToken, NegativeOrFarOffsetGivesEmptyTokens)
{
    const QByteArray buffer = "a\tb\t";
    // An offset outside the buffer is left as it was, not moved to the end mark.
    for (qsizetype start : { qsizetype(-1), qsizetype(-100), qsizetype(99) }) {
        qsizetype offset = start;
        EXPECT_EQ(NextTabToken(buffer, offset), "");
        EXPECT_EQ(offset, start);
    }
}

TEST(TabToken, IntAndFlagTokens)
{
    // Each typed read consumes a token even when it does not convert: "7" is a false flag and "z"
    // reads as 0, yet the next call gets " 01". The last two calls read at and past the end.
    const QByteArray buffer = "2\t1\t7\tz\t 01\t";
    qsizetype offset = 0;
    EXPECT_EQ(NextTabTokenInt(buffer, offset), 2);
    EXPECT_TRUE(NextTabTokenFlag(buffer, offset));
    EXPECT_FALSE(NextTabTokenFlag(buffer, offset));
    EXPECT_EQ(NextTabTokenInt(buffer, offset), 0);
    EXPECT_TRUE(NextTabTokenFlag(buffer, offset));
    EXPECT_EQ(NextTabTokenInt(buffer, offset), 0);
    EXPECT_FALSE(NextTabTokenFlag(buffer, offset));
}
