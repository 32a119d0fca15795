// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

struct SearchFormState;
struct TradeshowItem;

// The criteria line: the form's criteria as one 8-bit line of 63 fields, each followed by a
// tab, that the search history, the default search, saved searches and a tab opened on a
// search keep. Field 0 only names the line; the rest are the controls' values, so writing a
// line and reading it back into a form gives the same line again.
inline constexpr int kCriteriaLineFields = 63;

// Writes the line for the form as it stands. A text never breaks the line: its tabs are
// dropped and its line breaks become blanks (a carriage return is dropped), and a supplier
// entry also loses its '|', which separates the entries of field 52. A character Windows-1252
// does not carry is left out (the form's fields hold none), never written as '?'.
QByteArray BuildCriteriaLine(const SearchFormState &state, const QString &description);

// Looks a supplier up by a lookup type and adds its entry to the form's supplier list; what
// a line of the old layout names in fields 15 to 21. False when it was not added.
using AddSupplierHook
    = std::function<bool(SearchFormState &state, int lookupType, const QString &text)>;

// Puts a line into the form. Missing fields read as empty, 0 or unchecked, so a short line
// applies what it has. The supplier list is replaced (at most kMaxSupplierEntries entries);
// the trade show is the first of tradeshows carrying the line's number, or none when the
// list no longer holds it. Without addSupplier, fields 15 to 21 are ignored. The keyword
// mode switches as the form's radios do (SetKeyBasicMode) before the basic fields are set.
void ApplyCriteriaLine(SearchFormState &state, QByteArrayView line,
                       const QList<TradeshowItem> &tradeshows,
                       const AddSupplierHook &addSupplier = {});
