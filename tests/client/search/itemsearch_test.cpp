// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/itemsearch.h"

#include "client/session/searchcriteria.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

TEST(ItemSearchTest, TypedTextsAreTrimmedAndUpperCased)
{
    // Tabs at the ends are trimmed like blanks, while blanks between words stay. A text of blanks
    // alone becomes empty, and letters outside ASCII are upper-cased too.
    const struct
    {
        QString typed;
        QString taken;
    } cases[] = {
        { QStringLiteral(" abc "), QStringLiteral("ABC") },
        { QStringLiteral("\t12-a\t"), QStringLiteral("12-A") },
        { QStringLiteral("mug AND cup"), QStringLiteral("MUG AND CUP") },
        { QStringLiteral("   "), QString() },
        { QStringLiteral("caf\u00e9"), QStringLiteral("CAF\u00c9") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ItemSearchText(c.typed), c.taken) << c.typed.toStdString();
}

TEST(ItemSearchTest, CriteriaHoldOnlyTheSupplierAndTheThreeTexts)
{
    // Fields that an item search does not set are filled first, so the checks at the end can show
    // that they were cleared and not merely left at their defaults.
    SearchCriteria criteria;
    criteria.CategoryId = 77;
    SetCriteriaText(criteria.Colors, "RED");
    criteria.Options = 0x40;
    criteria.PriceType = 'N';

    SetItemSearchCriteria(
        criteria, 4123,
        { QStringLiteral("A-1"), QStringLiteral("CAF\u00c9"), QStringLiteral("MUG OR CUP") });
    EXPECT_EQ(criteria.SupplierId, 4123);
    EXPECT_EQ(CriteriaText(criteria.ItemNumbers), QByteArray("A-1"));
    // The criteria hold one byte per character: U+00C9 is stored as the single Latin-1 byte C9,
    // not as the two bytes of UTF-8.
    EXPECT_EQ(CriteriaText(criteria.ItemName), QByteArray("CAF\xc9"));
    EXPECT_EQ(CriteriaText(criteria.Keywords), QByteArray("MUG OR CUP"));
    // What the previous search left is gone; the price type is the cleared record's.
    EXPECT_EQ(criteria.CategoryId, 0);
    EXPECT_EQ(CriteriaText(criteria.Colors), QByteArray());
    EXPECT_EQ(criteria.Options, 0);
    EXPECT_EQ(criteria.PriceType, 'C');
}

// The texts go into a tab-separated request: a tab pasted into a field would shift every
// field after it.
TEST(ItemSearchTest, TabsOfTheTextsNeverReachTheCriteria)
{
    SearchCriteria criteria;
    SetItemSearchCriteria(
        criteria, 9,
        { QStringLiteral("A\t1"), QStringLiteral("\tBIG\tMUG"), QStringLiteral("RED\t") });
    // Tabs are dropped, not turned into blanks, so the parts on either side join: "BIG", tab,
    // "MUG" becomes "BIGMUG".
    EXPECT_EQ(CriteriaText(criteria.ItemNumbers), QByteArray("A1"));
    EXPECT_EQ(CriteriaText(criteria.ItemName), QByteArray("BIGMUG"));
    EXPECT_EQ(CriteriaText(criteria.Keywords), QByteArray("RED"));
}

// RunItemSearch receives the dialog and the product search as functions, so this fixture can
// script both and needs neither a window nor a server. Each script records what it was called
// with, and the tests compare these records with the answers given.
class RunItemSearchTest : public ::testing::Test
{
protected:
    // Answers the dialog from a script; records what it was opened with.
    ItemSearchAsk scriptedAsk()
    {
        // Once the script has run out it answers with three empty texts, which is how a closed
        // dialog looks. That ends the loop of asking and searching.
        return [this](const ItemSearchTexts &previous) {
            shownWith.append(previous);
            return answers.isEmpty() ? ItemSearchTexts {} : answers.takeFirst();
        };
    }
    // Finds products on the run numbered found (from 1); records the criteria of each run.
    ProductSearchRun scriptedRun(int found)
    {
        return [this, found](const SearchCriteria &criteria) {
            // The criteria are appended before the comparison, so size() is the number of the
            // current run. With found = 2 the first run misses and the second one hits; with 0 no
            // run ever hits.
            runs.append(criteria);
            return runs.size() == found;
        };
    }

    FakePrompts prompts;
    QList<ItemSearchTexts> answers;
    QList<ItemSearchTexts> shownWith;
    QList<SearchCriteria> runs;
};

TEST_F(RunItemSearchTest, AMissSaysSoAndAsksAgainWithTheSameTexts)
{
    const ItemSearchTexts first { QStringLiteral("X9"), QString(), QStringLiteral("PEN") };
    const ItemSearchTexts second { QString(), QStringLiteral("BIC"), QString() };
    // The first texts miss, so the message appears and the dialog opens again with them. The
    // second texts hit and end the loop with true.
    answers = { first, second };
    EXPECT_TRUE(RunItemSearch(31, scriptedAsk(), scriptedRun(2)));

    ASSERT_EQ(shownWith.size(), 2);
    EXPECT_EQ(shownWith.at(0), ItemSearchTexts {});
    EXPECT_EQ(shownWith.at(1), first);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.at(0).SupplierId, 31);
    EXPECT_EQ(CriteriaText(runs.at(0).ItemNumbers), QByteArray("X9"));
    EXPECT_EQ(CriteriaText(runs.at(0).Keywords), QByteArray("PEN"));
    // The second run has no item number although the first one did: the criteria are built anew
    // from the latest texts.
    EXPECT_EQ(CriteriaText(runs.at(1).ItemNumbers), QByteArray());
    EXPECT_EQ(CriteriaText(runs.at(1).ItemName), QByteArray("BIC"));
    // One message for one miss; the run that finds products shows none.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.at(0).kind, QStringLiteral("information"));
    EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("No Matches Found"));
    EXPECT_EQ(prompts.shown.at(0).text,
              QStringLiteral("No matching products were found for this supplier.  Please make "
                             "sure that the criteria you entered is correct or enter fewer "
                             "criteria to locate the item you are trying to find."));
}

TEST_F(RunItemSearchTest, ClosingTheDialogEndsWithoutASearch)
{
    // One answer is scripted: it misses, the message is shown, and the second opening gets the
    // empty texts. That makes two openings but just one run.
    answers = { { QStringLiteral("X9"), QString(), QString() } };
    // The miss, then the dialog closed (all three empty).
    EXPECT_FALSE(RunItemSearch(31, scriptedAsk(), scriptedRun(0)));
    EXPECT_EQ(shownWith.size(), 2);
    EXPECT_EQ(runs.size(), 1);
    EXPECT_EQ(prompts.shown.size(), 1);

    // The answers are used up by now, so the next call gets empty texts at once. It never
    // searches, although its run would have found products the first time.
    shownWith.clear();
    runs.clear();
    EXPECT_FALSE(RunItemSearch(31, scriptedAsk(), scriptedRun(1)));
    EXPECT_EQ(shownWith.size(), 1);
    EXPECT_TRUE(runs.isEmpty());
}

TEST_F(RunItemSearchTest, WithoutASearchRunNothingIsAsked)
{
    // An empty function is noticed before the dialog opens, so the user is not asked for texts
    // that could not be searched.
    EXPECT_FALSE(RunItemSearch(31, scriptedAsk(), ProductSearchRun()));
    EXPECT_TRUE(shownWith.isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

} // namespace
