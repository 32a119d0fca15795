// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/pressplitterrules.h"
#include "client/presentations/publisher/tools/presitemsort.h"

#include <gtest/gtest.h>

namespace {

TEST(PriceSortKey, ReadsThePriceAsTheGridDoes)
{
    // Commas and spaces count only as separators of three-digit groups: "1 250" is 1250, while "12
    // 50" has no key. Empty text is a price of 0, which differs from having no key.
    const std::pair<const char *, std::optional<double>> cases[] = {
        { "12.50", 12.5 },
        { "$12.50", 12.5 },
        { "1,250.00", 1250.0 },
        { "9", 9.0 },
        { "", 0.0 },
        { "-3", -3.0 },
        { " 0.75 ea", 0.75 },
        { "1 250", 1250.0 },
        // No one number: no place among the prices.
        { "call", std::nullopt },
        { ".", std::nullopt },
        { "1.2.3", std::nullopt },
        { "12,50", std::nullopt },
        { "1,2,3", std::nullopt },
        { "10-12", std::nullopt },
        { "1e3", std::nullopt },
        { "12-", std::nullopt },
        { "(12.00)", std::nullopt },
        { "$10 - $20", std::nullopt },
        { "12 50", std::nullopt },
    };
    for (const auto &[text, key] : cases)
        EXPECT_EQ(PriceSortKey(text), key) << text;
}

TEST(PriceSortOrder, EqualKeysKeepTheirOrderBothWaysAndNoPriceComesLast)
{
    const QList<std::optional<double>> keys { 12.5, std::nullopt, 9.0, 12.5, 0.0, std::nullopt };
    // The result lists positions in keys, not prices: 0.0 is at 4, 9.0 at 2, 12.5 at 0 and 3, and
    // the missing prices at 1 and 5.
    EXPECT_EQ(PriceSortOrder(keys, false), (QList<int> { 4, 2, 0, 3, 1, 5 }));
    // Descending is not the ascending list reversed: 0 still precedes 3, and 1 and 5 stay at the
    // end.
    EXPECT_EQ(PriceSortOrder(keys, true), (QList<int> { 0, 3, 2, 4, 1, 5 }));
    EXPECT_EQ(PriceSortOrder({ 5.0 }, true), QList<int> { 0 });
    EXPECT_TRUE(PriceSortOrder({}, false).isEmpty());
}

TEST(SplitterRules, TheTreeKeepsItsMinimumAndTheWindowStaysBelowTheScreen)
{
    struct Case
    {
        int newWidth, navWidth, windowWidth, screenWidth;
        bool accepted;
    };
    // The tree needs at least 100. Going from 200 to 300 adds 100, so 1819 gives 1919 and fits,
    // while 1820 reaches 1920 and is refused. The last row is refused even though the tree
    // shrinks.
    const Case cases[] = {
        { 99, 200, 960, 1920, false },   { 100, 200, 960, 1920, true },
        { 300, 200, 960, 1920, true },   { 300, 200, 1819, 1920, true },
        { 300, 200, 1820, 1920, false }, { 150, 200, 2000, 1920, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(NavWidthAccepted(c.newWidth, c.navWidth, c.windowWidth, c.screenWidth),
                  c.accepted)
            << c.newWidth << " " << c.windowWidth;
}

TEST(SplitterRules, TheWindowTakesHalfTheTreesChangeRoundedTowardZero)
{
    // Changes of 41 and -41 give 20 and -20. Rounding down instead would give -21, and -1 for the
    // 199 row.
    const std::tuple<int, int, int> cases[] = {
        { 241, 200, 20 }, { 159, 200, -20 }, { 201, 200, 0 }, { 199, 200, 0 }, { 300, 200, 50 },
    };
    for (const auto &[now, before, widening] : cases)
        EXPECT_EQ(WindowWidening(now, before), widening) << now << " " << before;
}

} // namespace
