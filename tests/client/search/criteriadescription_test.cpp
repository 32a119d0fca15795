// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/criteriadescription.h"

#include "client/search/criteria/searchformstate.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Pins the one-line summary that CriteriaDescription builds from a search form. The table test
// fills a default form for each case and compares the whole text, which covers labels, order and
// the ", " between parts. The second test covers the length limit, beyond which the text is cut
// and ends in three dots.
struct DescriptionCase
{
    const char *name;
    std::function<void(SearchFormState &)> fill;
    const char *description;
};

TEST(SearchCriteriaDescription, PartsInOrder)
{
    const std::vector<DescriptionCase> cases = {
        { "empty form", [](SearchFormState &) {}, "" },
        { "category and excluded words",
          [](SearchFormState &s) {
              s.EntCat = QStringLiteral("Mugs");
              s.EntKeyExclude = QStringLiteral("tin");
          },
          "Mugs, Not: tin" },
        { "texts before prices",
          [](SearchFormState &s) {
              // The quantity is set first but comes out last, because the summary follows its own
              // order and not that of the assignments.
              s.EntQty = QStringLiteral("50");
              s.EntClr = QStringLiteral("red");
              s.EntLowP = QStringLiteral("1.00");
          },
          "red, Low Prc:1.00, Qty:50" },
        { "price code, decoration, origin, compliance",
          [](SearchFormState &s) {
              s.EntPriceCode = QStringLiteral("C");
              // "USA" is shortened to "US" in the text, and the origin follows the decoration.
              s.EntMadeInCountry = QStringLiteral("USA");
              s.EntDecorationMethod = QStringLiteral("Etched");
          },
          "Min Prc Code:C, Etched, Made in US" },
        { "compliance", [](SearchFormState &s) { s.EntCompliance = QStringLiteral("CPSIA"); },
          "Complies with CPSIA" },
        { "suppliers, region, zip with radius",
          [](SearchFormState &s) {
              // Each supplier in the list becomes a part of its own. The full text is exactly 40
              // characters long, so it just escapes being cut.
              s.SuppListFld = { QStringLiteral("60123"), QStringLiteral("51234 (X)") };
              s.EntRegion = QStringLiteral("Midwest");
              s.EntZipCode = QStringLiteral("60601");
              s.EntZipRadius = QStringLiteral("25");
          },
          "60123, 51234 (X), Midwest, 60601 (25 mi)" },
        { "zip with a zero radius",
          [](SearchFormState &s) {
              // A radius of "0" counts as none, so the zip stands without the "(… mi)" suffix.
              s.EntZipCode = QStringLiteral("60601");
              s.EntZipRadius = QStringLiteral("0");
          },
          "60601" },
        { "groups shown even while All is checked",
          [](SearchFormState &s) {
              s.GroupAll = true;
              s.PrefGroupSelection = QStringLiteral("1,3");
          },
          "Pref Groups:1,3" },
        { "trade show, rating, production time",
          [](SearchFormState &s) {
              s.EntPrdTm = QStringLiteral("5");
              // The rating is held as a number and shown in words: 3 gives "B or better".
              s.EntRating = 3;
              s.TradeshowId = 9;
              s.TradeshowName = QStringLiteral("Expo");
          },
          "Expo, B or better, Prod.Time:5" },
        { "option words in item order",
          [](SearchFormState &s) {
              // Set in reverse to show that the index decides the order: 15 comes before 16.
              // UseMyRatingsOnly adds nothing to the text.
              s.OtherOptions[16] = true;
              s.OtherOptions[15] = true;
              s.UseMyRatingsOnly = true;
          },
          "Minority-Owned, NAFTA-Proficient" },
        { "first and last option",
          [](SearchFormState &s) {
              // Index 0 gives "Specials Only" and index 18 "Excluded Suppliers", the two ends of
              // the option words.
              s.OtherOptions[18] = true;
              s.OtherOptions[0] = true;
          },
          "Specials Only, Excluded Suppliers" },
        { "basic keyword fields",
          [](SearchFormState &s) {
              s.EntKeyAll = QStringLiteral("a");
              s.EntKeyAny = QStringLiteral("b");
              s.EntKeyPhrase = QStringLiteral("c d");
              s.EntItemName = QStringLiteral("e");
              s.EntItemNum = QStringLiteral("f");
              s.EntTPC = QStringLiteral("g");
              s.EntThm = QStringLiteral("h");
          },
          "a, b, c d, e, f, g, h" },
    };
    for (const DescriptionCase &c : cases) {
        SCOPED_TRACE(c.name);
        SearchFormState state;
        c.fill(state);
        EXPECT_EQ(CriteriaDescription(state), QString::fromLatin1(c.description));
    }
}

TEST(SearchCriteriaDescription, FortyCharactersKeptWhole)
{
    SearchFormState state;
    state.EntKey = QString(40, u'k');
    EXPECT_EQ(CriteriaDescription(state), QString(40, u'k'));

    // One character over the limit: the first 40 are kept and the dots are added on top, which
    // makes 43.
    state.EntKey = QString(41, u'k');
    const QString cut = CriteriaDescription(state);
    EXPECT_EQ(cut, QString(40, u'k') + QStringLiteral("..."));
    EXPECT_EQ(cut.size(), 43);

    // The limit counts the separators too.
    state.EntKey = QString(20, u'a');
    // The two words come to 39 characters and would fit alone; with the two of ", " they make 41,
    // so the text is cut to 40 plus the dots.
    state.EntClr = QString(19, u'b');
    EXPECT_EQ(CriteriaDescription(state).size(), 43);
}

} // namespace
