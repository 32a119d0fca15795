// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/orderrecordhandlers.h"

#include "dirserver/areas/records/orderformhandlers.h"
#include "dirserver/areas/records/recordstore.h"
#include "dirserver/areas/records/requestcopypdf.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/protocol/dostime.h"
#include "common/protocol/orderrecordscodec.h"
#include "common/win1252codec.h"

#include <QTimeZone>

namespace {

// The whole reply of a command that only succeeds or fails: one byte, 1 or 0.
QByteArray successByte(bool ok)
{
    return QByteArray(1, ok ? '\1' : '\0');
}

QByteArray bytes(const QString &text)
{
    return Win1252Codec::fromUnicode(text);
}

// The time every file reply of the stand-in carries.
QDateTime fileTime()
{
    // Given in UTC so that the moment does not depend on the server's time zone.
    return QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
}

// The order id goes out as a number but the supplier id as decimal text, and the remaining text as
// Windows-1252 bytes. The values are positional and must follow the field order of OrderTrackRow.
OrderTrackRow wireRow(const TrackedOrderRow &o)
{
    return { o.orderId,
             QByteArray::number(o.supplierId),
             bytes(o.supplierName),
             bytes(o.orderNumber),
             bytes(o.poNumber),
             bytes(o.status),
             RecordStore::wireTime(o.timeStamp) };
}

} // namespace

OrderRecordHandlers::OrderRecordHandlers(ServerContext &context)
    : m_context(context)
{ }

// The reply registered with each command is the one its handler gives for a payload it cannot
// read: an empty history, a 0 byte, no bytes at all, or a tracking list with count -1.
void OrderRecordHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(Command::RequestHistory, Access::LoggedIn, EncodeRequestHistoryReply({}),
              [this](ClientConnection &c, const QByteArray &p) { return history(c, p); });
    table.add(Command::MarkRequestReceived, Access::LoggedIn, successByte(false),
              [this](ClientConnection &c, const QByteArray &p) { return markReceived(c, p); });
    table.add(
        Command::RequestCopyPdf, Access::LoggedIn, {},
        [this](ClientConnection &c, const QByteArray &p) { return copy(c, p); }, Payload::Fixed);
    table.add(Command::OrderTrackList, Access::LoggedIn,
              EncodeOrderTrackListReply({ -1, {} }, false),
              [this](ClientConnection &c, const QByteArray &p) { return tracking(c, p); });
}

// The account comes from the connection and never from the payload, so a login can list its own
// account's requests only. An unreadable payload or a negative supplier gives an empty history,
// not an error.
QByteArray OrderRecordHandlers::history(const ClientConnection &connection,
                                        const QByteArray &payload) const
{
    const std::optional<RequestHistoryRequest> request = DecodeRequestHistoryRequest(payload);
    if (!request || request->supplierId < 0)
        return EncodeRequestHistoryReply({});
    QList<RequestHistoryRow> rows;
    for (const ServiceRequestRow &r :
         RecordStore(m_context.store)
             .requests(connection.companyId(), request->start, request->end, request->supplierId)) {
        rows.append({ r.requestId, r.received, RecordStore::wireTime(r.submitted), bytes(r.status),
                      bytes(r.delivery), bytes(r.destination), RecordStore::wireTime(r.delivered),
                      QByteArray::number(r.supplierId), bytes(r.supplierName) });
    }
    return EncodeRequestHistoryReply(rows);
}

// Sets or clears the received mark of one of the account's own requests. An unknown number and
// another account's request both answer 0, so the reply does not show whether the number exists.
QByteArray OrderRecordHandlers::markReceived(const ClientConnection &connection,
                                             const QByteArray &payload) const
{
    const std::optional<ReceivedMark> mark = DecodeReceivedMark(payload);
    if (!mark)
        return successByte(false);
    const RecordStore records(m_context.store);
    const std::optional<ServiceRequestRow> request = records.request(mark->requestId);
    if (!request || request->companyId != connection.companyId())
        return successByte(false);
    // A request still pending has not been sent, so it cannot have arrived.
    if (mark->received && request->status == u"W")
        return successByte(false);
    // Only setting the mark is refused for a pending request; clearing it gets through to here.
    return successByte(records.setReceived(mark->requestId, mark->received));
}

// The reply is the PDF followed directly by the file time. When there is no copy to give it is
// empty, without even the time.
QByteArray OrderRecordHandlers::copy(const ClientConnection &connection,
                                     const QByteArray &payload) const
{
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    if (!id)
        return {};
    const std::optional<ServiceRequestRow> request = RecordStore(m_context.store).request(*id);
    // Another account's request is as unknown as a number that names none.
    if (!request || request->companyId != connection.companyId())
        return {};
    // storedOrder() does not check the account, so it must come after the ownership test above. It
    // gives nullopt for a request without a stored order, and the copy is then made with the
    // request's row alone.
    return RequestCopyPdf::make(*request, OrderFormHandlers::storedOrder(m_context.store, *id))
        + FileTimeBytes(fileTime());
}

// Supplier 0 asks for the account's orders with all suppliers, any other number for those with one
// supplier. In the reply, count -1 means that tracking is not to be had, while 0 means that it is
// but no order was found.
QByteArray OrderRecordHandlers::tracking(const ClientConnection &connection,
                                         const QByteArray &payload) const
{
    const std::optional<OrderTrackListRequest> request = DecodeOrderTrackListRequest(payload);
    if (!request || request->supplierId < 0)
        return EncodeOrderTrackListReply({ -1, {} }, false);
    const RecordStore records(m_context.store);
    const int account = connection.companyId();
    OrderTrackList list;
    // This branch needs neither the tracking check nor a customer number, since the rows are
    // selected by the connection's own account.
    if (request->supplierId == 0) {
        for (const TrackedOrderRow &o :
             records.ordersOfAccount(account, request->start, request->end))
            list.rows.append(wireRow(o));
        list.count = int(list.rows.size());
        return EncodeOrderTrackListReply(list, true);
    }
    if (!records.hasTracking(request->supplierId))
        return EncodeOrderTrackListReply({ -1, {} }, false);
    // Only the account's own orders, under the number it keeps for the supplier: a number typed
    // in the request, or copied from another distributor into the account's own record, never
    // shows another distributor's orders.
    const QString number = Win1252Codec::toUnicode(request->customerNumber);
    // The empty number is ruled out first, so that a blank in the request cannot match a blank on
    // record. A number that does not match is no error: the list stays empty and goes out with
    // count 0.
    if (!number.isEmpty() && number == records.customerNumber(account, request->supplierId)) {
        for (const TrackedOrderRow &o :
             records.orders(account, request->supplierId, number, request->start, request->end))
            list.rows.append(wireRow(o));
    }
    list.count = int(list.rows.size());
    return EncodeOrderTrackListReply(list, false);
}
