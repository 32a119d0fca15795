// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// A tracked order's detail and the user's alerts on it (docs/protocol.md). 1070 asks with the
// order id as a 4-byte little-endian integer (EncodeRecordId) and is answered with the record
// below, or an empty text for an order the account does not have; 1071 sets the alerts and is
// answered with a success byte.

struct OrderStatusEntry
{
    QByteArray timeStamp;
    QByteArray status;

    bool operator==(const OrderStatusEntry &) const = default;
};

// 1070's reply: thirteen fields, then a time stamp and a status per entry of the history,
// each followed by a tab.
struct OrderTrackDetail
{
    qint32 supplierId = 0;
    QByteArray supplierName;
    QByteArray customerNumber;
    QByteArray orderNumber;
    QByteArray poNumber;
    QByteArray shipDate;
    QByteArray carrier;
    QByteArray trackingNumber;
    QByteArray trackingLink; // may be empty
    bool alerts = false;
    QByteArray alertEmail;
    bool talkNow = false;
    QList<OrderStatusEntry> history;

    bool operator==(const OrderTrackDetail &) const = default;
};
inline constexpr int OrderTrackDetailFixedFields = 13;
QByteArray EncodeOrderTrackDetail(const OrderTrackDetail &detail);
// Nothing for a reply without its thirteen fields or a supplier id; the history holds the
// entries the count announces as far as the reply holds them whole (a negative count: none).
std::optional<OrderTrackDetail> DecodeOrderTrackDetail(QByteArrayView reply);

// 1071: order id, "1" alerts on or "0", the alert e-mail address, each followed by a tab.
struct OrderTrackAlerts
{
    qint32 orderId = 0;
    bool alerts = false;
    QByteArray email;

    bool operator==(const OrderTrackAlerts &) const = default;
};
QByteArray EncodeOrderTrackAlerts(const OrderTrackAlerts &alerts);
std::optional<OrderTrackAlerts> DecodeOrderTrackAlerts(QByteArrayView payload);

// An address the alerts can go to: one '@' with text before it, a dot inside the domain after
// it, no blanks, control bytes, commas, semicolons or angle brackets.
bool IsPlainEmailAddress(QByteArrayView address);
