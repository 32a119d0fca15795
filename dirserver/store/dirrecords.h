// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The rows every area reads, as plain values: the accounts and what the session start
// carries. Each area keeps its own rows beside its store. Texts are Unicode here; the
// handlers turn them into the wire's Windows-1252 bytes.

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
    // The account whose preference-group labels this one shows and may not change; 0: its own.
    int prefGroupLabelsFrom = 0;
    QStringList prefGroupLabels; // five: its own, or those of prefGroupLabelsFrom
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
    QString name; // "Canadian Dollars"
};

// The home-page lists, kept in one table by this name.
enum class HomeList { TopCategories, TopProducts, NewSuppliers, TradeShows };
