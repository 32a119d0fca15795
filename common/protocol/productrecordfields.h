// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// The product record (commands 1003 and 1050): one line of 100 tab-separated fields. The
// numbers of the fields the client reads so far; flags are the integer 1 when set.
namespace ProductField {
enum : int {
    Id = 0,
    Category = 3,
    SupplierNumber = 4,
    CatalogPage = 5,
    MoreCatalogPages = 6,
    ItemNumber = 7,
    Name = 8,
    Tpc = 9,
    Description = 10,
    Keywords = 11,
    // The six price columns: quantity, catalog price, pieces per unit and net price of column j
    // are the fields Quantity + j, CatalogPrice + j, PiecesPerUnit + j and NetPrice + j.
    Quantity = 19,
    CatalogPrice = 25,
    PriceCode = 31,
    PiecesPerUnit = 32,
    NetPrice = 45,
    CatalogYear = 78,
    New = 90,
    SpecialAvailable = 94,
    Verified = 97,
};
inline constexpr int PriceColumns = 6;
inline constexpr int Count = 100;
} // namespace ProductField
