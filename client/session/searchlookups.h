// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <optional>

class QComboBox;

// Server look-ups of the search forms. Each first makes sure of a logged-in connection
// (TCM::EnsureConnected); without one it gives its "nothing" value and says nothing itself
// (the connect attempt reports its own failures).

// The number of the category (command 1016); 0 for an empty text or without a connection.
int LookupCategoryNumber(const QString &category);
// The number of the supplier the server finds by the identifier (command 1086); 0 when none
// is found or without a connection. The kinds: 1 company name, 2 line name, 4 UPIC, 5 PPAI
// number, 6 PPPC number. Tells the user when the supplier has no active products.
int CheckSupplierHasProducts(int lookupKind, const QString &identifier);
// The same, telling a lookup that failed (nullopt: no connection, no whole reply, a reply
// without a supplier number) from a supplier that is not found (0). A failed lookup says
// nothing itself (the connect attempt and the request report their own failures); the
// notice about products follows a reply only. The identifier loses its tabs, which would
// break the payload's fields.
std::optional<int> LookUpSupplierWithProducts(int lookupKind, const QString &identifier);
// Empties the box and fills it with the entries of the server's list (command 1055; kind 0 the
// states, 1 the countries), up to the first empty entry; false without a connection.
bool FillComboFromServer(QComboBox *combo, int listKind);
