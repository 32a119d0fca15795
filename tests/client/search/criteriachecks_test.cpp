// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/criteriachecks.h"

#include "client/base/featurepassword.h"
#include "client/base/settings.h"
#include "client/search/criteria/searchformstate.h"
#include "common/passwordhash.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Runs CheckSearchCriteria over filled-in search forms and pins which check stops the start, the
// box it shows and the field that gets the focus. The table test lets each case's fill edit a
// default form, runs the checks with passing hooks and compares the result. The checks also
// rewrite the form they are given, so the later tests read the form back or run it a second time
// on purpose. Hooks stand in for adding a supplier, looking up a region and asking for a password;
// the last test leaves them out and answers through fake prompts instead.
struct CheckCase
{
    const char *name;
    std::function<void(SearchFormState &)> fill;
    // Number of the check that stops the search; 0 means that every check passed.
    int check;
    const char *caption;
    // Stays empty when the form passes, and also for a failure that points to no single field,
    // such as check 12.
    const char *focus;
};

// Hooks that pass, with a password that is refused only where the case asks for it.
CriteriaCheckHooks passingHooks(bool passwordOk = true)
{
    CriteriaCheckHooks hooks;
    hooks.addSupplier = [](SearchFormState &state) { state.AddSuppFld.clear(); };
    hooks.validatePickWord = [](int, QString &, const QString &) { return true; };
    // The flag is captured by value because the hook outlives this call; a reference to the
    // parameter would dangle once the hooks are returned.
    hooks.requireFeaturePassword = [passwordOk](int) { return passwordOk; };
    return hooks;
}

