// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/sessionstartrecord.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A body of 91 fields, empty but for the given ones, ended by the zero byte.
QByteArray body(std::initializer_list<std::pair<int, QByteArray>> set, int count = 91)
{
    // Joining puts tabs between the fields only, so 91 fields give 90 tabs and none at the end.
    QByteArrayList fields(count);
    for (const auto &[n, value] : set)
        fields[n] = value;
    return fields.join('\t') + '\0';
}

// Every field distinct, so a value in the wrong place shows.
SessionStartRecord sample()
{
    // fieldsCarried is left alone here because encoding writes the full set of fields regardless;
    // the decoder is what fills it in.
    SessionStartRecord r;
    r.subtype = 9;
    r.accountNumber = 10009;
    r.companyName = u"Co"_s;
    r.contact = u"Ann"_s;
    r.title = u"Boss"_s;
    r.mailAddress = u"1 Main"_s;
    r.mailCity = u"Caf\u00e9ville"_s;
    r.mailState = u"ON"_s;
    r.mailZip = u"K1A"_s;
    r.mailCountry = u"CANADA"_s;
    r.phone = u"555-1"_s;
    r.fax = u"555-2"_s;
    r.email = u"a@b"_s;
    r.adIds = { 31, 32, 33, 34 };
    r.adLinks = { true, false, false, true };
    r.distLogoId = 77;
    r.distLogoLink = u"logo"_s;
    for (int n = 0; n < SessionStartRecord::NewsItems; ++n) {
        r.newsTexts[n] = u"news%1"_s.arg(n);
        r.newsLinks[n] = u"link%1"_s.arg(n);
    }
    r.alertText = u"alert"_s;
    r.alertLink = u"alink"_s;
    r.alertOnceADay = true;
    r.forceStayAlive = true;
    // The wire does not interleave these lists: it holds five names, then five numbers, and so on,
    // so entry n of a list is found at the list's first field plus n.
    for (int n = 0; n < SessionStartRecord::ListItems; ++n) {
        r.topCategoryNames[n] = u"cat%1"_s.arg(n);
        r.topCategoryNumbers[n] = 100 + n;
        r.topProductNames[n] = u"prod%1"_s.arg(n);
        r.topProductCodes[n] = u"T%1"_s.arg(n);
        r.newSupplierNames[n] = u"sup%1"_s.arg(n);
        r.newSupplierIds[n] = 200 + n;
        r.tradeShowNames[n] = u"show%1"_s.arg(n);
        r.tradeShowIds[n] = 300 + n;
    }
    // The empty third label shows that a gap in the middle keeps its place.
    r.prefGroupLabels = { u"A"_s, u"B"_s, u""_s, u"D"_s, u"E"_s };
    r.currencySymbol = u"C$"_s;
    r.currencyFactor = 1.3;
    r.features = 0x900;
    return r;
}

// Builds the expected body for sample() without calling the encoder, so that a field misplaced by
// both encoder and decoder cannot go unnoticed. The numbers beside the lines are field indexes
// counted from 0, and any change to sample() has to be repeated here.
QByteArray sampleBytes()
{
    // The byte E9 is the single-byte form of U+00E9. The escape ends before the "v", which is not
    // a hexadecimal digit.
    QByteArrayList f = { "9", "10009", "Co", "Ann", "Boss", "1 Main", "Caf\xe9ville", "ON", "K1A",
                         "CANADA", "555-1", "555-2", "a@b",
                         // 13-20: ad id and link flag per slot
                         "31", "1", "32", "0", "33", "0", "34", "1",
                         // 21, 22
                         "77", "logo" };
    for (int n = 0; n < 10; ++n) // 23-42
        f << "news" + QByteArray::number(n) << "link" + QByteArray::number(n);
    f << "alert"
      << "alink"
      << "1"
      << "1"; // 43-46
    // A leading # marks a list of numbers counting up from the given value: "#100" gives 100 to
    // 104, while "cat" gives cat0 to cat4. Eight lists of five fill the forty fields from 47 to
    // 86.
    for (const char *list : { "cat", "#100", "prod", "T", "sup", "#200", "show", "#300" }) {
        for (int n = 0; n < 5; ++n) { // 47-86
            f << (list[0] == '#' ? QByteArray::number(QByteArray(list + 1).toInt() + n)
                                 : list + QByteArray::number(n));
        }
    }
    // The five labels share field 87, separated by "~". The factor is written with four decimals,
    // and the features 0x900 as decimal 2304.
    f << "A~B~~D~E"
      << "C$"
      << "1.3000"
      << "2304"; // 87-90
    return f.join('\t') + '\0';
}

} // namespace

