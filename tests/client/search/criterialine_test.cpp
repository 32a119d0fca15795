// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/criterialine.h"

#include "client/base/tabfields.h"
#include "client/search/criteria/searchformstate.h"

#include <QList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Checks that BuildCriteriaLine turns a SearchFormState into one tab-separated line and that
// ApplyCriteriaLine restores the same state from it. The round-trip tests go from state to line to
// fresh state and compare both ends. The others pin field numbers, or overwrite single fields with
// SetTabField to feed in stale, missing, older or out-of-range values. Applying needs a list of
// trade shows because the line carries a show's id in field 62 and the name is looked up; this
// list serves the tests that select a show. Some tests apply twice to one state on purpose, so
// leftovers of the first line would show.
const QList<TradeshowItem> kTradeshows
    = { { 301, QStringLiteral("Spring Expo") }, { 512, QStringLiteral("ASI Dallas") } };

// Every control set, Normal keyword mode.
SearchFormState filledNormal()
{
    SearchFormState s;
    s.CategoryNumber = 1234;
    s.EntCat = QStringLiteral("Mugs");
    s.EntKey = QStringLiteral("(red OR blue) AND ceramic");
    s.EntItemNum = QStringLiteral("A-100,B-200");
    s.EntItemName = QStringLiteral("Coffee Classic");
    s.EntTPC = QStringLiteral("TPC77");
    s.EntThm = QStringLiteral("golf");
    s.EntClr = QStringLiteral("red");
    s.AssortedColors = true;
    s.EntLowP = QStringLiteral("1.50");
    s.EntHiP = QStringLiteral("9.99");
    s.EntQty = QStringLiteral("250");
    // PriceTypeCat, IncludeRush and GroupAll are all set to false here because a fresh state has
    // them checked. Only a value that differs from the fresh state proves that the flag came from
    // the line.
    s.PriceTypeCat = false;
    s.PriceTypeNet = true;
    s.EntPriceCode = QStringLiteral("C");
    s.EntDecorationMethod = QStringLiteral("Pad printed");
    s.EntMadeInCountry = QStringLiteral("US");
    s.EntCompliance = QStringLiteral("Prop 65");
    s.EntPrdTm = QStringLiteral("5");
    s.IncludeRush = false;
    s.EntRating = 3;
    s.UseMyRatingsOnly = true;
    // The id and the name must be a pair from kTradeshows. Field 62 carries 512 and applying takes
    // the name from the list, so another name here would make the round trip fail.
    s.TradeshowId = 512;
    s.TradeshowName = QStringLiteral("ASI Dallas");
    s.EntZipCode = QStringLiteral("60601");
    s.EntZipRadius = QStringLiteral("25");
    s.EntRegion = QStringLiteral("Midwest");
    s.GroupAll = false;
    s.GroupSel = true;
    s.PrefGroupSelection = QStringLiteral("E0,2");
    // The three shapes an entry can take: number with name, number with UPIC, and number alone.
    // They travel together in field 52, joined by '|'.
    s.SuppListFld = { QStringLiteral("60123 (Acme)"), QStringLiteral("51234 (UPIC: ACME)"),
                      QStringLiteral("55555") };
    s.SupplierLookupType = SupplierLookup::Ppai;
    // Sets items 0, 2, 4 and so on and leaves the odd ones unchecked, so a flag that slips to a
    // neighbouring item changes the result. EachOptionHasItsOwnField covers the exact mapping.
    for (std::size_t item = 0; item < s.OtherOptions.size(); item += 2)
        s.OtherOptions[item] = true;
    return s;
}

