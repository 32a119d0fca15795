// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/pricecodes.h"

#include "client/base/settings.h"
#include "client/base/tabfields.h"

#include <QList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Each test starts from the defaults: no global adjustment, an ordinary account, US dollars.
class PriceTest : public ::testing::Test
{
protected:
    // Settings is a global that other tests read too, so it is copied whole before the pricing
    // fields are set. TearDown puts the copy back, and runs even when an ASSERT ends a test early.
    void SetUp() override
    {
        m_saved = Settings;
        Settings.CatPriceType = 0;
        Settings.CatPercent = 0;
        Settings.NetPriceType = 0;
        Settings.NetPercent = 0;
        Settings.Subtype = 0;
        Settings.PricingName = QStringLiteral("Custom Pricing");
        Settings.CurrencyCode = QStringLiteral("USD");
    }
    void TearDown() override { Settings = m_saved; }

private:
    userrec m_saved;
};

TEST(PriceCode, ExpandPriceCode)
{
    // A digit says how often the next letter is written, without one it is written once, and the
    // last letter then fills up to six places: "2A3B" gives AA, BBB and one more B. Longer codes
    // are not cut, so "5A5P" gives ten letters. A zero count, a digit with no letter after it and
    // a lowercase letter add nothing.
    const QList<std::pair<QByteArray, QByteArray>> cases = {
        { "3C", "CCCCCC" },
        { "2A3B", "AABBBB" },
        { "5A5P", "AAAAAPPPPP" },
        { "C", "CCCCCC" },
        { "ABCDEFG", "ABCDEFG" },
        { "0C", "" },
        { "5", "" },
        { "3c", "" },
        { "", "" },
        // A later digit replaces an earlier one; other characters keep the count.
        { "23A", "AAAAAA" },
        { "A2-BC", "ABBCCC" },
    };
    for (const auto &[code, expanded] : cases)
        EXPECT_EQ(ExpandPriceCode(code), expanded) << code.constData();
}

TEST(PriceCode, GetPriceCodeLetter)
{
    // Columns count from 1 to 6, hence the column - 1 into this array. A column outside that
    // range, or an empty code, gives '\0'.
    const char expected[] = { 'A', 'A', 'B', 'B', 'B', 'B' };
    for (int column = 1; column <= 6; ++column) {
        EXPECT_EQ(GetPriceCodeLetter("2A3B", column), expected[column - 1]) << column;
        EXPECT_EQ(GetPriceCodeLetter("", column), '\0') << column;
    }
    EXPECT_EQ(GetPriceCodeLetter("2A3B", 0), '\0');
    EXPECT_EQ(GetPriceCodeLetter("2A3B", 7), '\0');
}

TEST(PriceCode, PriceCodeFactor)
{
    // Characters without a factor of their own, such as 'L', a lowercase 'c' or '\0', give 1,
    // which leaves the price as it is.
    const QList<std::pair<char, double>> cases = {
        { 'A', 0.50 }, { 'C', 0.60 }, { 'J', 0.95 },     { 'K', 1.00 }, { 'P', 0.50 },
        { 'X', 0.90 }, { 'Z', 1.00 }, { 'M', 0.333333 }, { 'O', 0.45 }, { 'L', 1 },
        { 'N', 1 },    { 'c', 1 },    { '\0', 1 },
    };
    for (const auto &[letter, factor] : cases)
        EXPECT_DOUBLE_EQ(PriceCodeFactor(letter), factor) << letter;
}