TEST(SessionStartRecordTest, EncodesEveryFieldInItsPlaceAndDecodesBack)
{
    const QByteArray bytes = sampleBytes();
    // Guards the hand-built bytes themselves: a wrong field count would make the comparisons below
    // misleading.
    ASSERT_EQ(bytes.count('\t'), 90);
    EXPECT_EQ(EncodeSessionStart(sample()), bytes);

    SessionStartRecord expected = sample();
    // The decoder records how many fields it found, which sample() does not set, so the expected
    // record needs it for the comparison.
    expected.fieldsCarried = 91;
    EXPECT_EQ(DecodeSessionStart(bytes), expected);
    // The client's texts carry no zero byte; a trailing tab adds no field.
    EXPECT_EQ(DecodeSessionStart(bytes.chopped(1)), expected);
    EXPECT_EQ(DecodeSessionStart(QByteArray(bytes.chopped(1) + "\t")), expected);
}

TEST(SessionStartRecordTest, EncodingKeepsEveryTextInOneField)
{
    SessionStartRecord r;
    // Tab, carriage return, line feed and zero byte each become one blank. Left in, they could
    // split the text or end the body early.
    r.companyName = u"a\tb\rc\nd"_s + QChar(0) + u"e"_s;
    // A "~" inside a label would split it in two, so it is written as "-".
    r.prefGroupLabels = { u"x~y"_s, u"z"_s };
    r.currencyFactor = 0.125;
    const QByteArray bytes = EncodeSessionStart(r);
    EXPECT_EQ(bytes.count('\t'), 90);
    EXPECT_EQ(bytes.count('\0'), 1);
    const SessionStartRecord back = DecodeSessionStart(bytes);
    EXPECT_EQ(back.companyName, u"a b c d e"_s);
    EXPECT_EQ(back.prefGroupLabels[0], u"x-y"_s);
    EXPECT_EQ(back.prefGroupLabels[1], u"z"_s);
    // 0.125 fits in four decimals and is exact in binary, so it can be compared without a
    // tolerance.
    EXPECT_EQ(back.currencyFactor, 0.125);
}

TEST(SessionStartRecordTest, ShortBodiesCarryOnlyTheirFields)
{
    // A tab ends a field and opens another only if something follows it: "5\t" carries one field,
    // "5\t\t" two. In the second case, "\000" is the complete octal escape and the 5 after it is a
    // character, so the body starts with a zero byte and carries nothing.
    const struct
    {
        QByteArray bytes;
        int carried;
        int account;
    } cases[] = {
        { "", 0, 0 },
        { QByteArray("\0005\t6", 4), 0, 0 },
        { "5", 1, 0 },
        { "5\t", 1, 0 },
        { "5\t\t", 2, 0 },
        { "5\t6", 2, 6 },
        { QByteArray("5\t6\0\t7\t8", 8), 2, 6 },
    };
    for (const auto &c : cases) {
        const SessionStartRecord r = DecodeSessionStart(c.bytes);
        EXPECT_EQ(r.fieldsCarried, c.carried) << c.bytes.toHex().constData();
        // carries() takes an index counted from 0, so field 1 is there once two fields are
        // carried. This separates an empty account number from a missing one, as both read 0.
        EXPECT_EQ(r.carries(1), c.carried > 1) << c.bytes.toHex().constData();
        EXPECT_EQ(r.subtype, c.carried > 0 ? 5 : 0) << c.bytes.toHex().constData();
        EXPECT_EQ(r.accountNumber, c.account) << c.bytes.toHex().constData();
        EXPECT_EQ(r.companyName, QString()) << "nothing is read past the zero byte";
    }
}