// The checks in the order a search start runs them, with the edge cases between them.
TEST(SearchCriteriaChecks, TableInCheckOrder)
{
    const std::vector<CheckCase> cases = {
        { "empty form", [](SearchFormState &) {}, 0, "", "" },
        { "keywords with one '(' only",
          [](SearchFormState &s) {
              // One '(' against no ')' here fails the count, although the colour is balanced and
              // the theme has no parentheses at all.
              s.EntKey = QStringLiteral("(red OR blue");
              s.EntClr = QStringLiteral("(red)");
              s.EntThm = QStringLiteral("golf");
          },
          2, "Oops!", "EntKey" },
        { "')' before '(' counts as balanced",
          [](SearchFormState &s) { s.EntKey = QStringLiteral("red) OR (blue"); }, 0, "", "" },
        { "unbalanced colour", [](SearchFormState &s) { s.EntClr = QStringLiteral("(red"); }, 2,
          "Oops!", "EntKey" },
        { "unbalanced theme", [](SearchFormState &s) { s.EntThm = QStringLiteral("golf)"); }, 2,
          "Oops!", "EntKey" },
        { "low price without quantity", [](SearchFormState &s) { s.EntLowP = QStringLiteral("5"); },
          3, "Missing Quantity", "EntQty" },
        { "high price without quantity", [](SearchFormState &s) { s.EntHiP = QStringLiteral("5"); },
          3, "Missing Quantity", "EntQty" },
        { "quantity without prices", [](SearchFormState &s) { s.EntQty = QStringLiteral("10"); }, 0,
          "", "" },
        { "low price above high price",
          [](SearchFormState &s) {
              // The quantity is filled in so that the form gets past check 3; only then are the
              // prices compared, and 10 is above 5.
              s.EntLowP = QStringLiteral("10");
              s.EntHiP = QStringLiteral("5");
              s.EntQty = QStringLiteral("100");
          },
          5, "Invalid Price Range", "EntLowP" },
        { "equal prices",
          [](SearchFormState &s) {
              // "5." and "5" both read as 5, and a range whose ends are equal is allowed.
              s.EntLowP = QStringLiteral("5.");
              s.EntHiP = QStringLiteral("5");
              s.EntQty = QStringLiteral("100");
          },
          0, "", "" },
        { "low price that is not a number",
          [](SearchFormState &s) {
              // A comma followed by two digits does not part thousands, so the text is refused
              // even though there is no high price to compare it with.
              s.EntLowP = QStringLiteral("12,50");
              s.EntQty = QStringLiteral("100");
          },
          5, "Invalid Price Range", "EntLowP" },
        { "prices with their thousands parted",
          [](SearchFormState &s) {
              // The commas are accepted as thousands marks, giving 1250 and 2000, which are in
              // order.
              s.EntLowP = QStringLiteral("1,250.00");
              s.EntHiP = QStringLiteral("2,000");
              s.EntQty = QStringLiteral("100");
          },
          0, "", "" },
        { "a low price above the high one by its thousands",
          [](SearchFormState &s) {
              // Read as 2000 against 500, the range is upside down. A reader that stopped at the
              // comma would see 2 and let it through.
              s.EntLowP = QStringLiteral("2,000");
              s.EntHiP = QStringLiteral("500");
              s.EntQty = QStringLiteral("100");
          },
          5, "Invalid Price Range", "EntLowP" },
        { "high price that is not a number",
          [](SearchFormState &s) {
              // The focus follows the price that cannot be read, so it is EntHiP here, while a
              // reversed range sends it to EntLowP.
              s.EntHiP = QStringLiteral("x");
              s.EntQty = QStringLiteral("100");
          },
          5, "Invalid Price Range", "EntHiP" },
        { "item name PEN in category Pens",
          [](SearchFormState &s) {
              // The comparison ignores case and also catches a name that lacks just the final "s"
              // of the category.
              s.EntCat = QStringLiteral("Pens");
              s.EntItemName = QStringLiteral("PEN");
          },
          6, "Oops", "EntItemName" },
        { "item name equal to the category",
          [](SearchFormState &s) {
              s.EntCat = QStringLiteral("Pens");
              s.EntItemName = QStringLiteral("pens");
          },
          6, "Oops", "EntItemName" },
        { "item name Pens in category Pen",
          [](SearchFormState &s) {
              // The rule does not work the other way round: a name one letter longer than the
              // category passes.
              s.EntCat = QStringLiteral("Pen");
              s.EntItemName = QStringLiteral("Pens");
          },
          0, "", "" },
        { "item name Pe in category Pens",
          [](SearchFormState &s) {
              // Being the beginning of the category is not enough to be refused; "Pe" is two
              // letters short of "Pens" and passes.
              s.EntCat = QStringLiteral("Pens");
              s.EntItemName = QStringLiteral("Pe");
          },
          0, "", "" },
        { "zip of four characters",
          [](SearchFormState &s) { s.EntZipCode = QStringLiteral("6060"); }, 9, "Zip Too Short",
          "EntZipCode" },
        { "radius without zip", [](SearchFormState &s) { s.EntZipRadius = QStringLiteral("25"); },
          10, "Zip Missing", "EntZipCode" },
        { "zip without radius", [](SearchFormState &s) { s.EntZipCode = QStringLiteral("60601"); },
          0, "", "" },
        { "selected groups without a group",
          [](SearchFormState &s) {
              // Both flags are set, as the form keeps them apart. With PrefGroupSelection still
              // empty there is no group to search, so check 12 stops the start.
              s.GroupAll = false;
              s.GroupSel = true;
          },
          12, "Oops", "" },
        { "selected groups with a group",
          [](SearchFormState &s) {
              s.GroupAll = false;
              s.GroupSel = true;
              s.PrefGroupSelection = QStringLiteral("1,3");
          },
          0, "", "" },
        { "the first failing check wins",
          [](SearchFormState &s) {
              // Breaks checks 9, 6 and 2 together, filled in from last to first, so the result 2
              // comes from the order of the checks and not from the order of the fields.
              s.EntZipCode = QStringLiteral("12");
              s.EntItemName = QStringLiteral("Pens");
              s.EntCat = QStringLiteral("Pens");
              s.EntKey = QStringLiteral("(a");
          },
          2, "Oops!", "EntKey" },
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new form, because both its fill and the checks change it.
        SearchFormState state;
        c.fill(state);
        const CriteriaCheckResult result = CheckSearchCriteria(state, passingHooks());
        EXPECT_EQ(result.check, c.check);
        EXPECT_EQ(result.passed(), c.check == 0);
        EXPECT_EQ(result.caption, QLatin1String(c.caption));
        EXPECT_EQ(result.focus, QLatin1String(c.focus));
        // Holds for the failures in this table, which all bring a text. The region and password
        // failures come without a caption and are tested on their own below.
        EXPECT_EQ(result.text.isEmpty(), c.check == 0);
    }
}