TEST(PriceCode, DecimalsAndRounding)
{
    // Two is the least count returned. Everything after the first point counts, a second point
    // included: "1.5.25" has "5.25" after it, so 4.
    EXPECT_EQ(CountDecimals(QStringLiteral("12")), 2);
    EXPECT_EQ(CountDecimals(QStringLiteral("12.5")), 2);
    EXPECT_EQ(CountDecimals(QStringLiteral("12.125")), 3);
    EXPECT_EQ(CountDecimals(QStringLiteral("1.5.25")), 4);

    EXPECT_EQ(FloatDecimals(10), 2);
    EXPECT_EQ(FloatDecimals(1.235), 3);
    // Fifteen significant digits hide the binary remainder of 0.1 + 0.2.
    EXPECT_EQ(FloatDecimals(0.1 + 0.2), 2);
    // Written out in full, not as "1e-07".
    EXPECT_EQ(FloatDecimals(0.0000001), 7);
    // Infinity has no decimals to count and falls back to the least count.
    EXPECT_EQ(FloatDecimals(std::numeric_limits<double>::infinity()), 2);

    // Halves round away from zero, on both sides of it. 2.5, 1.25 and 6.125 are exact in binary,
    // so these are true ties and not values slightly off the middle.
    const QList<std::tuple<double, int, double>> rounding = {
        { 2.5, 0, 3 },      { -2.5, 0, -3 },     { 1.25, 1, 1.3 }, { -1.25, 1, -1.3 },
        { 6.125, 2, 6.13 }, { 0.741, 3, 0.741 }, { 0, 2, 0 },
    };
    for (const auto &[x, n, expected] : rounding)
        EXPECT_DOUBLE_EQ(RoundToDecimals(x, n), expected) << x << " to " << n;
}

TEST_F(PriceTest, AdjustPriceByGlobalAdjustment)
{
    struct Case
    {
        int catType;
        double catPercent;
        int netType;
        double netPercent;
        double list, net;
        char kind;
        double expected;
    };
    // With list 10 and net 6: type 1 takes 10 % off the list (9), type 2 adds it (11), type 3 adds
    // 50 % to the net (9), type 4 adds 50 % of the difference to the net (6 + 2 = 8), type 5 makes
    // 40 % of the price the margin (6 / 0.6 = 10). Kind 'P' gives the list price, 'N' the net
    // price, 'R' their difference. Starting from the adjusted net 6.6, type 4 would give 8.3
    // instead of 8.
    const Case cases[] = {
        { 0, 0, 0, 0, 10, 6, 'P', 10 },
        { 1, 10, 0, 0, 10, 6, 'P', 9 },
        { 2, 10, 0, 0, 10, 6, 'P', 11 },
        { 3, 50, 0, 0, 10, 6, 'P', 9 },
        { 4, 50, 0, 0, 10, 6, 'P', 8 },
        { 4, 50, 0, 0, 10, 6, 'R', 2 },
        { 5, 40, 0, 0, 10, 6, 'P', 10 },
        { 9, 40, 0, 0, 10, 6, 'P', 10 }, // unknown type: list unchanged
        { 0, 0, 1, 10, 10, 6, 'N', 6.6 },
        { 4, 50, 1, 10, 10, 6, 'R', 8 - 6.6 }, // the list adjusts from the unadjusted net
        // Rounded to the list price's decimals, also without any adjustment.
        { 0, 0, 0, 0, 10, 6.125, 'N', 6.13 },
        { 1, 50, 0, 0, 10.125, 6, 'P', 5.063 },
        // Zero prices stay zero; unknown kinds give 0.
        { 2, 10, 1, 10, 0, 0, 'P', 0 },
        { 2, 10, 1, 10, 10, 0, 'N', 0 },
        { 2, 10, 1, 10, 10, 6, 'X', 0 },
    };
    for (const Case &c : cases) {
        // All four settings are written for each case, so no row depends on the one before it.
        Settings.CatPriceType = c.catType;
        Settings.CatPercent = c.catPercent;
        Settings.NetPriceType = c.netType;
        Settings.NetPercent = c.netPercent;
        EXPECT_DOUBLE_EQ(AdjustPrice(c.list, c.net, c.kind, true), c.expected)
            << "type " << c.catType << "/" << c.netType << " kind " << c.kind;
    }
}

