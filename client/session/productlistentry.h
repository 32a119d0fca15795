// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QtGlobal>

// One found product as the tab keeps it in SessionRec::Results. The search run copies the
// server's fields; the others start at 0 and are filled later by the sorts (ratings, matches
// per supplier, distance), the product detail window (Viewed) and the match list (Tagged).
struct ProductListEntry
{
    qint32 ProductId = 0;
    qint32 SupplierId = 0;
    // 9999999 means the product has no price.
    double CatalogPrice = 0;
    double NetPrice = 0;
    qint32 CategoryId = 0;
    qint32 MinQuantity = 0;
    qint32 Popularity = 0;
    qint32 RatingValue = 0;
    qint32 MatchValue = 0;
    float Distance = 0;
    // Working days; 0 unknown (standard) or none (rush).
    qint16 StdProductionDays = 0;
    qint16 RushProductionDays = 0;
    char PriceCode = 0;
    qint8 Preference = 0;
    qint8 Verified = 0;
    quint8 Viewed = 0;
    quint8 Tagged = 0;

    bool operator==(const ProductListEntry &) const = default;
};

// A product of a tab's match list as the list hands it to the product detail: its 1-based
// display position (in ResultOrder) and its id. The detail fetches that product and takes the
// position as the tab's current one.
struct ListedProduct
{
    int position = 0;
    qint32 productId = 0;

    bool operator==(const ListedProduct &) const = default;
};
