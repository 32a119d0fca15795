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