SearchFormState filledBasic()
{
    // EntKey stays empty on purpose. Applying a Basic mode line empties the keyword box, so a text
    // there would be lost and the round trip would no longer compare equal.
    SearchFormState s;
    s.KeyBasicMode = true;
    s.EntKeyAll = QStringLiteral("steel travel");
    s.EntKeyAny = QStringLiteral("mug, tumbler");
    s.EntKeyPhrase = QStringLiteral("double wall");
    s.EntKeyExclude = QStringLiteral("plastic");
    // Windows-1252 letters beyond ASCII survive the line.
    s.EntCompliance = QString::fromUtf8("Conformité €");
    s.EntMadeInCountry = QStringLiteral("CN");
    s.SupplierLookupType = SupplierLookup::PersonalId;
    s.SuppListFld = { QStringLiteral("60001 (Pers ID: AC1)") };
    for (bool &option : s.OtherOptions)
        option = true;
    return s;
}

int fieldCount(const QByteArray &line)
{
    // Each field ends in a tab, the last one included, so the tabs count the fields: "a\tb\t" has
    // two of each.
    return int(line.count('\t'));
}

TEST(SearchCriteriaLine, BuildApplyBuildIsByteIdentical)
{
    SearchFormState options15To18;
    // These four items land in the scattered fields 51, 45, 44 and 34, so this case notices if the
    // higher items are skipped.
    for (int item = 15; item <= 18; ++item)
        options15To18.OtherOptions[item] = true;
    SearchFormState oneSupplierOnly;
    oneSupplierOnly.SuppListFld = { QStringLiteral("69999") };
    // With GroupAll off and GroupSel left alone, no group radio is chosen. That state must come
    // back as it is and not fall back to GroupAll.
    oneSupplierOnly.GroupAll = false;

    const std::vector<std::pair<const char *, SearchFormState>> cases = {
        { "cleared form", SearchFormState() },
        { "every control, normal mode", filledNormal() },
        { "basic mode, every option", filledBasic() },
        { "options 15 to 18 only", options15To18 },
        { "one supplier, no group radio", oneSupplierOnly },
    };
    for (const auto &[name, state] : cases) {
        SCOPED_TRACE(name);
        // The description goes to field 0 and is not part of the state, so the second build below
        // has to pass the same text to give the same bytes.
        const QByteArray first = BuildCriteriaLine(state, QStringLiteral("the description"));
        EXPECT_EQ(fieldCount(first), kCriteriaLineFields);
        EXPECT_TRUE(first.endsWith('\t'));
        EXPECT_EQ(GetTabField(first, 0), "the description");

        // Applying to a fresh state means that every value differing from the defaults can only
        // have come from the line.
        SearchFormState applied;
        ApplyCriteriaLine(applied, first, kTradeshows);
        EXPECT_TRUE(applied == state);
        // Building again also compares the written bytes, which catches a difference that
        // comparing the states would not reveal.
        EXPECT_EQ(BuildCriteriaLine(applied, QStringLiteral("the description")), first);
    }
}

TEST(SearchCriteriaLine, FieldsOfAFilledForm)
{
    const QByteArray line = BuildCriteriaLine(filledNormal(), QStringLiteral("Mugs, red"));
    // Field numbers count from 0, where the description sits, so the category number is field 1.
    // The order is not that of the form: the item name is field 4 and the item number field 5.
    // Checked flags are written as 1 and unchecked ones as 0. Fields 15 and 21 are the ends of the
    // older supplier fields, which stay empty because the suppliers go into field 52.
    const std::vector<std::pair<int, QByteArray>> fields = {
        { 1, "1234" },
        { 2, "Mugs" },
        { 3, "(red OR blue) AND ceramic" },
        { 4, "Coffee Classic" },
        { 5, "A-100,B-200" },
        { 6, "TPC77" },
        { 7, "golf" },
        { 8, "red" },
        { 9, "1" },
        { 10, "1.50" },
        { 11, "9.99" },
        { 12, "250" },
        { 13, "0" },
        { 14, "1" },
        { 15, "" },
        { 21, "" },
        { 22, "Midwest" },
        { 23, "0" },
        { 24, "1" },
        { 25, "E0,2" },
        { 26, "5" },
        { 27, "0" },
        { 28, "3" },
        { 36, "1" },
        { 48, "C" },
        { 49, "60601" },
        { 50, "25" },
        { 52, "60123 (Acme)|51234 (UPIC: ACME)|55555" },
        { 53, "4" },
        { 54, "Pad printed" },
        { 55, "US" },
        { 56, "Prop 65" },
        { 57, "0" },
        { 62, "512" },
    };
    for (const auto &[n, value] : fields)
        EXPECT_EQ(GetTabField(line, n), value) << "field " << n;
}