TEST(SearchCriteriaChecks, BoxTexts)
{
    SearchFormState state;
    state.EntKey = QStringLiteral("(");
    EXPECT_EQ(CheckSearchCriteria(state).text,
              QStringLiteral("You do not have the correct number of parentheses in your keyword, "
                             "theme, or color entry.  You should have the same number of left "
                             "parentheses as you do right parentheses."));
    // Clears the lone "(" as well; left in place, it would stop the search at check 2 before the
    // groups are looked at.
    state = {};
    state.GroupAll = false;
    state.GroupSel = true;
    EXPECT_EQ(CheckSearchCriteria(state).text,
              QStringLiteral("In order to search for a particular supplier preference group, you "
                             "need to click the \"Selected Groups\" link and choose at least one "
                             "preference group.  Otherwise, choose \"All\" to search all "
                             "suppliers."));
    const CriteriaCheckResult none = NoMatchesFoundResult();
    EXPECT_EQ(none.caption, QStringLiteral("No Matches Found"));
    EXPECT_TRUE(none.text.startsWith(QStringLiteral("No matching products were found.  Try")));
    EXPECT_TRUE(none.focus.isEmpty());
}

// The tidying and the price texts stay as the checks left them, even when a later check stops
// the search.
TEST(SearchCriteriaChecks, TidyingStaysWhenALaterCheckFails)
{
    SearchFormState state;
    // The blanks at both ends go and the tab is dropped without a blank in its place, so "red" and
    // "AND" run together, while the single blank before "blue" stays.
    state.EntKey = QStringLiteral("  red\tAND blue ");
    state.EntMadeInCountry = QStringLiteral("US-United States");
    state.EntItemNum = QStringLiteral("\tA1 ");
    // Both prices are rewritten with two decimals before the range fails: "10.5" becomes "10.50"
    // and " 5. " becomes "5.00", and 10.50 is above 5.00.
    state.EntLowP = QStringLiteral("10.5");
    state.EntHiP = QStringLiteral(" 5. ");
    state.EntQty = QStringLiteral("100");
    state.EntCat = QStringLiteral("  Mugs ");
    const CriteriaCheckResult result = CheckSearchCriteria(state, passingHooks());
    EXPECT_EQ(result.check, CriteriaCheck::PriceRange);
    EXPECT_EQ(state.EntKey, QStringLiteral("redAND blue"));
    EXPECT_EQ(state.EntMadeInCountry, QStringLiteral("US"));
    EXPECT_EQ(state.EntItemNum, QStringLiteral("A1"));
    EXPECT_EQ(state.EntLowP, QStringLiteral("10.50"));
    EXPECT_EQ(state.EntHiP, QStringLiteral("5.00"));
    // The category is not one of the typed texts tidied here.
    EXPECT_EQ(state.EntCat, QStringLiteral("  Mugs "));

    // A missing quantity stops before the prices are rewritten.
    state = {};
    state.EntLowP = QStringLiteral("5.5");
    EXPECT_EQ(CheckSearchCriteria(state).check, CriteriaCheck::Quantity);
    EXPECT_EQ(state.EntLowP, QStringLiteral("5.5"));
}

