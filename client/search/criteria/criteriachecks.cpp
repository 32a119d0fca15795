// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/criteriachecks.h"

#include "client/base/featurepassword.h"
#include "client/base/pricecodes.h"
#include "client/base/searchterms.h"
#include "client/base/texthelpers.h"
#include "client/search/criteria/searchformstate.h"

namespace {

// Decides whether a search may start, editing the form's state on the way. The texts are tidied
// first, then the checks run in a fixed order and the first failure is returned with its number,
// box texts and the control to focus. The order matters because later checks read what earlier
// steps wrote, such as trimmed texts and reformatted prices. Hooks stand in for what needs a
// server, a password or the supplier list, and they are reached only when the checks before them
// have passed. A search that ran and found nothing is reported in the same shape.
CriteriaCheckResult failed(int check, const QString &caption, const QString &text,
                           const QString &focus)
{
    return { check, caption, text, focus };
}

// trimmed() would drop tabs at the ends by itself; RemoveTabs is there for those inside the text,
// because tabs separate the fields of the criteria line.
void tidy(QString &text)
{
    text = RemoveTabs(text).trimmed();
}

// Edits the fields in place through pointers. EntCat and EntZipRadius are not in the list, so the
// checks below see them as the form left them.
void tidyTypedTexts(SearchFormState &state)
{
    // Cut before the tidying, so only the first two characters are ever looked at; a shorter text
    // stays as it is.
    state.EntMadeInCountry = state.EntMadeInCountry.left(2);
    for (QString *text :
         { &state.EntKey,           &state.EntKeyAll,     &state.EntKeyAny,
           &state.EntKeyPhrase,     &state.EntKeyExclude, &state.EntThm,
           &state.EntClr,           &state.EntItemNum,    &state.EntItemName,
           &state.EntTPC,           &state.EntLowP,       &state.EntHiP,
           &state.EntQty,           &state.EntPriceCode,  &state.EntDecorationMethod,
           &state.EntMadeInCountry, &state.EntCompliance, &state.EntRegion,
           &state.EntZipCode,       &state.EntPrdTm }) {
        tidy(*text);
    }
}

// The item name repeats the category, or the category without its last letter (a plural):
// "pen" with "Pens". A longer item name, or a shorter one that is only a beginning, passes.
bool itemNameRepeatsCategory(const QString &itemName, const QString &category)
{
    // The empty test matters: a one-letter category without its last letter is empty and would
    // equal an empty item name.
    if (itemName.isEmpty() || category.isEmpty() || category.size() < itemName.size())
        return false;
    // "pen" equals "Pens" without its s, whatever the case. "Pe" matches neither form and passes,
    // as does "Glass" with "Glasses", where two letters differ.
    return itemName.compare(category, Qt::CaseInsensitive) == 0
        || itemName.compare(category.chopped(1), Qt::CaseInsensitive) == 0;
}

} // namespace

