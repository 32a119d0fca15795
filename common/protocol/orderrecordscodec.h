// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The requests and orders the user sent through the service and their tracking
// (docs/protocol.md): 1030 request history, 1061 received mark, 1062 a request's PDF copy (the
// request id as a 4-byte little-endian integer, a file reply), 1069 tracked orders. Dates on
// the wire are "mm/dd/yy"; a two-digit year is 20yy.

QByteArray WireDate(const QDate &date);
// An invalid date for anything but "mm/dd/yy".
QDate DateFromWire(QByteArrayView text);

// Command 1030: start date, end date, supplier number (0 all), each followed by a tab.
struct RequestHistoryRequest
{
    QDate start;
    QDate end;
    qint32 supplierId = 0;

    bool operator==(const RequestHistoryRequest &) const = default;
};
QByteArray EncodeRequestHistoryRequest(const RequestHistoryRequest &request);
std::optional<RequestHistoryRequest> DecodeRequestHistoryRequest(QByteArrayView payload);

// A request of 1030's reply: the count, then nine fields per request.
struct RequestHistoryRow
{
    qint32 requestId = 0;
    bool received = false;
    QByteArray submitted;
    QByteArray status; // W, F, E, P, N
    QByteArray deliveryMethod; // E, F, L
    QByteArray destination;
    QByteArray delivered;
    QByteArray supplierNumber;
    QByteArray supplierName;

    bool operator==(const RequestHistoryRow &) const = default;
};
inline constexpr int RequestHistoryFieldCount = 9;
QByteArray EncodeRequestHistoryReply(const QList<RequestHistoryRow> &rows);
// Only the requests whose nine fields are all present; a negative count is none.
QList<RequestHistoryRow> DecodeRequestHistoryReply(QByteArrayView reply);

// How the client's history and the request's copy name a request's status: "Pending",
// "Faxed", "Emailed", "Printed", "None", and "Unknown (c)" for any other code c.
QString RequestStatusText(QStringView code);
// The same for its delivery method: "Email", "Fax", "Local", else "Unknown (c)".
QString DeliveryMethodText(QStringView code);

// Command 1061: request id, tab, "1" received or "0", zero-terminated, no trailing tab.
struct ReceivedMark
{
    qint32 requestId = 0;
    bool received = false;

    bool operator==(const ReceivedMark &) const = default;
};
QByteArray EncodeReceivedMark(const ReceivedMark &mark);
std::optional<ReceivedMark> DecodeReceivedMark(QByteArrayView payload);

// Command 1069: start date, end date, supplier number (0 all), the user's customer number with
// that supplier, each followed by a tab; the whole payload, zero byte included, within 100
// bytes, so a longer customer number is cut to fit.
inline constexpr int OrderTrackListPayloadLimit = 100;
struct OrderTrackListRequest
{
    QDate start;
    QDate end;
    qint32 supplierId = 0;
    QByteArray customerNumber;

    bool operator==(const OrderTrackListRequest &) const = default;
};
QByteArray EncodeOrderTrackListRequest(const OrderTrackListRequest &request);
std::optional<OrderTrackListRequest> DecodeOrderTrackListRequest(QByteArrayView payload);

// An order of 1069's reply: seven fields when all suppliers were asked, five (without the
// supplier's number and name) for one.
struct OrderTrackRow
{
    qint32 orderId = 0;
    QByteArray supplierNumber;
    QByteArray supplierName;
    QByteArray orderNumber;
    QByteArray poNumber;
    QByteArray status;
    QByteArray timeStamp;

    bool operator==(const OrderTrackRow &) const = default;
};
// count below 0: the supplier has uploaded no tracking information.
struct OrderTrackList
{
    int count = 0;
    QList<OrderTrackRow> rows;

    bool operator==(const OrderTrackList &) const = default;
};
int OrderTrackFieldCount(bool allSuppliers);
QByteArray EncodeOrderTrackListReply(const OrderTrackList &list, bool allSuppliers);
// Only the orders whose fields are all present.
OrderTrackList DecodeOrderTrackListReply(QByteArrayView reply, bool allSuppliers);
