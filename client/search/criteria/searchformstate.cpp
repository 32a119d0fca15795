// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/searchformstate.h"

#include "client/base/decimalvalidator.h"
#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/session/searchcriteria.h"
#include "client/session/searchsession.h"
#include "common/win1252codec.h"


// Holds the form's option and rating tables and turns the form's values into the record a search
// uses. FillSearchCriteria is where the paths meet: it encodes the texts, reads the prices through
// ReadPriceText, collects the option bits through SearchOptionsOf and shortens the supplier
// entries to their leading numbers. The tables are tied to the state by position, so an item's
// place here is also its index in OtherOptions or its EntRating value.
const std::array<OtherOptionItem, 19> kOtherOptions = { {
    { "Special Offers Only", SearchOption::SpecialsOnly, "Specials Only" },
    { "Made in USA Only", SearchOption::MadeInUsa, "Made in USA" },
    { "Env. Friendly Only", SearchOption::EnvironmentallyFriendly, "Environmentally Friendly" },
    { "Recyclable Only", SearchOption::Recyclable, "Recyclable" },
    { "Verified Products Only", SearchOption::Verified, "Verified" },
    { "New Products Only", SearchOption::NewProducts, "New Products" },
    { "Popular Products Only", SearchOption::Popular, "Popular" },
    { "Preferred Products Only", SearchOption::Preferred, "Preferred" },
    { "All Audiences Only", SearchOption::AllAudiences, "All Audiences" },
    { "Blank Products Only", SearchOption::Blank, "Blank" },
    { "Decorated Products Only", SearchOption::Decorated, "Decorated" },
    { "Coded Prices Only", SearchOption::CodedPrices, "Coded Prices" },
    { "Pictured Products Only", SearchOption::Pictures, "Pictures" },
    { "Current Catalogs Only", SearchOption::CurrentCatalogs, "Current" },
    { "Union Made Only", SearchOption::UnionMade, "Union Made" },
    { "Minority Owned Only", SearchOption::MinorityOwned, "Minority-Owned" },
    { "NAFTA-Proficient Only", SearchOption::NaftaProficient, "NAFTA-Proficient" },
    { "Credit Cards Taken Only", SearchOption::CreditCards, "Credit Cards" },
    { "Include Excluded Suppliers", SearchOption::ExcludedSuppliers, "Excluded Suppliers" },
} };

const std::array<const char *, 6> kRatingItems
    = { "All", "A+ only", "A or better", "B or better", "C or better", "D or better" };
// Runs parallel to kRatingItems: item 2, "A or better", asks for "A". The two arrays must keep the
// same order.
const std::array<const char *, 6> kRatingCodes = { "", "A+", "A", "B", "C", "D" };

namespace {

QByteArray bytes(const QString &text)
{
    return Win1252Codec::fromUnicode(text);
}

// "First characters" of a control's text, as the criteria keep them.
QByteArray firstBytes(const QString &text, qsizetype count)
{
    // The count is applied to characters before the text is encoded.
    return bytes(text.left(count));
}

} // namespace

qint32 SearchOptionsOf(const SearchFormState &state)
{
    qint32 options = 0;
    for (std::size_t item = 0; item < kOtherOptions.size(); ++item) {
        // Check and bit are matched by index alone; moving an item in kOtherOptions without moving
        // its check would set another option's bit.
        if (state.OtherOptions[item])
            options |= kOtherOptions[item].bit;
    }
    // This flag has its own member in the state and no item in kOtherOptions, so the loop cannot
    // pick it up.
    if (state.UseMyRatingsOnly)
        options |= SearchOption::MyRatingsOnly;
    return options;
}

void SetKeyBasicMode(SearchFormState &state, bool basic)
{
    // Choosing the mode already in use must not count as a switch, or it would go on to empty
    // fields: Normal chosen again would clear the four basic texts.
    if (state.KeyBasicMode == basic)
        return;
    state.KeyBasicMode = basic;
    if (basic) {
        state.EntKey.clear();
    } else {
        state.EntKeyAll.clear();
        state.EntKeyAny.clear();
        state.EntKeyPhrase.clear();
        state.EntKeyExclude.clear();
    }
}

void SetSupplierLookupType(SearchFormState &state, int type)
{
    if (type >= SupplierLookup::LineName && type <= SupplierLookup::PersonalId)
        state.SupplierLookupType = type;
}

QString SupplierListEntry(int supplierNumber, int lookupType, const QString &typed)
{
    // Done before the switch, so that no lookup type can put a tab or '|' into an entry and split
    // it in the criteria line.
    const QString text = RemovePipes(RemoveTabs(typed));
    QString entry = QString::number(supplierNumber);
    switch (lookupType) {
    case SupplierLookup::TavoNumber:
        return entry;
    case SupplierLookup::Upic:
        return entry + QStringLiteral(" (UPIC: ") + text + u')';
    case SupplierLookup::Ppai:
        return entry + QStringLiteral(" (PPAI: ") + text + u')';
    case SupplierLookup::Pppc:
        return entry + QStringLiteral(" (PPPC: ") + text + u')';
    case SupplierLookup::PersonalId:
        return entry + QStringLiteral(" (Pers ID: ") + text + u')';
    // Takes LineName, Company and any type without a case of its own: the typed text gets no
    // label.
    default:
        return entry + QStringLiteral(" (") + text + u')';
    }
}

