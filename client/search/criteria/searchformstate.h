// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/wordlistcodec.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

struct SearchCriteria;

// The values of the product search form's criteria controls, without the controls: the form
// binds each control to the member of its name, and every rule about criteria (the checks,
// the copy into SearchCriteria, the criteria line, the description) works on this struct.
// Texts are the controls' texts; check boxes and radio buttons are flags (a radio pair keeps
// both, as a criteria line may set either); lists are their item indexes.
//
// A default-constructed state is the cleared form: Catalog prices, all preference groups,
// Include Rush, the Line lookup type, Normal keyword mode, rating "All", no trade show.
struct SearchFormState
{
    // The server's number of the entered category; 0 none or unknown.
    int CategoryNumber = 0;
    QString EntCat;
    QString EntKey;
    // The basic keyword fields, in use while KeyBasicMode is set.
    QString EntKeyAll;
    QString EntKeyAny;
    QString EntKeyPhrase;
    QString EntKeyExclude;
    bool KeyBasicMode = false;
    QString EntItemNum;
    QString EntItemName;
    QString EntTPC;
    QString EntThm;
    QString EntClr;
    bool AssortedColors = false;
    QString EntLowP;
    QString EntHiP;
    QString EntQty;
    bool PriceTypeCat = true;
    bool PriceTypeNet = false;
    QString EntPriceCode;
    QString EntDecorationMethod;
    QString EntMadeInCountry;
    QString EntCompliance;
    QString EntPrdTm;
    bool IncludeRush = true;
    // Item of the rating list: 0 "All" to 5 "D or better" (kRatingItems).
    int EntRating = 0;
    bool UseMyRatingsOnly = false;
    // The selected trade show: its number (0 for the empty first item) and its name.
    int TradeshowId = 0;
    QString TradeshowName;
    QString EntZipCode;
    QString EntZipRadius;
    QString EntRegion;
    bool GroupAll = true;
    bool GroupSel = false;
    // An optional "E" and preference-group digits joined by ","; empty for no choice.
    QString PrefGroupSelection;
    // The supplier being typed, not yet in the list.
    QString AddSuppFld;
    // Supplier entries: the supplier number followed by what the user looked it up by.
    QStringList SuppListFld;
    // SupplierLookup type of the checked lookup radio.
    int SupplierLookupType = 0;
    // The checks of the option list, by item (kOtherOptions).
    std::array<bool, 19> OtherOptions = {};

    bool operator==(const SearchFormState &) const = default;
};

// An item of the trade-show list after its empty first one.
struct TradeshowItem
{
    int number = 0;
    QString name;
};

// The supplier lookup types: which identifier AddSuppFld holds.
namespace SupplierLookup {
inline constexpr int LineName = 0;
inline constexpr int Company = 1;
inline constexpr int TavoNumber = 2;
inline constexpr int Upic = 3;
inline constexpr int Ppai = 4;
inline constexpr int Pppc = 5;
inline constexpr int PersonalId = 6;
} // namespace SupplierLookup

// The word-list kinds the criteria rules name: the server's list numbers.
namespace CriteriaFieldKind {
inline constexpr int Category = PickKind::Categories;
inline constexpr int Keywords = PickKind::Keywords;
inline constexpr int Themes = PickKind::Themes;
inline constexpr int Colors = PickKind::Colors;
inline constexpr int Region = PickKind::Regions;
} // namespace CriteriaFieldKind

// The longest text each control takes; the criteria arrays have room for them.
namespace SearchFieldMaxLength {
inline constexpr int EntCat = 30;
inline constexpr int EntKey = 500;
inline constexpr int BasicKeyword = 100; // each of the four
inline constexpr int EntItemNum = 100;
inline constexpr int EntItemName = 100;
inline constexpr int EntTPC = 100;
inline constexpr int EntThm = 200;
inline constexpr int EntClr = 200;
inline constexpr int Price = 8; // EntLowP, EntHiP
inline constexpr int EntQty = 8;
inline constexpr int EntPriceCode = 1;
inline constexpr int ComboText = 50; // decoration, origin, compliance
inline constexpr int EntPrdTm = 3;
inline constexpr int EntZipCode = 10;
inline constexpr int EntZipRadius = 4;
inline constexpr int EntRegion = 100;
inline constexpr int AddSuppFld = 200;
} // namespace SearchFieldMaxLength

inline constexpr int kMaxSupplierEntries = 50;

// One item of the form's option list: its caption, the SearchOption bit it sets and the word
// the criteria description uses for it.
struct OtherOptionItem
{
    const char *caption;
    qint32 bit;
    const char *word;
};
extern const std::array<OtherOptionItem, 19> kOtherOptions;

// The rating list's items and the least rating each one asks for ("" for "All").
extern const std::array<const char *, 6> kRatingItems;
extern const std::array<const char *, 6> kRatingCodes;

// The Options bits of the checked options and of UseMyRatingsOnly.
qint32 SearchOptionsOf(const SearchFormState &state);

// Switches the keyword entry mode; a switch empties the fields of the mode left (EntKey when
// going to Basic, the four basic fields when going to Normal), as the form's radios do.
void SetKeyBasicMode(SearchFormState &state, bool basic);
// Checks the lookup type 0 to 6; any other value changes nothing.
void SetSupplierLookupType(SearchFormState &state, int type);

// The entry the supplier list shows for a supplier found by a lookup: the number, then what
// the user typed ("60123 (Acme)", "60123 (UPIC: ACME)"; a TAVO number alone). The typed text
// loses its tabs and '|', which separate entries in the criteria line.
QString SupplierListEntry(int supplierNumber, int lookupType, const QString &typed);
// Appends the entry unless the list already holds kMaxSupplierEntries.
bool AddSupplierEntry(SearchFormState &state, const QString &entry);

// A price as the price fields read it, by the number fields' rule ("1,250.00" is 1250); nullopt
// for anything else ("12,50"), the empty text included.
std::optional<double> ReadPriceText(const QString &text);

// Fills the record from the form (the start of a search): ClearSearchCriteria, then every
// field the form owns. Texts go through Windows-1252 and are cut to their arrays.
void FillSearchCriteria(SearchCriteria &criteria, const SearchFormState &state);
