// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>

// The keys the product list sorts by. A key is the index of its item in the sort dialog's
// lists minus 1; the items at the headings (0, 6, 14) are no keys and sort like an unknown
// key. Keys 24 and 25 only serve the grouping passes before a sort fetches its values.
namespace SortKey {
inline constexpr int None = -1;
inline constexpr int CatalogPrice = 1;
inline constexpr int NetPrice = 2;
inline constexpr int ProfitAmount = 3;
inline constexpr int ProfitPriceCode = 4;
inline constexpr int MinQuantity = 5;
inline constexpr int Category = 7;
inline constexpr int ItemNumber = 8;
inline constexpr int Tpc = 9;
inline constexpr int Popularity = 10;
inline constexpr int Verified = 11;
inline constexpr int StdProductionTime = 12;
inline constexpr int RushProductionTime = 13;
inline constexpr int LineName = 15;
inline constexpr int CompanyName = 16;
inline constexpr int SupplierId = 17;
inline constexpr int Preference = 18;
inline constexpr int Proximity = 19;
inline constexpr int AverageRating = 20;
inline constexpr int OwnRating = 21;
inline constexpr int SupplierMatches = 22;
inline constexpr int CategoryId = 24;
inline constexpr int ProductId = 25;
} // namespace SortKey

// "Catalog Prices", "Supplier Proximity"...; "Default" for -1, "* Unknown *" for the headings
// and any other number.
QString SortKeyName(int key);
// 1 (ascending) for most keys, -1 for profit, popularity, verification, ratings and matches.
int DefaultDirection(int key);
// Keys whose values are texts fetched from the server (category, item number, TPC, line and
// company name); the others compare numbers.
bool IsTextKey(int key);
// The sort dialog's list items, "--Select--" first; item index = key + 1.
const QStringList &SortKeyItems();