bool AddSupplierEntry(SearchFormState &state, const QString &entry)
{
    // The size is the only test; an entry already in the list is appended again.
    if (state.SuppListFld.size() >= kMaxSupplierEntries)
        return false;
    state.SuppListFld.append(entry);
    return true;
}

std::optional<double> ReadPriceText(const QString &text)
{
    const std::optional<PriceDecimal> value
        = DecimalValidator::read(text, DecimalValidator::Kind::Amount);
    return value ? std::optional<double>(value->toDouble()) : std::nullopt;
}

void FillSearchCriteria(SearchCriteria &criteria, const SearchFormState &state)
{
    // Needed before the rest because PrefGroups and MinRating are set only under a condition
    // below; otherwise a reused record could carry them over from an earlier search.
    ClearSearchCriteria(criteria);
    criteria.CategoryId = state.CategoryNumber;
    SetCriteriaText(criteria.Keywords, bytes(state.EntKey));
    // The texts of both keyword modes are copied whatever the mode is; this flag records which one
    // the form was in.
    criteria.BasicKeywordMode = state.KeyBasicMode ? 1 : 0;
    SetCriteriaText(criteria.AllWords, bytes(state.EntKeyAll));
    SetCriteriaText(criteria.AnyWords, bytes(state.EntKeyAny));
    SetCriteriaText(criteria.Phrase, bytes(state.EntKeyPhrase));
    SetCriteriaText(criteria.ExcludeWords, bytes(state.EntKeyExclude));
    SetCriteriaText(criteria.ItemName, bytes(state.EntItemName));
    SetCriteriaText(criteria.ItemNumbers, bytes(state.EntItemNum));
    SetCriteriaText(criteria.ProductCodes, bytes(state.EntTPC));
    SetCriteriaText(criteria.Themes, bytes(state.EntThm));
    SetCriteriaText(criteria.Colors, bytes(state.EntClr));
    criteria.IncludeAssorted = state.AssortedColors ? 1 : 0;
    // An empty or unreadable price becomes 0 here, the same as a typed 0. Code that must tell them
    // apart has to call ReadPriceText itself.
    criteria.LowPrice = ReadPriceText(state.EntLowP).value_or(0);
    criteria.HighPrice = ReadPriceText(state.EntHiP).value_or(0);
    criteria.Quantity = GetTabFieldInt(bytes(state.EntQty), 0);
    // PriceTypeNet alone decides: with both radios' flags set the type is 'N', and with neither it
    // is 'C'.
    criteria.PriceType = state.PriceTypeNet ? 'N' : 'C';
    // front() may not be called on an empty string, so the blank is chosen first.
    criteria.MinPriceCode = state.EntPriceCode.isEmpty()
        ? ' '
        : Win1252Codec::fromUnicode(state.EntPriceCode.front());
    SetCriteriaText(criteria.Decoration, bytes(state.EntDecorationMethod));
    // Only the first two characters are kept, so "CA Canada" would give "CA".
    SetCriteriaText(criteria.Origin, firstBytes(state.EntMadeInCountry, 2));
    SetCriteriaText(criteria.Compliance, bytes(state.EntCompliance));

    // Whole supplier numbers only: an entry that no longer fits is left out with the rest.
    QByteArray suppliers;
    for (const QString &entry : state.SuppListFld) {
        // An entry starts with its number, so "60123 (UPIC: ACME)" gives "60123". The cut counts
        // on five-digit numbers.
        const QByteArray number = firstBytes(entry, 5);
        // Counts the '|' for each entry after the first: one number takes 5 bytes, two take 11,
        // and fifty take 299. The total must stay below the array's size, and the first entry that
        // would reach it ends the loop.
        const qsizetype grown = suppliers.size() + (suppliers.isEmpty() ? 0 : 1) + number.size();
        if (grown >= qsizetype(sizeof(criteria.Suppliers)))
            break;
        if (!suppliers.isEmpty())
            suppliers += '|';
        suppliers += number;
    }
    SetCriteriaText(criteria.Suppliers, suppliers);

    SetCriteriaText(criteria.Region, bytes(state.EntRegion));
    SetCriteriaText(criteria.ZipCode, bytes(state.EntZipCode));
    criteria.Radius = GetTabFieldInt(bytes(state.EntZipRadius), 0);
    // With GroupAll set, PrefGroups stays as cleared even if PrefGroupSelection still holds a
    // choice. GroupSel is not consulted.
    if (!state.GroupAll)
        SetCriteriaText(criteria.PrefGroups, bytes(state.PrefGroupSelection));
    criteria.TradeshowId = state.TradeshowId;
    SetCriteriaText(criteria.ProductionDays, bytes(state.EntPrdTm));
    criteria.IncludeRush = state.IncludeRush ? 1 : 0;
    // Keeps the index inside kRatingCodes and skips item 0, "All", which sets no least rating.
    // Item 3 sends "B".
    if (state.EntRating > 0 && state.EntRating < int(kRatingCodes.size()))
        SetCriteriaText(criteria.MinRating, QByteArrayView(kRatingCodes[state.EntRating]));
    criteria.Options = SearchOptionsOf(state);
}