// The options sit in the line in an order of their own, not in item order.
TEST(SearchCriteriaLine, EachOptionHasItsOwnField)
{
    // Pairs of item and field; item 0 goes to field 33 and item 1 to field 29. Item -1 stands for
    // UseMyRatingsOnly, which is no entry of OtherOptions but has its flag, field 36, among
    // theirs.
    const std::vector<std::pair<int, int>> itemField = {
        { 0, 33 },  { 1, 29 },  { 2, 42 },  { 3, 30 },  { 4, 38 },  { 5, 32 },  { 6, 35 },
        { 7, 39 },  { 8, 43 },  { 9, 37 },  { 10, 40 }, { 11, 41 }, { 12, 46 }, { 13, 47 },
        { 14, 31 }, { 15, 51 }, { 16, 45 }, { 17, 44 }, { 18, 34 }, { -1, 36 },
    };
    // The same twenty fields as in the pairs above: 29 to 47, then 51. Fields 48 to 50 hold the
    // price code and the zip values and must stay out of this list.
    const std::vector<int> optionFields
        = { 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 51 };
    for (const auto &[item, field] : itemField) {
        SCOPED_TRACE(testing::Message() << "item " << item);
        SearchFormState state;
        if (item < 0)
            state.UseMyRatingsOnly = true;
        else
            state.OtherOptions[item] = true;
        const QByteArray line = BuildCriteriaLine(state, QString());
        // Looks at all the option fields, not just the expected one, so an option that also sets a
        // second field fails.
        for (const int f : optionFields)
            EXPECT_EQ(GetTabField(line, f), f == field ? "1" : "0") << "field " << f;

        SearchFormState applied;
        ApplyCriteriaLine(applied, line, {});
        EXPECT_TRUE(applied == state);
    }
}

TEST(SearchCriteriaLine, TabsAndLineBreaksInTextsKeepTheFields)
{
    SearchFormState state;
    // A tab is dropped, a line feed becomes a space, and the CR LF pair becomes one space, which
    // gives "redAND blue " below.
    state.EntKey = QStringLiteral("red\tAND\nblue\r\n");
    state.EntItemName = QStringLiteral("\tname");
    // The '|' separates the entries of field 52. Left inside an entry it would split that entry in
    // two on reading, so it is dropped like the tab.
    state.SuppListFld = { QStringLiteral("60123 (A|B\t)"), QStringLiteral("51234") };
    const QByteArray line = BuildCriteriaLine(state, QStringLiteral("desc\twith tab"));
    EXPECT_EQ(fieldCount(line), kCriteriaLineFields);
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_FALSE(line.contains('\r'));
    EXPECT_EQ(GetTabField(line, 0), "descwith tab");

    SearchFormState applied;
    ApplyCriteriaLine(applied, line, {});
    EXPECT_EQ(applied.EntKey, QStringLiteral("redAND blue "));
    EXPECT_EQ(applied.EntItemName, QStringLiteral("name"));
    EXPECT_EQ(applied.SuppListFld,
              QStringList({ QStringLiteral("60123 (AB)"), QStringLiteral("51234") }));
}

