// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

struct SearchFormState;

// The checks a search start passes before the criteria are copied and sent, in their order.
// Every step numbers the check as the start of a search counts its steps, so a caller and a
// test can name which one stopped it.
namespace CriteriaCheck {
inline constexpr int Passed = 0;
inline constexpr int Parentheses = 2;
inline constexpr int Quantity = 3;
inline constexpr int PriceRange = 5;
inline constexpr int ItemName = 6;
inline constexpr int Region = 8;
inline constexpr int ZipLength = 9;
inline constexpr int ZipRadius = 10;
inline constexpr int NetPrices = 11;
inline constexpr int Groups = 12;
// Not a check of the criteria: the search ran and found nothing.
inline constexpr int NoMatches = 16;
} // namespace CriteriaCheck

// What a failed check shows: an information box (caption and text; an empty caption when the
// outside already told the user, as the region check and the password do) and the control
// that gets the focus afterwards (the form's control name; empty to leave the focus).
struct CriteriaCheckResult
{
    int check = CriteriaCheck::Passed;
    QString caption;
    QString text;
    QString focus;

    bool passed() const { return check == CriteriaCheck::Passed; }
};

// The box of a search that ran and found nothing; the focus stays.
CriteriaCheckResult NoMatchesFoundResult();

// What the checks need from outside the form's values. An unset addSupplier or
// validatePickWord does nothing and lets its check pass; an unset requireFeaturePassword is
// the client's own check-point (RequireFeaturePassword), so net prices are never let through
// by a hook left out.
struct CriteriaCheckHooks
{
    // A supplier still typed in AddSuppFld is added as if "Add" was pressed; the hook edits
    // the state (adds the entry, empties the field).
    std::function<void(SearchFormState &state)> addSupplier;
    // Checks a typed word against the server's list of the kind; may put the server's
    // spelling into text. False after it told the user.
    std::function<bool(int kind, QString &text, const QString &name)> validatePickWord;
    // The check-point of a protected feature; false after a refused or cancelled password.
    std::function<bool(int featureBit)> requireFeaturePassword;
};

// Tidies the form's texts and runs the checks of a search start in order, up to the first
// that fails. The tidying stays done whatever the outcome: tabs removed and blanks trimmed
// from the typed texts (the origin first cut to its two-letter code), the prices written with
// two decimals, a typed supplier added to the list, the region in the server's spelling.
// A price that does not read as a number fails the price range check (focus on that price).
CriteriaCheckResult CheckSearchCriteria(SearchFormState &state,
                                        const CriteriaCheckHooks &hooks = {});
