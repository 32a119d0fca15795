// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/recordstore.h"

#include "dirserver/store/dirstore.h"

#include <QLocale>
#include <QVariant>

namespace {

// Stores and reads supplier requests and tracked orders, turning database rows into plain
// structures and back. Times are kept as text with the year first and fixed widths, so comparing
// texts compares times and a range of days needs no conversion in SQL. A read whose query fails
// looks the same as one that finds nothing, while the writes report failure as false. The reads
// that fill structures join the suppliers for the name, so a row without its supplier is left out.
// Looking up or marking a single request goes by its id alone, so the caller has to compare the
// account.
const char kTimeFormat[] = "yyyy-MM-dd HH:mm";

QDateTime timeFrom(const QVariant &value)
{
    // The empty text stored for a request not yet delivered doesn't parse and gives an invalid
    // time, which is how the row says so.
    return QDateTime::fromString(value.toString(), QLatin1String(kTimeFormat));
}

QString dayText(const QDate &day)
{
    // The C locale keeps the digits plain whatever the system's language, as the comparison with
    // stored texts needs.
    return QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd"));
}

// The order is the one requestFrom reads by position, and a query that uses the list has to name
// its tables r and s.
const char kRequestColumns[]
    = "r.request_id, r.company_id, r.supplier_id, s.company_name, r.submitted, r.status,"
      " r.delivery, r.destination, r.delivered, r.received, r.items";

ServiceRequestRow requestFrom(const QSqlQuery &q)
{
    // Both the column positions and the order of the fields in ServiceRequestRow count here: a
    // field inserted in the structure shifts the values after it.
    return ServiceRequestRow {
        q.value(0).toInt(),   q.value(1).toInt(),      q.value(2).toInt(),    q.value(3).toString(),
        timeFrom(q.value(4)), q.value(5).toString(),   q.value(6).toString(), q.value(7).toString(),
        timeFrom(q.value(8)), q.value(9).toInt() != 0, q.value(10).toString()
    };
}

} // namespace

RecordStore::RecordStore(const DirStore &store)
    : m_store(store)
{ }

QString RecordStore::storedTime(const QDateTime &time)
{
    // Seconds are dropped, so two times within one minute are stored as equal texts.
    return time.isValid() ? QLocale::c().toString(time, QLatin1String(kTimeFormat)) : QString();
}

QByteArray RecordStore::wireTime(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    // Month, day and hour have no leading zeros and the clock has twelve hours: 16:05 is sent as
    // 4:05 PM and midnight as 12:00 AM. The C locale keeps AM and PM in English.
    return QLocale::c().toString(time, QStringLiteral("M/d/yyyy h:mm AP")).toLatin1();
}

bool RecordStore::insertRequest(const ServiceRequestRow &r) const
{
    // The caller chooses the request id, and one already in use makes the insert fail.
    // supplierName is not written, since it belongs to the suppliers table.
    return m_store.execPrepared(
        QStringLiteral("INSERT INTO service_requests (request_id, company_id, supplier_id,"
                       " submitted, status, delivery, destination, delivered, received, items)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { r.requestId, r.companyId, r.supplierId, storedTime(r.submitted),
          DirStore::textValue(r.status), DirStore::textValue(r.delivery),
          DirStore::textValue(r.destination), DirStore::textValue(storedTime(r.delivered)),
          int(r.received), DirStore::textValue(r.items) });
}

bool RecordStore::insertOrder(const TrackedOrderRow &o) const
{
    return m_store.execPrepared(
        QStringLiteral("INSERT INTO tracked_orders (order_id, company_id, supplier_id,"
                       " customer_number, order_number, po_number, status, time_stamp)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        { o.orderId, o.companyId, o.supplierId, DirStore::textValue(o.customerNumber),
          DirStore::textValue(o.orderNumber), DirStore::textValue(o.poNumber),
          DirStore::textValue(o.status), storedTime(o.timeStamp) });
}

QList<ServiceRequestRow> RecordStore::requests(int companyId, const QDate &start, const QDate &end,
                                               int supplierId) const
{
    // The submitted time starts with its day: a range of whole days is a range of texts.
    QString statement = QStringLiteral("SELECT %1 FROM service_requests r JOIN suppliers s"
                                       " ON s.supplier_id = r.supplier_id WHERE r.company_id = ?"
                                       " AND r.submitted >= ? AND r.submitted < ?")
                            .arg(QLatin1String(kRequestColumns));
    // The end is the day after the last one and is itself excluded. For the 1st to the 3rd the
    // limit is the 4th: 23:59 on the 3rd sorts before it and passes, while 00:00 on the 4th is
    // longer than the bare day, sorts after it and stays out.
    QVariantList values { companyId, dayText(start), dayText(end.addDays(1)) };
    // Supplier 0 means no filter. The condition and its value are added together, so that the
    // placeholders and the bound values keep the same number and order.
    if (supplierId != 0) {
        statement += QStringLiteral(" AND r.supplier_id = ?");
        values.append(supplierId);
    }
    // The id settles the order of requests submitted within the same minute.
    QSqlQuery q
        = m_store.prepare(statement + QStringLiteral(" ORDER BY r.submitted, r.request_id"));
    for (const QVariant &value : values)
        q.addBindValue(value);
    QList<ServiceRequestRow> rows;
    if (DirStore::exec(q)) {
        while (q.next())
            rows.append(requestFrom(q));
    }
    return rows;
}