TEST(SearchCriteriaChecks, HooksRunAtTheirStepsOnly)
{
    // The hooks write to this list by reference, so it records their calls in order across all
    // runs until it is cleared.
    std::vector<QString> calls;
    CriteriaCheckHooks hooks;
    hooks.addSupplier = [&](SearchFormState &state) {
        calls.push_back(QStringLiteral("add ") + state.AddSuppFld);
        state.SuppListFld.append(state.AddSuppFld.trimmed());
        state.AddSuppFld.clear();
    };
    hooks.validatePickWord = [&](int kind, QString &text, const QString &name) {
        calls.push_back(QStringLiteral("validate %1 %2 %3").arg(kind).arg(text, name));
        // The text is the form's own region, so this change is what the second run passes in
        // again.
        text = QStringLiteral("Midwest");
        return true;
    };
    hooks.requireFeaturePassword = [&](int bit) {
        calls.push_back(QStringLiteral("password %1").arg(bit));
        return false;
    };

    SearchFormState state;
    state.AddSuppFld = QStringLiteral(" 60123 ");
    state.EntRegion = QStringLiteral("midw");
    state.EntZipCode = QStringLiteral("123");
    state.PriceTypeNet = true;
    // The zip check stops the search after the supplier was added and the region checked;
    // both stay, and the password is never asked.
    EXPECT_EQ(CheckSearchCriteria(state, hooks).check, CriteriaCheck::ZipLength);
    // Two blanks follow "add": one from the hook's prefix and one from the field, which reaches
    // the hook untrimmed. The region is logged as it was before the hook replaced it.
    const std::vector<QString> expected
        = { QStringLiteral("add  60123 "), QStringLiteral("validate 14 midw geographic region") };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(state.SuppListFld, QStringList({ QStringLiteral("60123") }));
    EXPECT_EQ(state.EntRegion, QStringLiteral("Midwest"));

    // A refused password ends the start quietly; blanks alone in AddSuppFld add nothing.
    calls.clear();
    // Goes on with the form from the first run. The five-character zip now passes, which lets the
    // checks reach the net prices.
    state.EntZipCode = QStringLiteral("60601");
    state.AddSuppFld = QStringLiteral("   ");
    const CriteriaCheckResult refused = CheckSearchCriteria(state, hooks);
    EXPECT_EQ(refused.check, CriteriaCheck::NetPrices);
    EXPECT_TRUE(refused.caption.isEmpty());
    EXPECT_TRUE(refused.focus.isEmpty());
    const std::vector<QString> second
        = { QStringLiteral("validate 14 Midwest geographic region"),
            QStringLiteral("password %1").arg(FeatureBit::NetSearchSort) };
    EXPECT_EQ(calls, second);

    // A region the server does not know stops the start without a box of the checks' own.
    hooks.validatePickWord = [](int, QString &, const QString &) { return false; };
    // The password hook would still refuse, so getting Region here also shows that the region is
    // checked before the net prices.
    const CriteriaCheckResult region = CheckSearchCriteria(state, hooks);
    EXPECT_EQ(region.check, CriteriaCheck::Region);
    EXPECT_TRUE(region.caption.isEmpty());
}

// Without a hook of its own the net-price check asks the client's check-point: a protected
// net search whose password the user cancels stops the start.
TEST(SearchCriteriaChecks, NetPricesAskTheCheckPointByDefault)
{
    // Taken before the first write to Settings, which is shared beyond this test.
    ClientGlobalsGuard guard;
    // The feature is marked as protected, nothing is unlocked yet and a password is set; together
    // these make the check-point ask.
    Settings.PasswordFor |= FeatureBit::NetSearchSort;
    Settings.UnlockedFeatures = 0;
    Settings.PasswordHash = QString::fromLatin1(PasswordHash::hash(QStringLiteral("Secret")));
    // No answer is queued yet, so the first password prompt counts as cancelled.
    FakePrompts prompts;

    SearchFormState state;
    state.PriceTypeNet = true;
    EXPECT_EQ(CheckSearchCriteria(state).check, CriteriaCheck::NetPrices);
    // Must be an ASSERT, since the next line reads the first entry and the list may not be empty
    // there.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.first().kind, QStringLiteral("password"));

    // With the matching password queued, the same form passes, so the earlier cancel leaves no
    // lasting refusal.
    prompts.passwords << QStringLiteral("Secret");
    EXPECT_TRUE(CheckSearchCriteria(state).passed());
}

} // namespace
