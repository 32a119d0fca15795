// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;
struct SearchCriteria;

// The three texts of a search in one supplier's catalog ("Item Search").
struct ItemSearchTexts
{
    QString ItemNumber;
    QString ItemName;
    QString Keywords;

    // No text at all: the user closed the dialog without searching (or searched for nothing,
    // which means the same).
    bool isEmpty() const
    {
        return ItemNumber.isEmpty() && ItemName.isEmpty() && Keywords.isEmpty();
    }
    bool operator==(const ItemSearchTexts &) const = default;
};

// A typed text as the search takes it: trimmed and upper-cased.
QString ItemSearchText(const QString &typed);

// The criteria of an item search: everything cleared, then the supplier, the item number,
// the item name and the keywords. Tabs of the texts are dropped (the request is
// tab-separated).
void SetItemSearchCriteria(SearchCriteria &criteria, qint32 supplierId,
                           const ItemSearchTexts &texts);

// Asks the user for the texts, showing the previous ones; returns them as entered, or all
// empty when the user did not search.
using ItemSearchAsk = std::function<ItemSearchTexts(const ItemSearchTexts &previous)>;
// Runs the product search of the criteria and shows its hits; true when it found products.
using ProductSearchRun = std::function<bool(const SearchCriteria &criteria)>;

// The supplier window's "Search for Item": asks, searches the supplier's products, and while
// nothing matches says so and asks again with the same texts. Ends when products were found
// (true) or the user stopped asking (false).
bool RunItemSearch(qint32 supplierId, const ItemSearchAsk &ask, const ProductSearchRun &run,
                   QWidget *owner = nullptr);
