// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The product search (command 1001): the request, a text of 34 tab-terminated fields carrying
// the search criteria, and the reply, a status, a count, two texts and the found products as
// fixed 48-byte entries (docs/protocol.md).

// The criteria as the request carries them, in field order. Texts are sent in Windows-1252.
struct ProductSearchRequest
{
    static constexpr int kFieldCount = 34;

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

// The option bits of ProductSearchRequest::options.
namespace SearchOption {
enum : qint32 {
    Specials = 0x1,
    MadeInUsa = 0x2,
    EnvFriendly = 0x4,
    Recyclable = 0x8,
    Verified = 0x10,
    NewProducts = 0x20,
    Popular = 0x40,
    Preferred = 0x80,
    AllAudiences = 0x100,
    Blank = 0x200,
    Decorated = 0x400,
    CodedPrices = 0x800,
    Pictured = 0x1000,
    CurrentCatalogs = 0x2000,
    UnionMade = 0x4000,
    NaftaProficient = 0x8000,
    CreditCards = 0x10000,
    IncludeExcluded = 0x20000,
    MyRatingsOnly = 0x40000,
    MinorityOwned = 0x80000,
};
}

// The request text, every field followed by a tab; without the zero byte that the framing's
// text payload adds. A tab, CR or LF inside a text becomes a blank so no field can shift.
QByteArray EncodeProductSearchRequest(const ProductSearchRequest &request);
// The request from a payload (read up to its first zero byte). Nothing when it does not hold
// exactly 34 tab-terminated fields, a number field is not a number, or a one-character field
// holds more.
std::optional<ProductSearchRequest> DecodeProductSearchRequest(QByteArrayView payload);

// One found product, 48 bytes little-endian on the wire.
struct SearchReplyEntry
{
    static constexpr int kSize = 48;
    static constexpr double kNoPrice = 9999999;

    qint32 productId = 0;
    qint32 supplierId = 0;
    double catalogPrice = kNoPrice;
    double netPrice = kNoPrice;
    qint32 categoryId = 0;
    qint32 minQuantity = 0;
    qint32 popularity = 0;
    qint16 stdProductionDays = 0;
    qint16 rushProductionDays = 0;
    char priceCode = ' ';
    qint8 preference = 0;
    qint8 verified = 0;

    bool operator==(const SearchReplyEntry &) const = default;
};

struct ProductSearchReply
{
    enum Status : qint32 { Error = -1, Warning = 0, Found = 1 };

    qint32 status = Found;
    QString message; // shown with Error and Warning
    QString description;
    QList<SearchReplyEntry> entries; // the count is their number

    bool operator==(const ProductSearchReply &) const = default;
};

// The reply body: status, count, the two texts each with its zero byte, an entry 0 of zero
// bytes (which the client skips), then the entries.
QByteArray EncodeProductSearchReply(const ProductSearchReply &reply);
// The reply from its body. Nothing when the body is not exactly as long as its count and texts
// say, or the count is negative: nothing is read past the data and nothing is allocated for a
// count the data does not hold.
std::optional<ProductSearchReply> DecodeProductSearchReply(QByteArrayView body);
