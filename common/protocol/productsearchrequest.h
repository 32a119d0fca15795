// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// The request of the product search (Command::ProductSearch): a text of FieldCount fields, each
// followed by a tab, sent with its zero byte (docs/protocol.md). The client writes it from a
// tab's criteria; the stand-in reads it back. Its reply is in productsearchreply.h.

// The criteria as the request carries them, in field order. Texts go out in Windows-1252.
struct ProductSearchRequest
{
    // The field numbers of the request text.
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
        LowPrice = 14, // ProductSearchPriceText
        HighPrice = 15, // ProductSearchPriceText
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

    qint32 categoryId = 0;
    QString keywords;
    bool basicKeywordMode = false;
    QString allWords;
    QString anyWords;
    QString phrase;
    QString excludeWords;
    QString itemName;
    QString itemNumbers; // separated by ','
    QString productCodes;
    QString productIds; // separated by ','
    QString themes;
    QString colors;
    bool includeAssorted = false;
    double lowPrice = 0;
    double highPrice = 0;
    qint32 quantity = 0;
    char priceType = 'C'; // 'C' catalog, 'N' net
    char minPriceCode = ' '; // ' ' none
    QString decoration;
    QString origin; // a two-letter country code
    QString compliance;
    QString catalogPage;
    qint32 supplierId = 0;
    QString suppliers; // supplier numbers joined by '|'
    QString region;
    QString zipCode;
    qint32 radius = 0; // miles
    QString prefGroups; // an optional 'E', then group digits
    qint32 tradeShowId = 0;
    QString productionDays;
    bool includeRush = false;
    QString minRating;
    qint32 options = 0; // SearchOption bits

    bool operator==(const ProductSearchRequest &) const = default;
};

// The bits of ProductSearchRequest::options (and of the client's SearchCriteria::Options).
// They do not follow the order of the search form's option list: its item 15 (minority owned)
// sets 0x80000, and items 16 to 18 the bits from 0x8000.
namespace SearchOption {
inline constexpr qint32 SpecialsOnly = 0x1;
inline constexpr qint32 MadeInUsa = 0x2;
inline constexpr qint32 EnvironmentallyFriendly = 0x4;
inline constexpr qint32 Recyclable = 0x8;
inline constexpr qint32 Verified = 0x10;
inline constexpr qint32 NewProducts = 0x20;
inline constexpr qint32 Popular = 0x40;
inline constexpr qint32 Preferred = 0x80;
inline constexpr qint32 AllAudiences = 0x100;
inline constexpr qint32 Blank = 0x200;
inline constexpr qint32 Decorated = 0x400;
inline constexpr qint32 CodedPrices = 0x800;
inline constexpr qint32 Pictures = 0x1000;
inline constexpr qint32 CurrentCatalogs = 0x2000;
inline constexpr qint32 UnionMade = 0x4000;
inline constexpr qint32 NaftaProficient = 0x8000;
inline constexpr qint32 CreditCards = 0x10000;
inline constexpr qint32 ExcludedSuppliers = 0x20000;
inline constexpr qint32 MyRatingsOnly = 0x40000;
inline constexpr qint32 MinorityOwned = 0x80000;
} // namespace SearchOption

// A price in the general decimal form: up to 15 significant digits, '.' as decimal point, no
// grouping, no trailing zeros ("0", "12.5"). Zero of either sign and a value that is not
// finite are written "0".
QByteArray ProductSearchPriceText(double value);

// The request text, every field followed by a tab; without the zero byte that the framing's
// text payload adds. Texts go as they stand, except that a tab or zero byte in one is dropped
// so no field can shift the ones after it. A priceType that is zero or a tab is sent as 'C', a
// minPriceCode that is zero or a tab as ' '.
QByteArray EncodeProductSearchRequest(const ProductSearchRequest &request);
// The request from a payload (read up to its first zero byte). Nothing when it does not hold
// exactly FieldCount tab-terminated fields, a number field is not a number, or a one-character
// field holds more.
std::optional<ProductSearchRequest> DecodeProductSearchRequest(QByteArrayView payload);