// The form's fields hold only what Windows-1252 carries; a text from elsewhere that holds
// more loses it, and never gains a '?' that would search for another word.
TEST(SearchCriteriaLine, ATextKeepsOnlyWhatTheLineCarries)
{
    SearchFormState state;
    // Windows-1252 has the á and the euro sign but neither the ř nor the snowman. The snowman
    // stood between two spaces, so both remain in the result.
    state.EntKey = QStringLiteral("Dvo\u0159\u00e1k \u2603 \u20ac");
    state.SuppListFld = { QStringLiteral("60123 (\u4e2d\u6587 Zo\u00eb)") };
    // This character lies beyond the 16-bit range, so the QString holds it as two code units. Both
    // have to go without leaving a '?'.
    const QByteArray line = BuildCriteriaLine(state, QStringLiteral("\U0001F600desc"));
    EXPECT_FALSE(line.contains('?'));
    EXPECT_EQ(GetTabField(line, 0), "desc");

    SearchFormState applied;
    ApplyCriteriaLine(applied, line, {});
    EXPECT_EQ(applied.EntKey, QStringLiteral("Dvo\u00e1k  \u20ac"));
    EXPECT_EQ(applied.SuppListFld, QStringList { QStringLiteral("60123 ( Zo\u00eb)") });
}

TEST(SearchCriteriaLine, AShortLineAppliesWhatItHas)
{
    // Starts from a filled form so that any control the short line fails to reset keeps a visible
    // old value.
    SearchFormState state = filledNormal();
    // Only fields 0 to 3 are present: description, category number, category and keywords.
    ApplyCriteriaLine(state, "old search\t77\tPens\tblue\t", kTradeshows);

    SearchFormState expected;
    expected.CategoryNumber = 77;
    expected.EntCat = QStringLiteral("Pens");
    expected.EntKey = QStringLiteral("blue");
    // Missing flags read as unchecked, whatever the cleared form would check.
    expected.PriceTypeCat = false;
    expected.GroupAll = false;
    expected.IncludeRush = false;
    EXPECT_TRUE(state == expected);
    // A missing field 53 resets the lookup type from Ppai to LineName, whereas a number out of
    // range leaves it alone, as OutOfRangeNumbersKeepTheFormValid shows.
    EXPECT_EQ(state.SupplierLookupType, SupplierLookup::LineName);
    EXPECT_EQ(state.TradeshowId, 0);
}

TEST(SearchCriteriaLine, TwoSuppliersInField52RefillTheList)
{
    QByteArray line = BuildCriteriaLine(SearchFormState(), QString());
    SetTabField(line, 52, "60123 (Acme)|51234");
    SearchFormState state;
    // An entry from before must be gone after applying: the line replaces the list and does not
    // add to it.
    state.SuppListFld = { QStringLiteral("59999") };
    ApplyCriteriaLine(state, line, {});
    EXPECT_EQ(state.SuppListFld,
              QStringList({ QStringLiteral("60123 (Acme)"), QStringLiteral("51234") }));

    // Up to the first empty part, and never more entries than the list holds.
    SetTabField(line, 52, "60001||60002");
    ApplyCriteriaLine(state, line, {});
    EXPECT_EQ(state.SuppListFld, QStringList({ QStringLiteral("60001") }));
    QByteArrayList many;
    // Sixty numbers from 60000 on. The last one kept is 60049, the fiftieth, so the surplus is cut
    // from the end.
    for (int i = 0; i < 60; ++i)
        many.append(QByteArray::number(60000 + i));
    SetTabField(line, 52, many.join('|'));
    ApplyCriteriaLine(state, line, {});
    EXPECT_EQ(state.SuppListFld.size(), kMaxSupplierEntries);
    EXPECT_EQ(state.SuppListFld.last(), QStringLiteral("60049"));
}

