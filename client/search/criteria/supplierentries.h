// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Adding a supplier to the criteria's supplier list by a lookup, as the form's Add button and
// a criteria line of the old layout do: what the typed text is looked up by, the server's
// lookup code, and the outcome of one lookup. The lookups themselves are the caller's.

// The lookup type the Add button uses: a typed supplier number (IsTypedSupplierNumber) wins
// over a line or company name; every other type stays.
int SupplierAddLookupType(int checkedType, const QString &typed);

// The typed text as it is looked up and shown: trimmed, without tabs and '|'.
QString SupplierAddText(const QString &typed);

// The server's code for a lookup by name, UPIC, PPAI or PPPC (SupplierLookup type 0, 1, 3, 4
// or 5); a type out of range is looked up as a line name.
int SupplierLookupCode(int type);

// The number of the supplier the text names, by lookup type: 0 when there is none, nullopt
// when the lookup could not be made (the connect attempt or the request has said why).
using SupplierNumberLookup = std::function<std::optional<int>(int type, const QString &text)>;

enum class SupplierAddOutcome {
    Added, // the entry is the list's last
    ListFull, // the list holds kMaxSupplierEntries: nothing was asked
    NotFound, // no supplier: the user is told
    LookupFailed, // nothing to tell: the text stays for another try
};

// Looks the text up and appends the supplier's entry (SupplierListEntry). A TAVO number is
// taken as typed, without a lookup.
SupplierAddOutcome AddLookedUpSupplier(QStringList &list, int type, const QString &text,
                                       const SupplierNumberLookup &lookup);
