// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/texthelpers.h"

#include <QList>

#include <gtest/gtest.h>

#include <utility>

namespace {

using Examples = QList<std::pair<QByteArray, QByteArray>>;

// Checks helpers that clean, pad, join, shorten and compare text, many of which exist for both
// QByteArray and QString. The table pairs the two overloads of each one-argument helper with
// shared examples, and one test runs them all, so covering another such helper takes one more row.
// The later tests handle helpers with other signatures and rules that differ for wide characters.
// Both comparison tests also swap the arguments and expect the opposite sign.
struct Transform
{
    // Shown in failure messages, since all rows share the same assertions.
    const char *name;
    // The parameter type of this pointer and of the next one selects the overload, which is why a
    // row can give the same function name twice.
    QByteArray (*bytes)(QByteArray);
    QString (*text)(QString);
    // Kept as Latin-1 bytes; the QString form is derived from them, so one byte must stand for one
    // character.
    Examples examples; // input, output
};

// Some rows fix less obvious rules. Unescaping turns "A&&&B" into "A&B" but keeps single
// ampersands. Collapsing touches spaces only, not tabs, and does not trim. A line feed becomes a
// space while a carriage return vanishes, so "\r\n" gives one space. SpacesToAnd replaces every
// space, so two spaces give two ANDs. BlankIfZero matches exactly "0", not "00".
const Transform kTransforms[] = {
    { "EscapeAmpersands",
      EscapeAmpersands,
      EscapeAmpersands,
      { { "A&B", "A&&B" }, { "&&", "&&&&" } } },
    { "UnescapeAmpersands",
      UnescapeAmpersands,
      UnescapeAmpersands,
      { { "A&&B", "A&B" }, { "A&&&B", "A&B" }, { "&A&B&", "&A&B&" } } },
    { "RemoveAmpersands",
      RemoveAmpersands,
      RemoveAmpersands,
      { { "&File && Edit&", "File  Edit" } } },
    { "DoubleQuoteChars",
      DoubleQuoteChars,
      DoubleQuoteChars,
      { { "say \"hi\"", "say \"\"hi\"\"" } } },
    { "RemoveTabs", RemoveTabs, RemoveTabs, { { "\ta\tb\t", "ab" } } },
    { "RemovePipes", RemovePipes, RemovePipes, { { "|a||b|", "ab" } } },
    { "CollapseSpaces",
      CollapseSpaces,
      CollapseSpaces,
      { { "a   b ", "a b " }, { "   ", " " }, { "a\t\tb", "a\t\tb" } } },
    { "LineBreaksToSpaces",
      LineBreaksToSpaces,
      LineBreaksToSpaces,
      { { "a\r\nb\nc\r", "a b c" }, { "\n\n", "  " } } },
    { "AlphanumericOnly",
      AlphanumericOnly,
      AlphanumericOnly,
      { { "Jos\xe9 Smith_2: AZaz09", "JosSmith2AZaz09" } } },
    { "BlankIfZero",
      BlankIfZero,
      BlankIfZero,
      { { "0", "" }, { "00", "00" }, { " 0", " 0" }, { "10", "10" } } },
    { "TabsToTildes", TabsToTildes, TabsToTildes, { { "a\tb~c\t", "a~b~c~" } } },
    { "TildesToTabs", TildesToTabs, TildesToTabs, { { "a~b\tc~", "a\tb\tc\t" } } },
    { "TabsToPipes", TabsToPipes, TabsToPipes, { { "a\tb|c\t", "a|b|c|" } } },
    { "PipesToTabs", PipesToTabs, PipesToTabs, { { "a|b\tc|", "a\tb\tc\t" } } },
    { "SpacesToAnd",
      SpacesToAnd,
      SpacesToAnd,
      { { "red shoes", "red AND shoes" }, { "red  shoes", "red AND  AND shoes" } } },
    { "DigitsAndDotsOnly",
      DigitsAndDotsOnly,
      DigitsAndDotsOnly,
      { { "$1,234.50 ea", "1234.50" } } },
};

} // namespace

TEST(TextHelpers, TransformsGiveTheSameResultForBytesAndStrings)
{
    for (const Transform &t : kTransforms) {
        for (const auto &[input, output] : t.examples) {
            EXPECT_EQ(t.bytes(input), output) << t.name << " of " << input.toStdString();
            // Latin-1 maps each byte to the character of the same value, so both overloads see
            // equivalent input.
            EXPECT_EQ(t.text(QString::fromLatin1(input)), QString::fromLatin1(output))
                << t.name << " of " << input.toStdString();
        }
        // Null input must be accepted by every helper. Qt treats null and empty as equal here, so
        // either may be returned.
        EXPECT_EQ(t.bytes(QByteArray()), QByteArray()) << t.name;
        EXPECT_EQ(t.text(QString()), QString()) << t.name;
    }
}