TEST(SearchCriteriaLine, OldSupplierFieldsAreLookedUpByTheirTypes)
{
    QByteArray line = BuildCriteriaLine(SearchFormState(), QString());
    const char *texts[] = { "Acme Line", "123456", "P-9", "MY1", "ACMU", "Acme Inc", "60123" };
    // Fills fields 15 to 21, one text for each kind of supplier lookup.
    for (int i = 0; i < 7; ++i)
        SetTabField(line, 15 + i, texts[i]);
    SetTabField(line, 52, "55555");

    std::vector<std::pair<int, QString>> lookups;
    // Stands in for the supplier lookup. It notes what was asked and adds an entry numbered 50000
    // plus the type, so the list itself shows which type produced each entry.
    const AddSupplierHook hook = [&](SearchFormState &state, int type, const QString &text) {
        lookups.emplace_back(type, text);
        return AddSupplierEntry(state, SupplierListEntry(50000 + type, type, text));
    };
    SearchFormState state;
    ApplyCriteriaLine(state, line, {}, hook);

    // The lookups run in field order, and the types do not rise with it: field 15 is type 0, field
    // 16 type 4, and field 21 type 2.
    const std::vector<std::pair<int, QString>> expected = {
        { 0, QStringLiteral("Acme Line") }, { 4, QStringLiteral("123456") },
        { 5, QStringLiteral("P-9") },       { 6, QStringLiteral("MY1") },
        { 3, QStringLiteral("ACMU") },      { 1, QStringLiteral("Acme Inc") },
        { 2, QStringLiteral("60123") },
    };
    EXPECT_EQ(lookups, expected);
    // The looked-up entries come first, then those of field 52.
    ASSERT_EQ(state.SuppListFld.size(), 8);
    EXPECT_EQ(state.SuppListFld.first(), QStringLiteral("50000 (Acme Line)"));
    // The entry for type 2 is the bare number, without the searched text in parentheses that type
    // 0 gets.
    EXPECT_EQ(state.SuppListFld.at(6), QStringLiteral("50002"));
    EXPECT_EQ(state.SuppListFld.last(), QStringLiteral("55555"));
}

TEST(SearchCriteriaLine, TradeShowFollowsTheList)
{
    QByteArray line = BuildCriteriaLine(SearchFormState(), QString());
    SearchFormState state;
    SetTabField(line, 62, "301");
    ApplyCriteriaLine(state, line, kTradeshows);
    EXPECT_EQ(state.TradeshowId, 301);
    EXPECT_EQ(state.TradeshowName, QStringLiteral("Spring Expo"));

    // A show the list no longer holds leaves the empty item selected.
    SetTabField(line, 62, "999");
    // The state still holds show 301 from the first apply, so both the id and the name must be
    // actively cleared.
    ApplyCriteriaLine(state, line, kTradeshows);
    EXPECT_EQ(state.TradeshowId, 0);
    EXPECT_TRUE(state.TradeshowName.isEmpty());
}

TEST(SearchCriteriaLine, KeywordModeFollowsTheLine)
{
    // A line from the Basic mode empties the keyword box of a form in Normal mode...
    QByteArray line = BuildCriteriaLine(filledBasic(), QString());
    // Puts a text where a Basic mode line has none, to show that the mode in the line decides and
    // not whether field 3 is empty.
    SetTabField(line, 3, "stale keywords");
    SearchFormState state;
    ApplyCriteriaLine(state, line, {});
    EXPECT_TRUE(state.KeyBasicMode);
    EXPECT_TRUE(state.EntKey.isEmpty());
    EXPECT_EQ(state.EntKeyAll, QStringLiteral("steel travel"));

    // ...and a Normal line keeps its keywords in a form that was in Basic mode.
    ApplyCriteriaLine(state, BuildCriteriaLine(filledNormal(), QString()), kTradeshows);
    EXPECT_FALSE(state.KeyBasicMode);
    EXPECT_EQ(state.EntKey, QStringLiteral("(red OR blue) AND ceramic"));
    // The Basic mode texts of the first line must not linger once a Normal line has been applied.
    EXPECT_TRUE(state.EntKeyAll.isEmpty());
}

TEST(SearchCriteriaLine, OutOfRangeNumbersKeepTheFormValid)
{
    QByteArray line = BuildCriteriaLine(SearchFormState(), QString());
    SetTabField(line, 28, "9");
    SetTabField(line, 53, "7");
    SearchFormState state;
    // Starts from a type other than LineName, so that keeping the old type can be told from
    // resetting it. The rating behaves differently: 9 becomes 0.
    state.SupplierLookupType = SupplierLookup::Upic;
    ApplyCriteriaLine(state, line, {});
    EXPECT_EQ(state.EntRating, 0);
    EXPECT_EQ(state.SupplierLookupType, SupplierLookup::Upic);
}

} // namespace
