// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/sortkeys.h"

// Answers what the sort dialog and the sort need to know about a key: its name, its usual
// direction, whether it compares texts, and the dialog's item list. The three switches are
// stateless lookups with a default branch, so any int is accepted. The list is tied to the key
// numbers only by position, so a new key needs its constant, its item and its switch cases changed
// together.
QString SortKeyName(int key)
{
    switch (key) {
    case SortKey::None:
        return QStringLiteral("Default");
    case SortKey::CatalogPrice:
        return QStringLiteral("Catalog Prices");
    case SortKey::NetPrice:
        return QStringLiteral("Net Prices");
    case SortKey::ProfitAmount:
        return QStringLiteral("Profit (Amount)");
    case SortKey::ProfitPriceCode:
        return QStringLiteral("Profit (Price Code)");
    case SortKey::MinQuantity:
        return QStringLiteral("Minimum Quantity");
    case SortKey::Category:
        return QStringLiteral("Category");
    case SortKey::ItemNumber:
        return QStringLiteral("Item Number");
    case SortKey::Tpc:
        return QStringLiteral("TPC");
    case SortKey::Popularity:
        return QStringLiteral("Product Popularity");
    case SortKey::Verified:
        return QStringLiteral("Verified");
    case SortKey::StdProductionTime:
        return QStringLiteral("Std. Prod. Time");
    case SortKey::RushProductionTime:
        return QStringLiteral("Rush Prod. Time");
    case SortKey::LineName:
        return QStringLiteral("Line Name");
    case SortKey::CompanyName:
        return QStringLiteral("Company Name");
    case SortKey::SupplierId:
        return QStringLiteral("TAVO ID");
    case SortKey::Preference:
        return QStringLiteral("Preference Group");
    case SortKey::Proximity:
        return QStringLiteral("Supplier Proximity");
    case SortKey::AverageRating:
        return QStringLiteral("Supplier Ratings");
    case SortKey::OwnRating:
        return QStringLiteral("My Supplier Ratings");
    case SortKey::SupplierMatches:
        return QStringLiteral("Supplier Matches");
    // Headings end here, and so do the grouping keys 24 and 25, which have no name of their own.
    default:
        return QStringLiteral("* Unknown *");
    }
}

int DefaultDirection(int key)
{
    switch (key) {
    case SortKey::ProfitAmount:
    case SortKey::ProfitPriceCode:
    case SortKey::Popularity:
    case SortKey::Verified:
    case SortKey::AverageRating:
    case SortKey::OwnRating:
    case SortKey::SupplierMatches:
        // Descending, so the largest profit, rating or count comes first.
        return -1;
    default:
        return 1;
    }
}

bool IsTextKey(int key)
{
    switch (key) {
    case SortKey::Category:
    case SortKey::ItemNumber:
    case SortKey::Tpc:
    case SortKey::LineName:
    case SortKey::CompanyName:
        return true;
    // CategoryId lands here although Category is a text key: grouping compares the id, not the
    // rank text.
    default:
        return false;
    }
}

const QStringList &SortKeyItems()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Order is the contract: "- Category" is item 8, hence key 7, and "PRODUCT FIELDS" is
    // item 7, hence heading key 6. Inserting or removing an item shifts every key after it. The
    // wording is separate from SortKeyName, so a renamed key may need both changed.
    static const QStringList items {
        QStringLiteral("--Select--"),
        QStringLiteral("PRICING"),
        QStringLiteral("- Catalog Prices"),
        QStringLiteral("- Net Prices"),
        QStringLiteral("- Profitability by Amt"),
        QStringLiteral("- Profitability by Price Code"),
        QStringLiteral("- Minimum Quantity"),
        QStringLiteral("PRODUCT FIELDS"),
        QStringLiteral("- Category"),
        QStringLiteral("- Item Number"),
        QStringLiteral("- TPC"),
        QStringLiteral("- Popularity"),
        QStringLiteral("- Verified"),
        QStringLiteral("- Std. Production Time"),
        QStringLiteral("- Rush Production Time"),
        QStringLiteral("SUPPLIER FIELDS"),
        QStringLiteral("- Line Name"),
        QStringLiteral("- Company Name"),
        QStringLiteral("- TAVO ID"),
        QStringLiteral("- Preference Group"),
        QStringLiteral("- Proximity (supplier location)"),
        QStringLiteral("- Avg Supplier Ratings"),
        QStringLiteral("- My Supplier Ratings"),
        QStringLiteral("- Matches Per Supplier"),
    };
    return items;
}
