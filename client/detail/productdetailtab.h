// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

#include <optional>

class QObject;
class QWidget;
class TCM;
struct ListedProduct;
struct ProductListEntry;
struct SessionRec;

// What the product detail window asks the server for on its tab's behalf. The requests pump
// events while they wait: each takes the window as guard and leaves the tab as it is once the
// guard is gone (Abandoned). Messages are the window's business.

// The entry at a 1-based position of the tab's display order; null outside it.
ProductListEntry *ListEntryAt(SessionRec &tab, int position);

// Where the supplier buttons move from the tab's current position: past the run of its
// supplier's products (step 1 forwards, -1 backwards); nothing when the list has no product
// at the current position.
std::optional<int> PositionPastSupplier(SessionRec &tab, int step);

// Makes the listed product's position the tab's current one; false when the list has no
// product there (a position past the shown ones is pulled back to the last).
bool SelectListedProduct(SessionRec &tab, const ListedProduct &product);

enum class ProductFetch {
    Fetched,
    NoConnection,
    // The server has no such product any more: the tab's product record is empty.
    Gone,
    // The product's supplier is not to be had: the product record is the new one.
    NoSupplier,
    Abandoned,
};
// Fetches the listed product into the tab's product record, marks its list entry viewed (when
// the list still holds it there) and loads its supplier, asking again with refetchSupplier.
ProductFetch FetchListedProduct(TCM *cm, SessionRec &tab, const ListedProduct &product,
                                bool refetchSupplier, const QObject *guard);

enum class PreferredSave {
    Saved,
    NoConnection,
    // The server kept the old mark.
    Refused,
    Abandoned,
};
// Sends the product's preferred mark and, once the server took it, writes it into record.
PreferredSave SaveProductPreferred(TCM *cm, QByteArray &record, bool preferred,
                                   const QObject *guard);

// Hands the screen back to the window that opened the product (none: nothing happens). The
// tab's match list first takes back the tab's own view and shows its results again, and shows
// only when it has some.
void ReturnToBackForm(SessionRec &tab, QWidget *backForm);
