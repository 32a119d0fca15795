// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QtGlobal>

// The products area's rows as plain values.

struct CategoryRow
{
    int number = 0;
    QString name;
};

struct ProductRow
{
    int productId = 0;
    int supplierId = 0;
    QString itemNumber;
    QString name;
    QString tpc; // the directory's product code
    QString category;
    bool hasPicture = false;
    bool hasBlankPicture = false; // a picture without the sample decoration
    quint32 pictureSeed = 0; // colours and details of the generated pictures
};

// What the product search reads of a product besides its row.
struct ProductDetailsRow
{
    static constexpr int kBreaks = 4;

    int productId = 0;
    int categoryId = 0;
    QString keywords; // the words it is found by, its name first
    QString themes; // blank-separated
    QString colors;
    int minQuantity = 0;
    QString priceCode; // one letter A-G, or empty
    int popularity = 0; // 0-999
    int stdDays = 0; // production time in working days
    int rushDays = 0; // 0: no rush service
    int upperDays = 0; // the top of a quoted range of days; 0: the standard days alone
    QString decoration;
    QString origin; // a two-letter country code
    QString compliance; // standards joined by '|'
    QString catalogPage;
    int options = 0; // the product's SearchOption bits
    // Price breaks: from quantities[n] on, the prices of column n; a quantity of 0 ends them
    // (a product without any is "call for price").
    int quantities[kBreaks] = {};
    double catalogPrices[kBreaks] = {};
    double netPrices[kBreaks] = {};
};

// What only the product record (commands 1003 and 1050) tells of a product, beyond its row and
// search details. Prices, pieces and run charges go with the price breaks' columns.
struct ProductRecordRow
{
    // The extra charges in the record's order: setup, repeat setup, screen, plate, die,
    // tooling, additional colour setup.
    static constexpr int kCharges = 7;

    int productId = 0;
    QString morePages; // a second catalog page
    QString imprintArea;
    QString decorationCodes; // the trade's codes of the decoration method
    // The catalog's own price-code letter where it differs from the search's discount letter:
    // "K" when the catalog prints no coded prices and the net prices stand instead.
    QString catalogPriceCode;
    double listPrices[ProductDetailsRow::kBreaks] = {};
    QString listPriceCode; // one letter, repeated per column like the price code
    int piecesPerUnit = 1;
    double charges[kCharges] = {};
    QString chargeCodes[kCharges];
    double runCharges[ProductDetailsRow::kBreaks] = {}; // per additional colour
    QString runChargeCode; // one letter per column, as the price code
    QString priceIncludes;
    QString packaging;
    int unitsPerCarton = 0;
    double cartonWeight = 0; // pounds
    QString comment;
    QString pictureVariants; // "L", "B", "LB" or empty
    bool advertised = false; // the record names the home page's fixed advertisement
    QString verifiedOn; // M/d/yyyy, for verified products
    bool endUsers = false;
};
