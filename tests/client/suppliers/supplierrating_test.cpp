// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierrating.h"

#include "client/base/settings.h"
#include "client/catalog/supplierrecord.h"
#include "tests/client/support/shownboxes.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Qt::StringLiterals;
namespace F = SupplierField;

namespace {

// Tests two calls: TrailingAverages(), which replaces each value by the average of itself and up
// to three before it, and OfferSupplierRating(), which decides whether to ask the user for a
// rating. The rating tests build a record with ratingFields(), queue an answer in FakePrompts,
// make the call and then compare its result, the boxes shown and Settings.HideRateMsg. The globals
// guard is created before Settings is touched, so the order of the first lines in those tests
// matters.
TEST(TrailingAverages, AveragesEachValueWithUpToThreeBefore)
{
    // In the third row the fourth result is (80 + 60 + 40 + 20) / 4 = 50 and the fifth (60 + 40 +
    // 20 + 0) / 4 = 30, because 80 has left the window by then. Near the start the divisor is the
    // number of values seen so far, not 4.
    const struct
    {
        QList<int> raw;
        QList<int> points;
    } cases[] = {
        { {}, {} },
        { { 42 }, { 42 } },
        { { 80, 60, 40, 20, 0 }, { 80, 70, 60, 50, 30 } },
        // Truncated toward zero, not down.
        { { -7, 0 }, { -7, -3 } },
        { { 1, 2 }, { 1, 1 } },
        { { 10, 0, 0, 0, 0, 0 }, { 10, 5, 3, 2, 0, 0 } },
        // Four of the largest values do not overflow the sum.
        { { INT_MAX, INT_MAX, INT_MAX, INT_MAX }, { INT_MAX, INT_MAX, INT_MAX, INT_MAX } },
        { { INT_MIN, INT_MIN, INT_MIN }, { INT_MIN, INT_MIN, INT_MIN } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TrailingAverages(c.raw), c.points) << ::testing::PrintToString(c.raw.toVector());
}

QByteArray ratingFields(const QByteArray &canBeRated, const QByteArray &ownRating)
{
    // All F::Count fields exist, empty unless set here, and the last one is closed by a tab too,
    // so each value sits at its real position.
    QByteArrayList f(F::Count);
    f[F::Number] = "4711";
    f[F::CanBeRated] = canBeRated;
    f[F::OwnRating] = ownRating;
    return f.join('\t') + '\t';
}

// Whether the offer is made, and the user's answer with its "Don't show me this again".
TEST(OfferSupplierRating, AsksOnlyForARateableSupplierWithoutACurrentRating)
{
    const struct
    {
        bool hidden;
        QByteArray canBeRated, ownRating;
        bool asked;
    } cases[] = {
        { false, "1", "", true },   { false, "1", "2", true }, // outdated
        { false, "1", "1", false }, // rated and current
        { false, "", "", false }, // cannot be rated
        { false, "0", "2", false }, { true, "1", "", false },
    };
    for (const auto &c : cases) {
        ClientGlobalsGuard globals;
        FakePrompts prompts;
        Settings.HideRateMsg = c.hidden;
        // The queued answer is yes, so a false result means that the question was skipped, not
        // declined.
        prompts.hideableAnswers.enqueue({ true, false });
        const bool wants
            = OfferSupplierRating(SupplierRecord(ratingFields(c.canBeRated, c.ownRating)));
        EXPECT_EQ(wants, c.asked) << c.canBeRated.constData() << "/" << c.ownRating.constData();
        EXPECT_EQ(ShownBoxes(prompts),
                  c.asked ? QStringList { u"hideable|Rate this supplier?"_s } : QStringList {});
    }
}

TEST(OfferSupplierRating, TheAnswerAndTheHideBoxAreKept)
{
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    Settings.HideRateMsg = false;
    prompts.hideableAnswers.enqueue({ false, true });
    EXPECT_FALSE(OfferSupplierRating(SupplierRecord(ratingFields("1", ""))));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text,
              u"Your information has been saved.\r\n\nYou have not rated this supplier yet or "
              "your rating is outdated.  It just takes a minute to add your rating to the "
              "system.  Would you like to add your rating now?"_s);
    EXPECT_TRUE(Settings.HideRateMsg);
    // Hidden from now on.
    EXPECT_FALSE(OfferSupplierRating(SupplierRecord(ratingFields("1", ""))));
    // Still one box: the second call stopped at the setting, although this record alone would
    // qualify.
    EXPECT_EQ(prompts.shown.size(), 1);
}

} // namespace