TEST(TextHelpers, StringTransformsTestWholeCharactersNotTheirLowByte)
{
    // U+0126 and U+0166 have '&' and 'f' as low byte; U+0663 is an Arabic-Indic digit.
    const QString text = QStringLiteral(u"\u0126&x \u0166\u0663\u00e9 1");
    // Narrowing each character to a byte would take U+0126 for an ampersand and drop or double it.
    EXPECT_EQ(RemoveAmpersands(text), QStringLiteral(u"\u0126x \u0166\u0663\u00e9 1"));
    EXPECT_EQ(EscapeAmpersands(text), QStringLiteral(u"\u0126&&x \u0166\u0663\u00e9 1"));
    // Only ASCII letters and digits survive, so the accented letter and the Arabic-Indic digit are
    // dropped with the spaces.
    EXPECT_EQ(AlphanumericOnly(text), QStringLiteral("x1"));
    EXPECT_EQ(DigitsAndDotsOnly(text), QStringLiteral("1"));
    EXPECT_FALSE(IsAllDigits(QStringLiteral(u"\u0663")));
}

TEST(TextHelpers, PadRightJoinAndCountryBuildAddressColumns)
{
    // The width is a minimum: longer text is never cut, and a negative width adds nothing.
    EXPECT_EQ(PadRight(QByteArray("abc"), 2), "abc");
    EXPECT_EQ(PadRight(QByteArray("abc"), 3), "abc");
    EXPECT_EQ(PadRight(QByteArray("abc"), 5), "abc  ");
    EXPECT_EQ(PadRight(QByteArray(), 2), "  ");
    EXPECT_EQ(PadRight(QByteArray("abc"), -1), "abc");
    EXPECT_EQ(PadRight(QStringLiteral("\u00e9"), 3), QStringLiteral("\u00e9  "));

    struct Address
    {
        QByteArray city, state, zip, line;
    };
    // The comma appears only between a city and a state, and the space before the zip only when
    // something precedes it, so empty parts leave no stray separators.
    const Address addresses[] = {
        { "Austin", "TX", "78701", "Austin, TX 78701" },
        { "", "TX", "78701", "TX 78701" },
        { "Austin", "", "", "Austin" },
        { "Austin", "", "78701", "Austin 78701" },
        { "Austin", "TX", "", "Austin, TX" },
        { "", "", "78701", "78701" },
        { "", "", "", "" },
    };
    for (const Address &a : addresses) {
        EXPECT_EQ(JoinCityStateZip(a.city, a.state, a.zip), a.line) << a.line.toStdString();
        EXPECT_EQ(JoinCityStateZip(QString::fromLatin1(a.city), QString::fromLatin1(a.state),
                                   QString::fromLatin1(a.zip)),
                  QString::fromLatin1(a.line));
    }

    // Only the exact, case-sensitive "US" is left out. Any other value follows two spaces, and an
    // empty country still gives those two spaces.
    EXPECT_EQ(CountrySuffix(QByteArray("US")), "");
    EXPECT_EQ(CountrySuffix(QByteArray("us")), "  us");
    EXPECT_EQ(CountrySuffix(QByteArray("USA")), "  USA");
    EXPECT_EQ(CountrySuffix(QByteArray()), "  ");
    EXPECT_EQ(CountrySuffix(QStringLiteral("US")), QString());
    EXPECT_EQ(CountrySuffix(QStringLiteral("Canada")), QStringLiteral("  Canada"));
}

TEST(TextHelpers, DigitTestsAndKeyFilter)
{
    // Empty text counts as all digits, so a caller that needs a number must check for emptiness
    // itself.
    EXPECT_TRUE(IsAllDigits(QByteArray()));
    EXPECT_TRUE(IsAllDigits(QByteArray("0123456789")));
    EXPECT_FALSE(IsAllDigits(QByteArray("12.5")));
    EXPECT_FALSE(IsAllDigits(QByteArray("-1")));
    EXPECT_FALSE(IsAllDigits(QByteArray(" 1")));
    EXPECT_TRUE(IsAllDigits(QString()));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("12.5")));

    for (char16_t key = u'0'; key <= u'9'; ++key)
        EXPECT_TRUE(IsDigitKey(QChar(key)));
    // Character 8 is backspace, which has to pass so that typed digits can be erased; tab,
    // carriage return and delete (127) do not.
    EXPECT_TRUE(IsDigitKey(QChar(8)));
    for (char16_t key : { u'a', u'.', u'-', u' ', u'\t', u'\r', char16_t(127), u'\u0663' })
        EXPECT_FALSE(IsDigitKey(QChar(key))) << int(key);
}

