// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// The product record (commands 1003 and 1050): one line of 100 tab-separated fields, numbered
// from 0. Flags are the text "1" when set; price codes are the trade's letters, each maybe
// preceded by a digit that repeats it ("3C" is "CCC"); a code starting with "K" means the
// catalog prices are not coded and the net prices stand instead. Dates are month/day/year.
namespace ProductField {
enum : int {
    Id = 0,
    // Passed on with requests to the supplier and with the specials lookup (1026).
    ProductNumber = 1,
    SpecialsKey = 2,
    Category = 3,
    SupplierNumber = 4,
    CatalogPage = 5,
    MoreCatalogPages = 6,
    ItemNumber = 7,
    Name = 8,
    Tpc = 9,
    Description = 10,
    Keywords = 11,
    Colors = 12,
    Themes = 13,
    ImprintArea = 14,
    DecorationMethod = 15,
    // Field 16 is not read by the client.
    NotDecorated = 17,
    DecorationCodes = 18,
    // The six price columns: quantity, catalog price, pieces per unit, list price and net price
    // of column j (0-5) are the fields Quantity + j, CatalogPrice + j, PiecesPerUnit + j,
    // ListPrice + j and NetPrice + j.
    Quantity = 19,
    CatalogPrice = 25,
    PriceCode = 31,
    PiecesPerUnit = 32,
    ListPrice = 38,
    ListPriceCode = 44,
    NetPrice = 45,
    // The extra charges: each an amount followed by its price code.
    SetupCharge = 51,
    SetupChargeCode = 52,
    RepeatSetupCharge = 53,
    RepeatSetupChargeCode = 54,
    ScreenCharge = 55,
    ScreenChargeCode = 56,
    PlateCharge = 57,
    PlateChargeCode = 58,
    DieCharge = 59,
    DieChargeCode = 60,
    ToolingCharge = 61,
    ToolingChargeCode = 62,
    AddColorCharge = 63,
    AddColorChargeCode = 64,
    // The additional colour run charge of column j is AddColorRunCharge + j.
    AddColorRunCharge = 65,
    RunChargeCode = 71,
    PriceIncludes = 72,
    MadeIn = 73,
    EnvironmentFriendly = 74,
    Recyclable = 75,
    NotForAllAudiences = 76,
    // Above 1994 when the product is in a current catalog: then the year as shown and the
    // expiry date are given.
    CatalogYear = 77,
    CatalogYearText = 78,
    CatalogExpiry = 79,
    Packaging = 80,
    UnitsPerCarton = 81,
    WeightPerCarton = 82,
    ProductionTimeLow = 83,
    ProductionTimeHigh = 84,
    RushTimeLow = 85,
    RushTimeHigh = 86,
    ComplianceNote = 87,
    MoreComplianceNote = 88,
    Comment = 89,
    New = 90,
    Popular = 91,
    // Letters "L" (a picture with a sample imprint) and "B" (blank).
    PictureVariants = 92,
    NotPictured = 93,
    SpecialAvailable = 94,
    AdPictureId = 95,
    // 1 when the reader marked the product preferred.
    Preferred = 96,
    Verified = 97,
    VerifiedOn = 98,
    EndUserVisible = 99,
};
inline constexpr int PriceColumns = 6;
inline constexpr int Count = 100;
} // namespace ProductField