// Each check returns at once, so a later step runs only on criteria that passed the earlier ones:
// a typed supplier, for one, is not added while the price range is wrong.
CriteriaCheckResult CheckSearchCriteria(SearchFormState &state, const CriteriaCheckHooks &hooks)
{
    // Has to come first: the checks below test for empty texts, and a quantity of blanks must
    // count as missing.
    tidyTypedTexts(state);

    // Whichever of the three texts is unbalanced, the focus goes to the keyword field.
    if (!ParenthesesBalanced(state.EntKey) || !ParenthesesBalanced(state.EntClr)
        || !ParenthesesBalanced(state.EntThm)) {
        return failed(CriteriaCheck::Parentheses, QStringLiteral("Oops!"),
                      QStringLiteral("You do not have the correct number of parentheses in your "
                                     "keyword, theme, or color entry.  You should have the same "
                                     "number of left parentheses as you do right parentheses."),
                      QStringLiteral("EntKey"));
    }

    // One price is enough to need a quantity; a quantity without a price passes.
    if ((!state.EntLowP.isEmpty() || !state.EntHiP.isEmpty()) && state.EntQty.isEmpty()) {
        return failed(CriteriaCheck::Quantity, QStringLiteral("Missing Quantity"),
                      QStringLiteral("In order to search by price, you need to enter a quantity "
                                     "so that TAVO Zidede will know which column of the pricing "
                                     "to use."),
                      QStringLiteral("EntQty"));
    }

    // Rewritten before they are read, so the range check judges the same text that the criteria
    // will carry: 5 is checked and sent as 5.00.
    state.EntLowP = FormatPriceEntry(state.EntLowP);
    state.EntHiP = FormatPriceEntry(state.EntHiP);

    const QString priceRangeCaption = QStringLiteral("Invalid Price Range");
    const QString priceRangeText = QStringLiteral(
        "Your price range isn't valid.  The low price must be less than or equal to the high "
        "price.  If you do not enter a decimal point, the entered price is considered to be in "
        "dollars.");
    const std::optional<double> low = ReadPriceText(state.EntLowP);
    const std::optional<double> high = ReadPriceText(state.EntHiP);
    // A missing value is an error only when the field holds text; an empty price leaves that end
    // of the range open.
    if (!state.EntLowP.isEmpty() && !low) {
        return failed(CriteriaCheck::PriceRange, priceRangeCaption, priceRangeText,
                      QStringLiteral("EntLowP"));
    }
    if (!state.EntHiP.isEmpty() && !high) {
        return failed(CriteriaCheck::PriceRange, priceRangeCaption, priceRangeText,
                      QStringLiteral("EntHiP"));
    }
    // Needs both ends. 5.00 to 5.00 passes, 10.00 to 5.00 fails with the focus on the low price.
    if (low && high && *low > *high) {
        return failed(CriteriaCheck::PriceRange, priceRangeCaption, priceRangeText,
                      QStringLiteral("EntLowP"));
    }

    if (itemNameRepeatsCategory(state.EntItemName, state.EntCat)) {
        return failed(CriteriaCheck::ItemName, QStringLiteral("Oops"),
                      QStringLiteral("The item name field is for a particular product's item "
                                     "brand name.  You should not put the category name in this "
                                     "field."),
                      QStringLiteral("EntItemName"));
    }

    // Trimmed here because the tidying does not cover this field. The hook reports no outcome, so
    // the checks go on whatever it did.
    if (!state.AddSuppFld.trimmed().isEmpty() && hooks.addSupplier)
        hooks.addSupplier(state);

    // The hook gets the state's own text, so a corrected spelling lands directly in the criteria.
    if (!state.EntRegion.isEmpty() && hooks.validatePickWord
        && !hooks.validatePickWord(CriteriaFieldKind::Region, state.EntRegion,
                                   QStringLiteral("geographic region"))) {
        return failed(CriteriaCheck::Region, {}, {}, {});
    }

    // Counts characters, not digits: "1234" is refused, while "12345" and longer postal codes
    // pass.
    if (!state.EntZipCode.isEmpty() && state.EntZipCode.size() < 5) {
        return failed(CriteriaCheck::ZipLength, QStringLiteral("Zip Too Short"),
                      QStringLiteral("The zip/postal code you entered is not long enough. Please "
                                     "check your entry."),
                      QStringLiteral("EntZipCode"));
    }

    // Only a radius without a zip code is refused; a zip code without a radius passes.
    if (!state.EntZipRadius.isEmpty() && state.EntZipCode.isEmpty()) {
        return failed(CriteriaCheck::ZipRadius, QStringLiteral("Zip Missing"),
                      QStringLiteral("To perform a zip code search, you must enter both a "
                                     "zip/postal code as well as the radius in miles."),
                      QStringLiteral("EntZipCode"));
    }

    // Placed after the checks above, so the password is asked for only once they have passed.
    if (state.PriceTypeNet) {
        const bool unlocked = hooks.requireFeaturePassword
            ? hooks.requireFeaturePassword(FeatureBit::NetSearchSort)
            : RequireFeaturePassword(FeatureBit::NetSearchSort, false);
        if (!unlocked)
            return failed(CriteriaCheck::NetPrices, {}, {}, {});
    }

    // The focus is left alone, as the choice is made through a link rather than a field.
    if (state.GroupSel && state.PrefGroupSelection.isEmpty()) {
        return failed(CriteriaCheck::Groups, QStringLiteral("Oops"),
                      QStringLiteral("In order to search for a particular supplier preference "
                                     "group, you need to click the \"Selected Groups\" link and "
                                     "choose at least one preference group.  Otherwise, choose "
                                     "\"All\" to search all suppliers."),
                      {});
    }

    // A default result carries the number Passed, which is what passed() tests.
    return {};
}

// passed() is false for this result too, although it stands for a search that ran.
CriteriaCheckResult NoMatchesFoundResult()
{
    return failed(CriteriaCheck::NoMatches, QStringLiteral("No Matches Found"),
                  QStringLiteral("No matching products were found.  Try removing some of your "
                                 "criteria or adding more keywords with an OR between them to "
                                 "widen your search.  Remember that you can follow part of a "
                                 "keyword with a star (*) to perform a wildcard search and find "
                                 "more products."),
                  {});
}