TEST_F(PriceTest, AdjustPriceLeavesPricesAloneWhenNotApplied)
{
    Settings.CatPriceType = 4;
    Settings.CatPercent = 50;
    Settings.NetPriceType = 1;
    Settings.NetPercent = 10;
    // Neither adjusted nor rounded.
    EXPECT_DOUBLE_EQ(AdjustPrice(10.12345, 6.123456, 'P', false), 10.12345);
    EXPECT_DOUBLE_EQ(AdjustPrice(10, 6.123456, 'N', false), 6.123456);
    EXPECT_DOUBLE_EQ(AdjustPrice(10, 6.123456, 'R', false), 10 - 6.123456);

    // This subtype turns the adjustment off even when the caller asks for it; the settings above
    // would otherwise give 8 and 6.6.
    Settings.Subtype = 7;
    EXPECT_DOUBLE_EQ(AdjustPrice(10, 6, 'P', true), 10);
    EXPECT_DOUBLE_EQ(AdjustPrice(10, 6, 'N', true), 6);
}

TEST(PriceText, FormatPriceNumber)
{
    // Zero and non-finite numbers give an empty text. The limit of ten digits cuts decimals:
    // 12345678.123456 has eight digits before the point, which leaves two. It also hides binary
    // remainders such as the one in 8 - 6.6.
    const QList<std::pair<double, QString>> cases = {
        { 0, QString() },
        { 1234.5, QStringLiteral("1,234.50") },
        { -1234.5, QStringLiteral("-1,234.50") },
        { 6, QStringLiteral("6.00") },
        { 0.741, QStringLiteral("0.741") },
        { 1234567.125, QStringLiteral("1,234,567.125") },
        // At most ten significant digits.
        { 12345678.123456, QStringLiteral("12,345,678.12") },
        { 8 - 6.6, QStringLiteral("1.40") },
        { std::numeric_limits<double>::infinity(), QString() },
        { std::nan(""), QString() },
    };
    for (const auto &[number, text] : cases)
        EXPECT_EQ(FormatPriceNumber(number), text) << number;
}

TEST_F(PriceTest, FormatPriceFromCode)
{
    // Letter 'C' has the factor 0.60, so the net price is 6.00 and the difference 4.00. A list
    // price of 1.235 gives 0.741, with the three decimals of the list price.
    EXPECT_EQ(FormatPriceFromCode(10, 'N', 'C', true), QStringLiteral("6.00"));
    EXPECT_EQ(FormatPriceFromCode(1.235, 'N', 'C', true), QStringLiteral("0.741"));
    EXPECT_EQ(FormatPriceFromCode(10, 'P', 'C', true), QStringLiteral("10.00"));
    EXPECT_EQ(FormatPriceFromCode(10, 'R', 'C', true), QStringLiteral("4.00"));
    // No letter: the net price is the list price.
    EXPECT_EQ(FormatPriceFromCode(10, 'N', '\0', true), QStringLiteral("10.00"));

    Settings.CatPriceType = 4;
    Settings.CatPercent = 50;
    EXPECT_EQ(FormatAdjustedPrice(10, 6, 'P', true), QStringLiteral("8.00"));
    // A margin of 100 % has no finite price: nothing is shown.
    Settings.CatPriceType = 5;
    // Type 5 divides the net price by 1 - percent / 100, which is zero here.
    Settings.CatPercent = 100;
    EXPECT_EQ(FormatAdjustedPrice(10, 6, 'P', true), QString());
}

TEST(PriceText, FormatPriceEntry)
{
    // Only an entry with a point and at least one digit is changed. It is filled up to two
    // decimals, and further ones are cut, not rounded: "5.559" becomes "5.55".
    const QList<std::pair<QString, QString>> cases = {
        { "5.", "5.00" },    { "5.5", "5.50" }, { "5.555", "5.55" },
        { "5.559", "5.55" }, { "5", "5" },      { ".", "." },
        { "", "" },          { ".5", ".50" },   { "12.50", "12.50" },
    };
    for (const auto &[typed, normalised] : cases)
        EXPECT_EQ(FormatPriceEntry(typed), normalised) << qPrintable(typed);
}

TEST_F(PriceTest, HasPriceAdjust)
{
    EXPECT_FALSE(HasGlobalPriceAdjust());
    // The type alone decides: NetPercent is still 0 from SetUp.
    Settings.NetPriceType = 1;
    EXPECT_TRUE(HasGlobalPriceAdjust());

}

} // namespace
