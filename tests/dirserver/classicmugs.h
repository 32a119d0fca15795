// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/productrecordfields.h"

// A field of a record and the text the stand-in puts in it.
struct SampleFieldValue
{
    // Kept as a plain int because entries use sums such as Quantity + 2 to reach later columns of
    // a field group.
    int field;
    // Points at a string literal, which lives as long as the program. The text is the record's
    // exact form, so "0.00" and an empty string are different values.
    const char *value;
};

// Classic Mugs (500001), Acme's first fixed sample product, as every record the stand-in sends
// of it: each field the match list, the detail window, its report and its text read.
namespace ClassicMugs {
using namespace ProductField;
// Each entry pins one field of the record, addressed by its field number and not by its place in
// this array. Price columns sit at consecutive numbers from a base: Quantity, + 1 and + 2 hold
// 100, 250 and 500, the same offsets in CatalogPrice hold 2.50, 2.10 and 1.85, and offset 3 is
// blank. NetPrice follows from those prices: 2.50, 2.10 and 1.85 times 0.60 give 1.50, 1.26 and
// 1.11, so they must change together. Supplier 50001, page 12 and the special mark agree with what
// the picture tests expect of Classic Mugs.
inline constexpr SampleFieldValue kFields[] = {
    { Id, "500001" },
    { Category, "Mugs" },
    { SupplierNumber, "50001" },
    { CatalogPage, "12" },
    { MoreCatalogPages, "" },
    { ItemNumber, "AC-1001" },
    { Name, "Classic Mugs" },
    { Tpc, "5000011" },
    { Keywords, "coffee ceramic mug tumbler" },
    { Colors, "White, Red" },
    { Themes, "Corporate" },
    { ImprintArea, "3\" W x 2.5\" H" },
    { DecorationMethod, "Screen printed" },
    { 16, "" },
    { NotDecorated, "0" },
    { DecorationCodes, "SP1" },
    { Quantity, "100" },
    { Quantity + 1, "250" },
    { Quantity + 2, "500" },
    { Quantity + 3, "" },
    { CatalogPrice, "2.50" },
    { CatalogPrice + 1, "2.10" },
    { CatalogPrice + 2, "1.85" },
    { CatalogPrice + 3, "" },
    { PriceCode, "3C" },
    { PiecesPerUnit, "1" },
    { PiecesPerUnit + 2, "1" },
    { PiecesPerUnit + 3, "" },
    { ListPrice, "3.25" },
    { ListPrice + 1, "2.75" },
    { ListPrice + 2, "2.40" },
    { ListPrice + 3, "" },
    { ListPriceCode, "3C" },
    // Code C: 60% of the catalog price.
    { NetPrice, "1.50" },
    { NetPrice + 1, "1.26" },
    { NetPrice + 2, "1.11" },
    { NetPrice + 3, "" },
    { SetupCharge, "55.00" },
    { SetupChargeCode, "V" },
    { RepeatSetupCharge, "27.50" },
    { RepeatSetupChargeCode, "V" },
    { ScreenCharge, "0.00" },
    { ScreenChargeCode, "" },
    { PlateCharge, "18.00" },
    { PlateChargeCode, "V" },
    { DieCharge, "0.00" },
    { ToolingCharge, "0.00" },
    { AddColorCharge, "40.00" },
    { AddColorChargeCode, "V" },
    { AddColorRunCharge, "0.20" },
    { AddColorRunCharge + 1, "0.18" },
    { AddColorRunCharge + 2, "0.15" },
    { AddColorRunCharge + 3, "" },
    { RunChargeCode, "3C" },
    { PriceIncludes, "One colour imprint in one location" },
    { MadeIn, "United States" },
    { EnvironmentFriendly, "0" },
    { Recyclable, "0" },
    { NotForAllAudiences, "0" },
    { CatalogYear, "2026" },
    { CatalogYearText, "2026" },
    { CatalogExpiry, "1/31/2027" },
    { Packaging, "Individually boxed" },
    { UnitsPerCarton, "36" },
    { WeightPerCarton, "28.5" },
    { ProductionTimeLow, "5" },
    { ProductionTimeHigh, "7" },
    { RushTimeLow, "2" },
    { RushTimeHigh, "3" },
    { ComplianceNote, "FDA" },
    { MoreComplianceNote, "Prop 65" },
    { Comment, "Dishwasher safe on the top rack." },
    { New, "0" },
    { Popular, "1" },
    { PictureVariants, "LB" },
    { NotPictured, "0" },
    { SpecialAvailable, "1" },
    { Preferred, "0" },
    { Verified, "1" },
    { VerifiedOn, "3/2/2026" },
    { EndUserVisible, "" },
};
} // namespace ClassicMugs
