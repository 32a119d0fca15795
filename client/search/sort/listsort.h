// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class QWidget;

// The match list's ways into the sort (its sort box, column headers and direction arrows):
// each shows the sort dialog or runs a direct sort on the results of the slot's tab. The
// list redraws itself from its first page when the answer says so.

// The sort key that opens the sort dialog ("Multiple Sort..."); -1 opens it as well.
inline constexpr int kMultipleSortKey = 23;

enum class ListSortEnd {
    // Nothing changed the order (refused, cancelled before any pass).
    Unsorted,
    // An ordering pass ran: the order of Results may have changed; SortState tells the sort.
    Sorted,
    // The user cancelled the proximity zip code: the sort box goes back to its first item.
    ZipCancelled,
};

// Sorts by one key in the direction (0: the key's default), or opens the dialog for -1 and
// kMultipleSortKey.
ListSortEnd SortListByKey(QWidget *owner, int slot, int key, int direction);
// The sort of the tab's SortState again with both directions reversed.
ListSortEnd ReverseListSort(QWidget *owner, int slot);

// The name of a sort, as the list's "Sorted By:" shows it: "Catalog Prices",
// "Line Name; Catalog Prices", "Default".
QString SortDescription(int key, int subKey);