TEST(SessionStartRecordTest, NumbersFollowTheWireRules)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    // Each text is read as an integer, a flag and a factor. Integers allow leading blanks and a
    // plus sign but no trailing blank, so "12 " gives 0 as an integer and 12 as a factor. An
    // integer past the int range gives 0 instead of wrapping, and the flag is set when the integer
    // is 1, so "01" sets it. "nan" and "inf" are refused as factors.
    const struct
    {
        QByteArray text;
        int integer;
        bool flag;
        double factor;
    } cases[] = {
        { "12", 12, false, 12 },
        { "  7", 7, false, 7 },
        { "+1", 1, true, 1 },
        { "01", 1, true, 1 },
        { "12 ", 0, false, 12 },
        { "1x", 0, false, 0 },
        { "-2147483648", kMin, false, -2147483648.0 },
        { "2147483648", 0, false, 2147483648.0 },
        { "1.25", 0, false, 1.25 },
        { "1,25", 0, false, 0 },
        { " 2e1 ", 0, false, 20 },
        { "nan", 0, false, 0 },
        { "inf", 0, false, 0 },
        { "", 0, false, 0 },
    };
    for (const auto &c : cases) {
        const SessionStartRecord r = DecodeSessionStart(
            body({ { 0, c.text }, { 45, c.text }, { 89, c.text }, { 90, c.text } }));
        EXPECT_EQ(r.subtype, c.integer) << c.text.constData();
        EXPECT_EQ(r.features, c.integer) << c.text.constData();
        EXPECT_EQ(r.alertOnceADay, c.flag) << c.text.constData();
        EXPECT_EQ(r.currencyFactor, c.factor) << c.text.constData();
    }
}

TEST(SessionStartRecordTest, OverlongTextsAreCutToTheirFieldsLimit)
{
    // The member pointer lets one loop check texts that have different limits and sit in different
    // fields.
    const struct
    {
        int field;
        QString SessionStartRecord::*text;
        qsizetype limit;
    } cases[] = {
        { 2, &SessionStartRecord::companyName, 255 },
        { 7, &SessionStartRecord::mailState, 64 },
        { 8, &SessionStartRecord::mailZip, 16 },
        { 10, &SessionStartRecord::phone, 64 },
        { 22, &SessionStartRecord::distLogoLink, 2048 },
        { 43, &SessionStartRecord::alertText, 8192 },
        { 44, &SessionStartRecord::alertLink, 2048 },
        { 88, &SessionStartRecord::currencySymbol, 16 },
    };
    for (const auto &c : cases) {
        const SessionStartRecord r
            = DecodeSessionStart(body({ { c.field, QByteArray(c.limit + 5, 'x') } }));
        EXPECT_EQ(r.*c.text, QString(c.limit, u'x')) << "field " << c.field;
        // A text of exactly the limit must stay whole. Using E9 shows that the limit counts
        // characters: counted as UTF-8, where this letter takes two bytes, the text would be too
        // long.
        const SessionStartRecord exact
            = DecodeSessionStart(body({ { c.field, QByteArray(c.limit, '\xe9') } }));
        EXPECT_EQ(exact.*c.text, QString(c.limit, u'\u00e9')) << "field " << c.field;
    }

    // Fields 51 and 66 are the fifth entries of their lists, which start at 47 and 62, so the
    // limit is seen to hold for the last entry too.
    const SessionStartRecord lists = DecodeSessionStart(body({
        { 23, QByteArray(5000, 'n') }, // a news text
        { 24, QByteArray(3000, 'l') }, // its link
        { 51, QByteArray(300, 'c') }, // a top category name
        { 66, QByteArray(100, 't') }, // a product code
        { 87, QByteArray(70, 'a') + '~' + QByteArray(10, 'b') },
    }));
    EXPECT_EQ(lists.newsTexts[0].size(), 4096);
    EXPECT_EQ(lists.newsLinks[0].size(), 2048);
    EXPECT_EQ(lists.topCategoryNames[4].size(), 255);
    EXPECT_EQ(lists.topProductCodes[4].size(), 64);
    // Labels are cut one by one after the split: the first goes from 70 to 64 characters and the
    // second keeps its 10. Cutting the whole field at 64 would have lost the second.
    EXPECT_EQ(lists.prefGroupLabels[0], QString(64, u'a'));
    EXPECT_EQ(lists.prefGroupLabels[1], QString(10, u'b'));
    EXPECT_EQ(lists.prefGroupLabels[2], QString());
}
