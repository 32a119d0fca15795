// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QtGlobal>

// The client record (commands 1035 and 1036): 35 tab-separated fields, each followed by a tab,
// numbered from 0. A save sends the values of fields 3 to 34 (FirstSaved onward); the server
// keeps fields 0 to 2 itself.
namespace ClientField {
enum : int {
    Id = 0,
    // Field 1 is the server's own and not read by the client.
    Owner = 2, // the owner's login: only it may mark the client private
    FileAs = 3,
    Name = 4,
    Title = 5,
    Company = 6,
    Email = 7,
    Web = 8,
    Im = 9,
    AccountNumber = 10,
    BizPhone = 11,
    BizFax = 12,
    Mobile = 13,
    Home = 14,
    // The mailing and the shipping address, each as its AddressLines fields: address,
    // address 2, city, state, zip, country.
    MailAddress = 15,
    MailAddress2 = 16,
    MailCity = 17,
    MailState = 18,
    MailZip = 19,
    MailCountry = 20,
    ShipAddress = 21,
    ShipAddress2 = 22,
    ShipCity = 23,
    ShipState = 24,
    ShipZip = 25,
    ShipCountry = 26,
    Memo = 27, // may hold line breaks (CR LF)
    Private = 28, // "1" or "0"
    // The price adjustment: its readable description (empty when the client has none), then
    // type 0-6, percent, fixed amount and columns.
    PricingText = 29,
    AdjustType = 30,
    AdjustPercent = 31,
    AdjustFixed = 32,
    AdjustColumns = 33,
    TaxRate = 34,
    Count = 35,
};
inline constexpr int AddressLines = 6;
inline constexpr int FirstSaved = FileAs;
// The editor's save: fields 3 to 34.
inline constexpr int SaveValueCount = Count - FirstSaved;
// The address-book import's save ends after the fixed amount: the server keeps a client's
// adjustment columns and tax rate, and a new client has none.
inline constexpr int ImportValueCount = AdjustFixed + 1 - FirstSaved;

// Where a field stands in a save's list of values.
constexpr qsizetype ValueIndex(int field)
{
    return field - FirstSaved;
}
} // namespace ClientField
