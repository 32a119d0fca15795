// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/pricetext.h"

#include "tests/support/testdata.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

QString t(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// A price is the one number its text shows, or no price at all: never a number made of the
// digits of two numbers, of an exponent, or of a sign the text puts elsewhere.
TEST(PriceText, APriceIsTheOneNumberItsTextShows)
{
    struct Case
    {
        const char *text;
        std::optional<double> value;
        int decimals; // PriceTextDecimals, for a price
    };
    const Case cases[] = {
        { "12.50", 12.5, 2 },
        { " 12 ", 12, 2 },
        { ".5", 0.5, 2 },
        { "5.", 5, 2 },
        { "1.005", 1.005, 3 },
        { "", 0, 2 },
        { "   ", 0, 2 },
        // A currency mark before it, words after it.
        { "$1,234.50", 1234.5, 2 },
        { "$ 12.50", 12.5, 2 },
        { "US$12.50", 12.5, 2 },
        { "EUR 12.50", 12.5, 2 },
        { "\xa3"
          "12.50",
          12.5, 2 }, // the pound sign
        { "12.50 ea", 12.5, 2 },
        { "12.125/ea", 12.125, 3 },
        { "5%", 5, 2 },
        { "12.50 (net)", 12.5, 2 },
        // A '-' first or right before the digits makes it negative.
        { "-2.00", -2, 2 },
        { "-$3.00", -3, 2 },
        { "$-3.00", -3, 2 },
        { "- 4", -4, 2 },
        { "-1,000", -1000, 2 },
        // Thousands grouped by ',' or by a blank, a no-break or a thin space, one kind
        // throughout, the first group of one to three digits.
        { "1,250.00", 1250, 2 },
        { "$1,234,567.5", 1234567.5, 2 },
        { "1 250", 1250, 2 },
        { "1 250.50", 1250.5, 2 },
        { "1\xa0"
          "250",
          1250, 2 },
        { "2500", 2500, 2 },
        // No number, or not one: nothing.
        { "call", std::nullopt, 0 },
        { "abc", std::nullopt, 0 },
        { "-", std::nullopt, 0 },
        { "$", std::nullopt, 0 },
        { "10-12", std::nullopt, 0 },
        { "1-2", std::nullopt, 0 },
        { "2 for 25.00", std::nullopt, 0 },
        { "1e3", std::nullopt, 0 },
        { "1e5", std::nullopt, 0 },
        { "1E+3", std::nullopt, 0 },
        { "12-", std::nullopt, 0 },
        { "3-", std::nullopt, 0 },
        { "12.50 -", std::nullopt, 0 },
        { "12+", std::nullopt, 0 },
        { "(12.00)", std::nullopt, 0 },
        { "1.2.3", std::nullopt, 0 },
        { "12.50.", std::nullopt, 0 },
        { "$10 - $20", std::nullopt, 0 },
        { "12 50", std::nullopt, 0 },
        { "3 1/2", std::nullopt, 0 },
        { "12.50 ea, min 100", std::nullopt, 0 },
        { ".-5", std::nullopt, 0 },
        { "Net-price 12", std::nullopt, 0 },
        { "--5", std::nullopt, 0 },
        { "#5", std::nullopt, 0 },
        // A ',' only between thousands; groups of one kind and of three digits.
        { "12,50", std::nullopt, 0 },
        { "1,2,3", std::nullopt, 0 },
        { "1,2500", std::nullopt, 0 },
        { "1.5,000", std::nullopt, 0 },
        { ",500", std::nullopt, 0 },
        { "1,000,", std::nullopt, 0 },
        { "$12,50", std::nullopt, 0 },
        { "1234,567", std::nullopt, 0 },
        { "1,000 000", std::nullopt, 0 },
        { "1 250,00", std::nullopt, 0 },
        { "1 2500", std::nullopt, 0 },
    };
    for (const Case &c : cases) {
        const QString text = t(c.text);
        EXPECT_EQ(PriceTextValue(text), c.value) << c.text;
        const std::optional<PriceDecimal> decimal = PriceTextDecimal(text);
        EXPECT_EQ(decimal.has_value(), c.value.has_value()) << c.text;
        if (decimal && c.value) {
            EXPECT_EQ(decimal->toDouble(), *c.value) << c.text;
            EXPECT_EQ(PriceTextDecimals(text), c.decimals) << c.text;
        }
    }
    // A thin space, which the 8-bit item texts cannot hold but typed text can.
    EXPECT_EQ(PriceTextValue(u"1\u2009250.00"), 1250);
    EXPECT_EQ(PriceTextValue(u"1\u202f250.00"), 1250);
}

// A quantity is the first number of its text, groups and all; a range keeps its first number.
TEST(PriceText, AQuantityIsTheFirstNumberOfItsText)
{
    struct Case
    {
        const char *text;
        std::optional<double> value;
    };
    const Case cases[] = {
        { "100", 100 },
        { "  2500", 2500 },
        { "qty 250", 250 },
        { "250 pcs", 250 },
        { "$.75/ea", 0.75 },
        { "1,000", 1000 },
        { "1,000,000 pcs", 1000000 },
        { "2,500.5", 2500.5 },
        { "1 000", 1000 },
        { "1\xa0"
          "000",
          1000 },
        { "1 000 pcs", 1000 },
        { "100-249", 100 },
        { "250+", 250 },
        { "100 - 249", 100 },
        { "12 50", 12 },
        { "250, 500", 250 },
        { ",500", 500 },
        { "1,000,", 1000 },
        { "1e", 1 },
        { "1 each", 1 },
        // No number, or one that goes on as another, or below 0: none.
        { "none", std::nullopt },
        { "", std::nullopt },
        { "-5", std::nullopt },
        { "- 5", std::nullopt },
        { "1.2.3 x", std::nullopt },
        { "1e3", std::nullopt },
        { "1E+3", std::nullopt },
        { "1,00", std::nullopt },
        { "1,0000", std::nullopt },
        { "12,50", std::nullopt },
        { "1.5,000", std::nullopt },
    };
    for (const Case &c : cases) {
        const QString text = t(c.text);
        const std::optional<PriceDecimal> quantity = QuantityTextDecimal(text);
        EXPECT_EQ(quantity.has_value(), c.value.has_value()) << c.text;
        if (quantity && c.value) {
            EXPECT_EQ(quantity->toDouble(), *c.value) << c.text;
        }
        EXPECT_EQ(LeadingNumber(text), c.value.value_or(0)) << c.text;
        EXPECT_EQ(LeadingNumberDecimal(text).toDouble(), c.value.value_or(0)) << c.text;
    }
}

TEST(PriceText, ArithmeticWritesTextsWithTheOperandsDecimals)
{
    enum Op { Subtract, Add, Multiply, MultiplyTwoDecimals, Margin };
    struct Case
    {
        Op op;
        const char *a;
        const char *b;
        const char *result;
    };
    const Case cases[] = {
        { Subtract, "12.50", "10.125", "2.375" },
        { Add, "1,000.00", "234.5", "1,234.50" },
        { Subtract, "5", "7", "-2.00" },
        { Subtract, "", "7", "" },
        { Add, "5", "", "" },
        { Add, " ", "1", "1.00" }, // blanks are not empty: they count as 0
        { Add, "$1.1", "2.2", "3.30" },
        { Multiply, "1.25", "1000", "1,250.00" },
        { MultiplyTwoDecimals, "1.255", "2", "2.51" },
        { Multiply, "1.255", "2", "2.510" },
        { Multiply, "", "2", "" },
        { MultiplyTwoDecimals, "2.00", "", "" },
        { MultiplyTwoDecimals, "2.00", "pcs", "" },
        { Margin, "10.00", "6.00", "40%" },
        { Margin, "10.00", "12.00", "-20%" },
        { Margin, "0", "5", "" },
        { Margin, "10.00", "", "" },
        { Margin, "", "5", "" },
        { Margin, "3.00", "1.00", "67%" },
        { Margin, "8.00", "7.00", "13%" }, // 12.5 rounds up
        { Margin, "8.00", "9.00", "-13%" },
        // A price shown of 10.00 at cost 7.50 and quantity 100.
        { Subtract, "10.00", "7.50", "2.50" },
        { MultiplyTwoDecimals, "2.50", "100", "250.00" },
        { Margin, "10.00", "7.50", "25%" },
        { MultiplyTwoDecimals, "10.00", "100", "1,000.00" },
        // A quantity typed with grouping counts whole, as a price is read whole.
        { MultiplyTwoDecimals, "10.00", "1,000", "10,000.00" },
        { Subtract, "1,234.50", "1,000.00", "234.50" },
        { Add, "1,234.50", "0", "1,234.50" },
        // A loss stays a loss: a profit of -0.50 at quantity 100.
        { MultiplyTwoDecimals, "-0.50", "100", "-50.00" },
        { Add, "-0.50", "7.50", "7.00" },
        // Exact in decimal, where a double would give 1.00 and 2.67.
        { MultiplyTwoDecimals, "1.005", "1", "1.01" },
        { MultiplyTwoDecimals, "2.675", "1", "2.68" },
        { Subtract, "12345678901234567890.25", "12345678901234567890.00", "0.25" },
        // A text that is no price takes part in no result.
        { Subtract, "15.00", "12,50", "" },
        { Subtract, "12,50", "10.00", "" },
        { Add, "2,50", "10.00", "" },
        { Multiply, "12,50", "100", "" },
        { MultiplyTwoDecimals, "12,50", "100", "" },
        { Margin, "12,50", "10.00", "" },
        { Margin, "12.50", "10,00", "" },
        { MultiplyTwoDecimals, "12.50", "1,00", "" },
        // Nor does a price that is not one number, nor a quantity without one.
        { Subtract, "15.00", "10-12", "" },
        { Subtract, "15.00", "1.2.3", "" },
        { Add, "1e3", "1.00", "" },
        { MultiplyTwoDecimals, "12-", "100", "" },
        { MultiplyTwoDecimals, "2 for 25.00", "100", "" },
        { Margin, "12 50", "10.00", "" },
        { Margin, "12.50", "(10.00)", "" },
        { MultiplyTwoDecimals, "10.00", "lots", "" },
        { MultiplyTwoDecimals, "10.00", "1e3", "" },
        // A quantity grouped by a blank counts whole; a range by its first number.
        { MultiplyTwoDecimals, "0.01", "1 000", "10.00" },
        { MultiplyTwoDecimals, "1.00", "100-249", "100.00" },
        { MultiplyTwoDecimals, "1.00", "250+", "250.00" },
        // Words after a number take no part in its decimals.
        { Subtract, "12.50 ea", "10.00", "2.50" },
        { Multiply, "12.125 ea", "2", "24.250" },
        { Add, "1 250", "0.5", "1,250.50" },
    };
    for (const Case &c : cases) {
        const QString a = t(c.a);
        const QString b = t(c.b);
        QString result;
        switch (c.op) {
        case Subtract:
            result = SubtractPriceTexts(a, b);
            break;
        case Add:
            result = AddPriceTexts(a, b);
            break;
        case Multiply:
            result = MultiplyPriceTexts(a, b, false);
            break;
        case MultiplyTwoDecimals:
            result = MultiplyPriceTexts(a, b, true);
            break;
        case Margin:
            result = MarginText(a, b);
            break;
        }
        EXPECT_EQ(result, t(c.result)) << int(c.op) << " '" << c.a << "' '" << c.b << "'";
    }
}

TEST(PriceText, ResultsThatRoundToZeroHaveNoMinus)
{
    EXPECT_EQ(MultiplyPriceTexts(u"-0.001", u"1", true), QStringLiteral("0.00"));
    EXPECT_EQ(MarginText(u"10.00", u"10.04"), QStringLiteral("0%"));
    EXPECT_EQ(SubtractPriceTexts(u"0.004", u"0.005"), QStringLiteral("-0.001"));
}

TEST(PriceText, FormatsGroupedWithExactDecimalsAndTenSignificantDigits)
{
    struct Case
    {
        const char *value;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        { "0", 2, "0.00" },
        { "0", 0, "0" },
        { "5", 0, "5" },
        { "100", 0, "100" },
        { "1000", 0, "1,000" },
        { "123456", 0, "123,456" },
        { "1234.5", 2, "1,234.50" },
        { "-1234567.891", 2, "-1,234,567.89" },
        { "0.125", 2, "0.13" },
        { "-0.125", 2, "-0.13" },
        { "0.05", 3, "0.050" },
        { "999.995", 2, "1,000.00" },
        { "2.5", -1, "3" },
        // Ten significant digits at most; the decimals asked for are still all written.
        { "123456789.123", 2, "123,456,789.10" },
        { "1234567890.125", 2, "1,234,567,890.00" },
        { "0.000123456789123", 15, "0.000123456789100" },
        // More than ten digits before the point: the exponent form.
        { "12345678901", 2, "1.23456789E+10" },
        { "-12345678901", 0, "-1.23456789E+10" },
        { "9999999999.5", 2, "1E+10" },
        { "123456789012345678901234567890", 2, "1.23456789E+29" },
    };
    for (const Case &c : cases) {
        const PriceDecimal value = *PriceDecimal::fromPlainText(t(c.value));
        EXPECT_EQ(FormatGroupedNumber(value, c.decimals), t(c.text))
            << c.value << " at " << c.decimals;
    }
}

TEST(PriceText, RoundsOnceWhereTheTextShowsIt)
{
    // A margin of 12345678904.5 %: rounding to whole percent first (12345678905) and then to
    // ten digits would round up twice.
    EXPECT_EQ(MarginText(u"100", u"-12345678804.5"), QStringLiteral("1.23456789E+10%"));
}

TEST(PriceText, WritesCommaGroupingAndPointWhateverTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString sum = AddPriceTexts(u"1,000.00", u"234.5");
    const QString margin = MarginText(u"10.00", u"7.50");
    const std::optional<double> value = PriceTextValue(u"1,234.50");
    QLocale::setDefault(saved);

    EXPECT_EQ(sum, QStringLiteral("1,234.50"));
    EXPECT_EQ(margin, QStringLiteral("25%"));
    EXPECT_EQ(value, 1234.5);
}

TEST(PriceText, AbsurdTextsStayAtTheirMagnitude)
{
    const QString huge = QStringLiteral("1234567890").repeated(20);
    EXPECT_DOUBLE_EQ(PriceTextValue(huge).value_or(0), 1.23456789012345678e199);
    EXPECT_EQ(AddPriceTexts(huge, u"1"), QStringLiteral("1.23456789E+199"));
    EXPECT_EQ(MultiplyPriceTexts(u"2.00", huge, true), QStringLiteral("2.46913578E+199"));
    EXPECT_EQ(MarginText(huge, u"1"), QStringLiteral("100%"));
    // 200 decimals are written as asked, zeros after the tenth significant digit.
    const QString longDecimals = QStringLiteral("0.") + huge;
    const QString difference = SubtractPriceTexts(longDecimals, u"0");
    EXPECT_EQ(difference.size(), 202);
    EXPECT_TRUE(difference.startsWith(QStringLiteral("0.1234567890000")))
        << difference.toStdString();
}

} // namespace