std::optional<ServiceRequestRow> RecordStore::request(int requestId) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT %1 FROM service_requests r JOIN"
                                                 " suppliers s ON s.supplier_id = r.supplier_id"
                                                 " WHERE r.request_id = ?")
                                      .arg(QLatin1String(kRequestColumns)));
    q.addBindValue(requestId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    return requestFrom(q);
}

bool RecordStore::setReceived(int requestId, bool received) const
{
    // In SQL an UPDATE that matches no row is not an error, so a true result doesn't prove that
    // the request exists.
    return m_store.execPrepared(
        QStringLiteral("UPDATE service_requests SET received = ? WHERE request_id = ?"),
        { int(received), requestId });
}

bool RecordStore::hasTracking(int supplierId) const
{
    // Asks about the supplier's orders for any account, so a true result doesn't mean that a
    // particular account has orders there. One row is enough to answer.
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT 1 FROM tracked_orders WHERE supplier_id = ? LIMIT 1"));
    q.addBindValue(supplierId);
    return DirStore::exec(q) && q.next();
}

QString RecordStore::customerNumber(int companyId, int supplierId) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT customer_number FROM own_supplier_info"
                                                 " WHERE company_id = ? AND supplier_id = ?"));
    q.addBindValue(companyId);
    q.addBindValue(supplierId);
    // An empty result can mean no record of the supplier, a record with a blank number or a failed
    // query.
    return DirStore::exec(q) && q.next() ? q.value(0).toString() : QString();
}

// Expects a query with its values bound but not yet run. Both callers select the same nine columns
// in the same order, with the supplier name at 3 and the time at 8; a change in one has to be made
// in the other and here.
QList<TrackedOrderRow> RecordStore::readOrders(QSqlQuery &q) const
{
    QList<TrackedOrderRow> rows;
    if (!DirStore::exec(q))
        return rows;
    while (q.next()) {
        rows.append({ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                      q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                      q.value(6).toString(), q.value(7).toString(), timeFrom(q.value(8)) });
    }
    return rows;
}

QList<TrackedOrderRow> RecordStore::orders(int companyId, int supplierId,
                                           const QString &customerNumber, const QDate &start,
                                           const QDate &end) const
{
    // The account is tested along with the customer number, because two accounts can hold the same
    // number with a supplier.
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "SELECT o.order_id, o.company_id, o.supplier_id, s.company_name, o.customer_number,"
        " o.order_number, o.po_number, o.status, o.time_stamp FROM tracked_orders o"
        " JOIN suppliers s ON s.supplier_id = o.supplier_id WHERE o.company_id = ?"
        " AND o.supplier_id = ? AND o.customer_number = ?"
        " AND o.time_stamp >= ? AND o.time_stamp < ? ORDER BY o.time_stamp, o.order_id"));
    for (const QVariant &value :
         { QVariant(companyId), QVariant(supplierId), QVariant(customerNumber),
           QVariant(dayText(start)), QVariant(dayText(end.addDays(1))) })
        q.addBindValue(value);
    return readOrders(q);
}

QList<TrackedOrderRow> RecordStore::ordersOfAccount(int companyId, const QDate &start,
                                                    const QDate &end) const
{
    // Starting from the account's own supplier records covers its suppliers in one query. An order
    // shows only while the record keeps the number it was uploaded under: if demo replaced
    // C-10442, its five sample orders would drop out. Blank numbers are excluded, so that a record
    // without one doesn't match orders stored without one.
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "SELECT o.order_id, o.company_id, o.supplier_id, s.company_name, o.customer_number,"
        " o.order_number, o.po_number, o.status, o.time_stamp FROM own_supplier_info i"
        " JOIN tracked_orders o ON o.company_id = i.company_id"
        " AND o.supplier_id = i.supplier_id AND o.customer_number = i.customer_number"
        " JOIN suppliers s ON s.supplier_id = o.supplier_id"
        " WHERE i.company_id = ? AND i.customer_number <> ''"
        " AND o.time_stamp >= ? AND o.time_stamp < ? ORDER BY o.time_stamp, o.order_id"));
    for (const QVariant &value :
         { QVariant(companyId), QVariant(dayText(start)), QVariant(dayText(end.addDays(1))) })
        q.addBindValue(value);
    return readOrders(q);
}
