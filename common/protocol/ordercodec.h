// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The order form's requests to a supplier (docs/protocol.md): 1076 the user's bill-to data and
// ship-to default, 1019 an order or request with its lines. Texts are Windows-1252 bytes.

// An address block in the order of both commands: company, attention, address, address 2,
// city, state, zip/postal, country, phone, fax, e-mail.
inline constexpr int AddressBlockFields = 11;
using AddressBlock = std::array<QByteArray, AddressBlockFields>;
enum AddressField { AddrCompany, AddrAttention, AddrStreet, AddrStreet2, AddrCity, AddrState,
                    AddrZip, AddrCountry, AddrPhone, AddrFax, AddrEmail };

// Command 1076's reply: 25 fields; the third of each block (a title) is not read, field 24 is
// "R" for a residential ship-to address.
struct OrderDefaults
{
    AddressBlock billTo;
    AddressBlock shipTo; // an empty street: the bill-to address is used
    bool residential = false;

    bool operator==(const OrderDefaults &) const = default;
};
QByteArray EncodeOrderDefaults(const OrderDefaults &defaults);
// Nothing for a reply without the 24 fields through the ship-to e-mail.
std::optional<OrderDefaults> DecodeOrderDefaults(QByteArrayView reply);

// One line of an order: the type (1 catalog, 2 sample, 3 request for quote, 4 order) and the
// texts as typed.
struct OrderLine
{
    qint32 type = 2;
    QByteArray quantity;
    QByteArray itemNumber;
    QByteArray description;
    QByteArray color;
    QByteArray imprintColor;
    QByteArray price;

    bool operator==(const OrderLine &) const = default;
};
// How the form and the request's copy name a line's type: "Catalog", "Sample", "RFQ", "Order",
// else empty.
QString OrderLineTypeText(int type);

// A date in the short form month/day/year: month and day of one or two digits, a year of two
// (20yy) or four; an invalid date for anything else.
QDate ShortDateFromWire(QByteArrayView text);

inline constexpr int OrderHeaderFields = 38;
inline constexpr int OrderLineFields = 7;
// More lines than a supplier order sensibly holds is refused by the decoder.
inline constexpr int OrderLinesLimit = 500;

// Command 1019's payload: the header's 38 fields, the line count and seven fields per line,
// each followed by a tab, zero-terminated. A tab, zero byte, CR or LF typed in a field becomes
// a blank, except that the notes keep their line breaks; the need-in-hands date is the
// system's short date: the encoder writes "mm/dd/yy", the decoder takes ShortDateFromWire.
struct OrderRecord
{
    qint32 supplierId = 0;
    qint32 requestNumber = 0; // 0: a new order
    bool send = false; // false: stored only, for a copy
    qint32 productNumber = 0; // the product the form was opened for, 0 none
    AddressBlock billTo;
    AddressBlock shipTo;
    bool blindShip = false;
    bool residential = false;
    QByteArray poNumber;
    QByteArray salesperson;
    QByteArray shipVia;
    QByteArray shipAccount;
    bool needInHands = false;
    QDate needInHandsDate;
    QByteArray notes;
    char contactPreference = 'P'; // P phone, F fax, E e-mail
    bool callForCharges = false;
    bool deliveryConfirmation = false;
    QList<OrderLine> lines;

    bool operator==(const OrderRecord &) const = default;
};
QByteArray EncodeOrderRecord(const OrderRecord &order);
// Nothing unless the fields are exactly those of the count with sound numbers, flags, date
// and contact preference, and the count within OrderLinesLimit.
std::optional<OrderRecord> DecodeOrderRecord(QByteArrayView payload);

// Command 1019's reply: "1" and a message, then the request number, when accepted; another
// digit and the reason when refused.
struct OrderReply
{
    bool accepted = false;
    QByteArray message;
    qint32 requestNumber = 0;

    bool operator==(const OrderReply &) const = default;
};
QByteArray EncodeOrderReply(const OrderReply &reply);
// Nothing for an empty reply (no answer at all); an accepted one without a number is refused.
std::optional<OrderReply> DecodeOrderReply(QByteArrayView reply);
