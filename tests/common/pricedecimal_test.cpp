// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/pricedecimal.h"

#include "tests/support/testdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks decimal price arithmetic mainly through tables of plain texts: dec() turns an operand's
// text into a number, the operation runs, and plain() writes the result back for an exact text
// comparison. This keeps binary doubles out of the expectations except where conversion to or from
// double is being checked. dec() reports a text that cannot be read but still returns the default
// value, zero, so its caller goes on. The tests share no state.
PriceDecimal dec(const char *text)
{
    const std::optional<PriceDecimal> value
        = PriceDecimal::fromPlainText(QString::fromLatin1(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(PriceDecimal());
}

// Trailing zeros after the point are dropped, so an expected text must be in its shortest form:
// 12.50 comes back as 12.5 and 0.0050 as 0.005.
QString plain(const PriceDecimal &value)
{
    return value.toPlainText();
}

TEST(PriceDecimal, ReadsPlainNumbersOnly)
{
    struct Case
    {
        const char *text;
        const char *value; // nullptr: no number
    };
    const Case cases[] = {
        { "12.50", "12.5" },
        { "-0.125", "-0.125" },
        { "007", "7" },
        { "5.", "5" },
        { ".5", "0.5" },
        { "0.000", "0" },
        { "-0", "0" },
        { "1200", "1200" },
        { "0.0050", "0.005" },
        { "", nullptr },
        { "-", nullptr },
        { ".", nullptr },
        { "1.2.3", nullptr },
        { "1,000", nullptr },
        { " 1", nullptr },
        { "1e5", nullptr },
        { "+1", nullptr },
        { "--1", nullptr },
        // A digit, but not an ASCII one.
        { "\xd9\xa3", nullptr },
    };
    for (const Case &c : cases) {
        // UTF-8 is needed for the non-ASCII digit row: read as Latin-1, its two bytes would become
        // two other characters and no longer check a digit.
        const auto value = PriceDecimal::fromPlainText(QString::fromUtf8(c.text));
        if (!c.value) {
            EXPECT_FALSE(value.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(plain(*value), QString::fromLatin1(c.value)) << c.text;
    }
}

// Each of these goes wrong in binary floating point; in decimal they are exact.
TEST(PriceDecimal, SumsDifferencesAndProductsAreExact)
{
    struct Case
    {
        char op;
        const char *a;
        const char *b;
        const char *result;
    };
    const Case cases[] = {
        { '+', "0.1", "0.2", "0.3" },
        { '+', "1000.00", "234.5", "1234.5" },
        { '+', "-5", "5", "0" },
        { '+', "-2.5", "1", "-1.5" },
        { '+', "1", "-2.5", "-1.5" },
        { '-', "12.50", "10.125", "2.375" },
        { '-', "5", "7", "-2" },
        { '-', "0.3", "0.1", "0.2" },
        { '*', "1.255", "2", "2.51" },
        { '*', "1.005", "1", "1.005" },
        { '*', "-0.5", "100", "-50" },
        { '*', "-1.5", "-2", "3" },
        { '*', "0", "-3", "0" },
        { '*', "19.99", "0.07", "1.3993" },
        // 34 significant digits are held exactly.
        { '+', "1234567890123456789012345678901233", "1", "1234567890123456789012345678901234" },
        { '-', "12345678901234567890.25", "12345678901234567890", "0.25" },
    };
    for (const Case &c : cases) {
        const PriceDecimal a = dec(c.a);
        const PriceDecimal b = dec(c.b);
        const PriceDecimal r = c.op == '+' ? a + b : (c.op == '-' ? a - b : a * b);
        EXPECT_EQ(plain(r), QString::fromLatin1(c.result)) << c.a << ' ' << c.op << ' ' << c.b;
    }
    // The rows compare text only; this checks the sign itself, as a sum that cancels to zero must
    // not count as negative.
    EXPECT_FALSE((dec("-5") + dec("5")).isNegative());
}

TEST(PriceDecimal, KeepsThirtyFourDigitsAndRoundsBeyond)
{
    // A 35th digit rounds, halves away from zero, at the right magnitude.
    EXPECT_EQ(plain(dec("12345678901234567890123456789012345")),
              QStringLiteral("12345678901234567890123456789012350"));
    EXPECT_EQ(plain(dec("-0.99999999999999999999999999999999995")), QStringLiteral("-1"));
    EXPECT_EQ(plain(dec("99999999999999999999999999999999994")),
              QStringLiteral("99999999999999999999999999999999990"));

    // A 200-digit text stays a number of 200 digits, not a wrapped or tiny one.
    const QString huge = QStringLiteral("1234567890").repeated(20);
    const PriceDecimal big = *PriceDecimal::fromPlainText(huge);
    EXPECT_EQ(big.leadingExponent(), 199);
    // Of the 200 digits 34 are kept: they end in 1234, the next digit is 5, and the half rounds up
    // to 1235.
    EXPECT_EQ(big.coefficient(), std::string("1234567890123456789012345678901235"));
    EXPECT_DOUBLE_EQ(big.toDouble(), 1.2345678901234567890e199);
    // Added to or multiplied, it stays at its magnitude (no overflow).
    EXPECT_EQ((big + dec("1")).leadingExponent(), 199);
    // 1.23e199 squared is about 1.52e398, which PriceDecimal still holds but which is past the
    // range of a double, hence the infinity below.
    EXPECT_EQ((big * big).leadingExponent(), 398);
    EXPECT_TRUE(std::isinf((big * big).toDouble()));
    // A small addend far below the last kept digit leaves the sum as it was.
    EXPECT_EQ(big + dec("0.001"), big);
    // The last kept digit stands at 10^166. Subtraction also has to round: a bare borrow would
    // leave a coefficient ending in 1234 instead of 1235.
    EXPECT_EQ(big - dec("0.001"), big);

    // Beyond the kept range: held at the largest value, or 0.
    const QString tooLarge = QStringLiteral("1") + QString(PriceDecimal::kExponentLimit + 1, u'0');
    const PriceDecimal beyond = *PriceDecimal::fromPlainText(tooLarge);
    EXPECT_EQ(beyond.leadingExponent(), PriceDecimal::kExponentLimit);
    EXPECT_EQ(beyond.coefficient(), std::string(PriceDecimal::kSignificantDigits, '9'));
    // The 1 stands at 10^-(kExponentLimit + 1), because kExponentLimit zeros precede it after the
    // point. Such a value becomes zero, not the smallest nonzero number.
    const QString tooSmall
        = QStringLiteral("0.") + QString(PriceDecimal::kExponentLimit, u'0') + QStringLiteral("1");
    EXPECT_TRUE(PriceDecimal::fromPlainText(tooSmall)->isZero());
}

// Two limits compete, and the one further left decides. For 123456789.123 with 2 decimals and 10
// significant digits, the tenth digit is the first decimal, so the result is 123456789.1. A carry
// may add a digit: 9999999999.5 becomes 10000000000.
TEST(PriceDecimal, RoundsHalvesAwayFromZeroAtTheCoarserPlace)
{
    struct Case
    {
        const char *value;
        // Negative values round left of the point: -2 rounds to hundreds, so 1250 gives 1300.
        int decimals;
        int significant;
        const char *result;
    };
    const int all = PriceDecimal::kSignificantDigits;
    const Case cases[] = {
        { "1.005", 2, all, "1.01" },
        { "-1.005", 2, all, "-1.01" },
        { "1.0049", 2, all, "1" },
        { "0.125", 2, all, "0.13" },
        { "-0.125", 2, all, "-0.13" },
        { "999.995", 2, all, "1000" },
        { "-0.004", 2, all, "0" },
        { "0.5", 0, all, "1" },
        { "0.05", 0, all, "0" },
        { "1250", -2, all, "1300" },
        { "123456789.123", 2, 10, "123456789.1" },
        { "9999999999.5", 2, 10, "10000000000" },
        { "0.000123456789123", 15, 10, "0.0001234567891" },
        { "2.5", 2, 10, "2.5" },
        { "7", 2, 0, "7" }, // significant digits below 1 count as 1
    };
    for (const Case &c : cases) {
        EXPECT_EQ(plain(dec(c.value).rounded(c.decimals, c.significant)),
                  QString::fromLatin1(c.result))
            << c.value << " at " << c.decimals << '/' << c.significant;
    }
    EXPECT_FALSE(dec("-0.004").rounded(2).isNegative());
}

// The quotient has to be rounded directly to its final place. 12345678904.5 / 1 with 10
// significant digits rounds at the tens, and 4.5 goes down to give 12345678900; rounding to a
// whole number first would make it 12345678905 and then 12345678910.
TEST(PriceDecimal, DividesRoundedOnce)
{
    struct Case
    {
        const char *a;
        const char *b;
        int decimals;
        int significant;
        const char *result;
    };
    const int all = PriceDecimal::kSignificantDigits;
    const Case cases[] = {
        { "10", "3", 2, all, "3.33" },
        { "2", "3", 2, all, "0.67" },
        { "-2", "3", 2, all, "-0.67" },
        { "2", "-3", 2, all, "-0.67" },
        { "1", "8", 2, all, "0.13" },
        { "8", "0.8", 2, all, "10" }, // net cost 8.00 at a 20 % margin
        { "6", "0.6", 2, all, "10" }, // net cost 6.00 at code letter C
        { "1", "3", 50, 5, "0.33333" }, // significant digits coarser than decimals
        { "1", "3", 50, all, "0.3333333333333333333333333333333333" },
        { "2", "3", 50, all, "0.6666666666666666666666666666666667" },
        { "1000000", "7", 0, 3, "143000" },
        { "0.5", "1", 0, all, "1" }, // the rounding digit is the quotient's first
        { "0.049", "1", 1, all, "0" },
        { "0.05", "1", 1, all, "0.1" },
        { "0.0001", "3", 2, all, "0" }, // far below the rounding place
        { "0", "3", 2, all, "0" },
        { "12345678904.5", "1", 0, 10, "12345678900" },
        { "99.5", "99.5", 0, all, "1" },
        { "123", "1230", 3, all, "0.1" },
    };
    for (const Case &c : cases) {
        const std::optional<PriceDecimal> q
            = dec(c.a).dividedBy(dec(c.b), c.decimals, c.significant);
        ASSERT_TRUE(q.has_value()) << c.a << " / " << c.b;
        EXPECT_EQ(plain(*q), QString::fromLatin1(c.result)) << c.a << " / " << c.b;
    }
    // Division by zero gives no value, and zero divided by zero is no exception.
    EXPECT_FALSE(dec("1").dividedBy(PriceDecimal(), 2).has_value());
    EXPECT_FALSE(PriceDecimal().dividedBy(PriceDecimal(), 2).has_value());
}

TEST(PriceDecimal, ComparesByValue)
{
    // Must stay strictly ascending without duplicates, because the positions serve as the expected
    // order of the values.
    const char *ascending[] = { "-1000", "-2.5", "-2.49", "-0.001", "0",  "0.001", "0.01",
                                "0.5",   "1",    "1.5",   "9.99",   "10", "12.5" };
    const int n = int(std::size(ascending));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // All 169 ordered pairs are compared, which covers both directions and each value
            // against itself.
            EXPECT_EQ(dec(ascending[i]) <=> dec(ascending[j]), i <=> j)
                << ascending[i] << " vs " << ascending[j];
        }
    }
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_EQ(dec("100"), PriceDecimal::fromInteger(100));
}

TEST(PriceDecimal, ConvertsToAndFromDoubles)
{
    EXPECT_EQ(dec("1.005").toDouble(), 1.005);
    EXPECT_EQ(dec("-1234.5").toDouble(), -1234.5);
    EXPECT_EQ(PriceDecimal().toDouble(), 0.0);
    // A double holds 0.6 only approximately, so the conversion must give the short decimal and not
    // the binary value's long expansion.
    EXPECT_EQ(plain(PriceDecimal::fromDouble(0.5 + 0.05 * 2)), QStringLiteral("0.6"));
    EXPECT_EQ(plain(PriceDecimal::fromDouble(-1234.5)), QStringLiteral("-1234.5"));
    // The length is made up of two characters for the leading 0 and point, 299 zeros and the final
    // 1.
    EXPECT_EQ(plain(PriceDecimal::fromDouble(1e-300)).size(), 302);
    EXPECT_TRUE(PriceDecimal::fromDouble(std::numeric_limits<double>::quiet_NaN()).isZero());
    EXPECT_TRUE(PriceDecimal::fromDouble(-std::numeric_limits<double>::infinity()).isZero());
    // The magnitude of this minimum does not fit in qint64, so negating it in that type would
    // overflow.
    EXPECT_EQ(plain(PriceDecimal::fromInteger(std::numeric_limits<qint64>::min())),
              QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(PriceDecimal::fromDouble(1.0 / 3, 4), dec("0.3333"));
}

} // namespace