TEST(TextHelpers, TruncateAtCommaCutsBackToTheLastComma)
{
    struct Case
    {
        QByteArray text;
        qsizetype max;
        QByteArray result;
    };
    // Text that fits is returned whole. Otherwise the first max characters are cut at their last
    // comma: 12 characters of "red, blue, green" are "red, blue, g", which becomes "red, blue".
    // Without a comma the plain cut stays, and a limit of zero or less gives an empty result.
    const Case cases[] = {
        { "red, blue, green", 12, "red, blue" },
        { "red, blue, green", 20, "red, blue, green" },
        { "red, blue, green", 16, "red, blue, green" },
        { "redbluegreen", 5, "redbl" },
        { "red,blue", 4, "red" }, // the comma is the last kept character
        { ",abcdef", 3, "" },
        { "abc", 0, "" },
        { "abc", -1, "" },
        { "", 0, "" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TruncateAtComma(c.text, c.max), c.result)
            << c.text.toStdString() << " max=" << c.max;
        EXPECT_EQ(TruncateAtComma(QString::fromLatin1(c.text), c.max),
                  QString::fromLatin1(c.result));
    }
}

TEST(TextHelpers, CompareAsIntegersComparesValuesNotTexts)
{
    struct Case
    {
        const char *a, *b;
        int order;
    };
    // Text that is not wholly a 32-bit integer counts as 0, so "abc" equals "0" and "12a" sorts
    // before "1". The last row rules out comparing by subtraction, where the 32-bit difference
    // would wrap round to 1.
    const Case cases[] = {
        { "2", "10", -1 },
        { "10", "9", 1 },
        { "7", "07", 0 },
        { "-3", "0", -1 },
        { " 5", "5", 0 },
        { "abc", "0", 0 },
        { "", "0", 0 },
        { "12a", "1", -1 },
        { "1\t2", "0", 0 },
        { "2147483648", "0", 0 },
        { "-2147483648", "2147483647", -1 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CompareAsIntegers(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.order)
            << c.a << " vs " << c.b;
        EXPECT_EQ(CompareAsIntegers(QString::fromLatin1(c.b), QString::fromLatin1(c.a)), -c.order)
            << c.b << " vs " << c.a;
    }
}

TEST(TextHelpers, CompareAsDateTimesReadsMonthDayYear)
{
    struct Case
    {
        const char *a, *b;
        int order;
    };
    // A missing time means midnight, and seconds count. Two-digit years span two centuries: 99 is
    // 1999 and 49 is 2049, so "1/1/49" sorts after "1/1/50". 12 AM is hour 0 and 12 PM is hour 12.
    const Case cases[] = {
        { "1/2/2020", "12/1/2019", 1 }, // month first: January 2020 after December 2019
        { "2/1/2020", "1/31/2020", 1 },
        { "02/01/2020", "2/1/2020", 0 },
        { "1/1/99", "1/1/1999", 0 },
        { "1/1/49", "1/1/2049", 0 },
        { "1/1/49", "1/1/50", 1 },
        { " 3/4/2021 ", "3/4/2021 0:00", 0 },
        { "3/4/2021 1:05 PM", "3/4/2021 11:59 AM", 1 },
        { "3/4/2021 12:00 AM", "3/4/2021 0:00", 0 },
        { "3/4/2021 12:30 pm", "3/4/2021 12:30", 0 },
        { "3/4/2021 13:00", "3/4/2021 1:00PM", 0 },
        { "3/4/2021 1:00:30 PM", "3/4/2021 13:00", 1 },
        { "3/4/2021 23:59:59", "3/5/2021", -1 },
    };
    for (const Case &c : cases) {
        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        EXPECT_EQ(CompareAsDateTimes(a, b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareAsDateTimes(b, a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST(TextHelpers, UnreadableDateTimesSortAsNow)
{
    // The current time cannot be matched exactly, so it is bracketed by one date long past and one
    // far ahead.
    const QString past = QStringLiteral("1/1/2000");
    const QString future = QStringLiteral("1/1/2999");
    // Besides plain garbage, these include days and months that do not exist, a three-digit year,
    // year 0, minute 60, hours that clash with AM or PM, and digits outside ASCII.
    const char *unreadable[] = {
        "",
        "garbage",
        "2020-03-04",
        "2/30/2020",
        "13/1/2020",
        "1/1/202",
        "1/1/2020 25:00",
        "1/1/2020 13:00 PM",
        "1/1/2020 0:30 AM",
        "1/1/2020 1:60",
        "1/1/2020 x",
        "1/1/0000",
        "3/4/\u0662\u0660\u0662\u0661",
    };
    for (const char *text : unreadable) {
        // UTF-8 is needed for the last entry; read as Latin-1, its digits would turn into
        // unrelated characters.
        const QString value = QString::fromUtf8(text);
        EXPECT_EQ(CompareAsDateTimes(value, past), 1) << text;
        EXPECT_EQ(CompareAsDateTimes(value, future), -1) << text;
        EXPECT_EQ(CompareAsDateTimes(future, value), 1) << text;
    }
}
