// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// The session start reply: 91 tab-separated fields in Windows-1252, ended by the zero byte
// (docs/protocol.md lists them). The stand-in writes it with EncodeSessionStart and the client
// reads it with DecodeSessionStart; both take the field numbers from here.
struct SessionStartRecord
{
    enum Field : int {
        Subtype = 0,
        AccountNumber = 1,
        CompanyName = 2, // then contact, title, mail address, city, state, zip, country,
                         // phone, fax, e-mail: one field each, in this order
        Email = 12,
        FirstAd = 13, // per home-page slot: the ad id, then its link flag
        DistLogoId = 21,
        DistLogoLink = 22,
        FirstNews = 23, // per item: the text, then its link
        AlertText = 43,
        AlertLink = 44,
        AlertOnceADay = 45,
        ForceStayAlive = 46,
        TopCategoryNames = 47, // each list: its five names, then their five references
        TopCategoryNumbers = 52,
        TopProductNames = 57,
        TopProductCodes = 62,
        NewSupplierNames = 67,
        NewSupplierIds = 72,
        TradeShowNames = 77,
        TradeShowIds = 82,
        PrefGroupLabels = 87, // the five labels in one field, joined by '~'
        CurrencySymbol = 88,
        CurrencyFactor = 89, // '.' as decimal point, written with four decimals
        Features = 90,
        FieldCount = 91,
    };
    static constexpr int AdSlots = 4;
    static constexpr int NewsItems = 10;
    static constexpr int ListItems = 5;
    static constexpr int PrefGroups = 5;

    int subtype = 0;
    int accountNumber = 0;
    QString companyName, contact, title, mailAddress, mailCity, mailState, mailZip, mailCountry,
        phone, fax, email;
    std::array<int, AdSlots> adIds {};
    std::array<bool, AdSlots> adLinks {};
    int distLogoId = 0;
    QString distLogoLink;
    std::array<QString, NewsItems> newsTexts, newsLinks;
    QString alertText, alertLink;
    bool alertOnceADay = false;
    bool forceStayAlive = false;
    std::array<QString, ListItems> topCategoryNames;
    std::array<int, ListItems> topCategoryNumbers {};
    std::array<QString, ListItems> topProductNames, topProductCodes;
    std::array<QString, ListItems> newSupplierNames;
    std::array<int, ListItems> newSupplierIds {};
    std::array<QString, ListItems> tradeShowNames;
    std::array<int, ListItems> tradeShowIds {};
    std::array<QString, PrefGroups> prefGroupLabels;
    QString currencySymbol;
    double currencyFactor = 0;
    int features = 0;

    // After decoding: how many fields the reply carried. A shorter reply leaves the fields it
    // does not reach at their defaults; carries() tells them apart from sent empty values.
    int fieldsCarried = 0;
    bool carries(int field) const { return field < fieldsCarried; }

    bool operator==(const SessionStartRecord &) const = default;
};

// The reply body. Texts go out in Windows-1252; a tab, CR, LF or zero byte inside a text
// becomes a blank (it would shift every later field), and a '~' inside a preference group
// label becomes '-'.
QByteArray EncodeSessionStart(const SessionStartRecord &record);

// Reads a reply body up to its first zero byte; never reads past it, whatever it holds.
// Numbers follow the wire's rules: an integer is optional leading blanks, a sign and digits
// within 32 bits, a flag is the integer 1, the factor a '.' decimal; anything else reads as 0
// (false). The reply comes from the network and ends up in the settings and on the home page,
// so over-long texts are cut to what their field can sensibly hold: 16 bytes for the zip code
// and currency symbol; 64 for state, country, phone, fax, product codes and each preference
// group label; 255 for the other address fields and the list names; 2048 for links; 4096 for
// news texts; 8192 for the login alert.
SessionStartRecord DecodeSessionStart(QByteArrayView body);
