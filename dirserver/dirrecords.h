// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// Rows of the stand-in's database as plain values. Texts are Unicode here; the handlers turn
// them into the wire's Windows-1252 bytes.

// One login account with the data its session start and account information carry.
struct AccountRecord
{
    int companyId = 0; // the account number the login reply returns
    QString loginId;
    QByteArray passwordHash; // AccountPassword::hash
    int subtype = 0;
    int mainAccount = 0;
    bool accountAllowed = true; // false: the login is answered "ACCT_NOT_ALLOWED"
    bool loginAccess = true; // false: "LOGIN_NO_ACCESS"
    QString companyName;
    QString contact;
    QString title;
    QString mailAddress;
    QString mailCity;
    QString mailState;
    QString mailZip;
    QString mailCountry;
    QString phone;
    QString fax;
    QString email;
    int distLogoId = 0;
    QString distLogoLink;
    QString alertText;
    QString alertLink;
    bool alertOnceDaily = false;
    bool forceKeepAlive = false;
    int features = 0; // session-start field 90, see docs/protocol.md
    QString currencyCode;
    QString storeUrl; // empty: no web store
    QString presentationUrl; // empty: no presentation site
    QStringList prefGroupLabels; // five
};

struct NewsItem
{
    QString text;
    QString link;
};

struct AdSlot
{
    int adId = 0;
    bool hasLink = false;
};

// One entry of a home-page list: a name and the number or code it leads to.
struct HomeListItem
{
    QString name;
    QString ref;
};

struct CurrencyRecord
{
    QString code;
    QString symbol;
    double factor = 1.0;
};

// The home-page lists, kept in one table by this name.
enum class HomeList { TopCategories, TopProducts, NewSuppliers, TradeShows };

// One grade of a supplier's ratings and the number of reports it averages; an empty grade is
// no grade.
struct SupplierRating
{
    QString grade;
    int count = 0;
};

// One supplier of the directory. A "row", not a record: the supplier record the client reads
// is the text the handlers build from this row and the user's own pricing.
struct SupplierRow
{
    // The order of SupplierRow::ratings.
    enum Rating { Overall, CustomerService, Delivery, ProductQuality, Decoration, Problems };

    int supplierId = 0;
    QString companyName;
    QString lineName;
    QString owner;
    QString contact; // may be empty: the owner is the contact then
    QString mailAddress;
    QString mailCity;
    QString mailState;
    QString mailZip;
    QString mailCountry; // "US" or "CANADA"
    QString phone;
    QString tollFreePhone;
    QString fax;
    QString tollFreeFax;
    QString currencyCode;
    QString ppaiNumber;
    QString upic;
    QString pppcNumber;
    QString email;
    QString web;
    bool newSupplier = false;
    std::array<SupplierRating, 6> ratings;
};

// What one account has set for the prices of one supplier.
struct SupplierPricing
{
    int companyId = 0;
    int supplierId = 0;
    QString catalogKind; // 'P', 'L', 'X', 'Q' or empty
    int catalogPercent = 0;
    QString netKind;
    int netPercent = 0;
    bool otherPricing = false;
    QString note;
};

// One supplier in one of an account's preference groups (1-5); an account keeps a supplier in
// one group at most. supplierName is filled when read.
struct PrefGroupMember
{
    int companyId = 0;
    int group = 0;
    int supplierId = 0;
    QString supplierName;
};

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

// One advertisement: its picture id is its ad id. Slots 0-2 rotate through their ads in
// slotOrder; slot 3 keeps its one ad.
struct AdRow
{
    int adId = 0;
    int slot = 0;
    int slotOrder = 0;
    QString advertiser;
    bool hasLink = false; // clickable: it leads to its pages or its web link
    QString firstPage; // picture page names; empty when the ad has no pages
    QString secondPage;
    QString webLink;
};

struct TradeShowRow
{
    int showId = 0;
    QString name;
    QString city;
    QString state;
    QString startDate; // "m/d/y"
    QString endDate;
    int booths = 0;
};
