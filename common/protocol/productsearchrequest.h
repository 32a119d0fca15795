// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

// The request of the product search (Command::ProductSearch): a text of FieldCount fields, each
// followed by a tab, sent with its zero byte (docs/protocol.md). The client writes it from a
// tab's criteria; the stand-in reads the fields by these numbers.
namespace ProductSearchRequest {

enum Field {
    CategoryId = 0,
    Keywords = 1,
    BasicKeywordMode = 2, // "0" or "1"
    AllWords = 3,
    AnyWords = 4,
    Phrase = 5,
    ExcludeWords = 6,
    ItemName = 7,
    ItemNumbers = 8,
    ProductCodes = 9,
    ProductIds = 10,
    Themes = 11,
    Colors = 12,
    IncludeAssorted = 13, // "Y" or "N"
    LowPrice = 14, // PriceText
    HighPrice = 15, // PriceText
    Quantity = 16,
    PriceType = 17, // 'C' catalog or 'N' net
    MinPriceCode = 18, // a price-code letter, ' ' for none
    Decoration = 19,
    Origin = 20,
    Compliance = 21,
    CatalogPage = 22,
    SupplierId = 23,
    Suppliers = 24, // supplier numbers joined by '|'
    Region = 25,
    ZipCode = 26,
    Radius = 27,
    PrefGroups = 28,
    TradeshowId = 29,
    ProductionDays = 30,
    IncludeRush = 31, // "Y" or "N"
    MinRating = 32,
    Options = 33, // SearchOption bits, decimal
    FieldCount = 34
};

// A price in the general decimal form: up to 15 significant digits, '.' as decimal point, no
// grouping, no trailing zeros ("0", "12.5"). A value that is not finite is written "0".
QByteArray PriceText(double value);

} // namespace ProductSearchRequest
