// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/ordertrackhandlers.h"

#include "dirserver/areas/records/recordstore.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/ordertrackcodec.h"
#include "common/win1252codec.h"

#include <QVariant>

namespace {

// Answers two commands about a single tracked order: one reads its shipping data, history and
// alert settings, the other stores the alert settings. Both first decode the payload and then
// check through ownsOrder that the connection's account placed the order, before they touch its
// details. A refusal or a failed query gives empty bytes when reading and a zero byte when
// storing. Texts are Unicode in the database and Windows-1252 on the wire, so they are converted
// on the way out and back. populate fills the same two tables with samples, and the orders they
// refer to have to be inserted before it runs.
QByteArray successByte(bool ok)
{
    // The constructor with a count keeps the zero as a real byte. Built from the string "\0" the
    // array would be empty, which is a different answer.
    return QByteArray(1, ok ? '\1' : '\0');
}

QByteArray bytes(const QVariant &value)
{
    // A NULL column, as the LEFT JOIN in detail gives for an order without a details row, turns
    // into an empty string here and so into empty bytes.
    return Win1252Codec::fromUnicode(value.toString());
}

QDateTime daysAgo(int days, int hour, int minute)
{
    // Counts calendar days back in local time: daysAgo(3, 16, 5) run on the 10th is the 7th at
    // 16:05.
    return QDateTime(QDate::currentDate().addDays(-days), QTime(hour, minute));
}

// Whether the account placed the order. A customer number says nothing about that: another
// company can enter any number in its own record of the supplier.
bool ownsOrder(const DirStore &store, int companyId, int orderId)
{
    // An order of another account and an id that names no order both give no row, so the callers
    // answer them alike. A failed query also counts as not owned.
    QSqlQuery q = store.prepare(
        QStringLiteral("SELECT 1 FROM tracked_orders WHERE order_id = ? AND company_id = ?"));
    q.addBindValue(orderId);
    q.addBindValue(companyId);
    return DirStore::exec(q) && q.next();
}

} // namespace

OrderTrackHandlers::OrderTrackHandlers(ServerContext &context)
    : m_context(context)
{ }

void OrderTrackHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    // The handlers capture this, so the object has to live as long as the table can call them. The
    // third argument is the answer the handler itself gives on failure: empty here, a zero byte
    // for the alerts.
    table.add(
        Command::OrderTrackDetail, Access::LoggedIn, {},
        [this](ClientConnection &c, const QByteArray &p) { return detail(c, p); }, Payload::Fixed);
    table.add(Command::OrderTrackAlerts, Access::LoggedIn, successByte(false),
              [this](ClientConnection &c, const QByteArray &p) { return alerts(c, p); });
}

QByteArray OrderTrackHandlers::detail(const ClientConnection &connection,
                                      const QByteArray &payload) const
{
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    const DirStore &store = m_context.store;
    // The order of the tests matters: *id may be read only once the payload is known to have
    // decoded.
    if (!id || !ownsOrder(store, connection.companyId(), *id))
        return {};
    // The values are read by position below, so a column added or moved here shifts the indexes.
    // The LEFT JOIN keeps an order that has no details row yet, while the inner join drops one
    // whose supplier is missing.
    QSqlQuery q = store.prepare(QStringLiteral(
        "SELECT o.supplier_id, s.company_name, o.customer_number, o.order_number, o.po_number,"
        " d.ship_date, d.carrier, d.tracking_number, d.tracking_link, d.alerts, d.alert_email,"
        " d.talk_now FROM tracked_orders o JOIN suppliers s ON s.supplier_id = o.supplier_id"
        " LEFT JOIN tracked_order_details d ON d.order_id = o.order_id WHERE o.order_id = ?"));
    q.addBindValue(*id);
    if (!DirStore::exec(q) || !q.next())
        return {};
    OrderTrackDetail d;
    d.supplierId = q.value(0).toInt();
    d.supplierName = bytes(q.value(1));
    d.customerNumber = bytes(q.value(2));
    d.orderNumber = bytes(q.value(3));
    d.poNumber = bytes(q.value(4));
    d.shipDate = bytes(q.value(5));
    d.carrier = bytes(q.value(6));
    d.trackingNumber = bytes(q.value(7));
    d.trackingLink = bytes(q.value(8));
    // Without a details row the value is NULL and toInt gives 0, so alerts read as off.
    d.alerts = q.value(9).toInt() != 0;
    d.alertEmail = bytes(q.value(10));
    d.talkNow = q.value(11).toInt() != 0;
    // Sorted by seq and not by time, because times are kept to the minute and two steps within one
    // minute would have no fixed order.
    QSqlQuery h = store.prepare(QStringLiteral(
        "SELECT time_stamp, status FROM tracked_order_history WHERE order_id = ? ORDER BY seq"));
    h.addBindValue(*id);
    // A failed history query drops the whole answer, so the client doesn't take a partial one for
    // an order without history.
    if (!DirStore::exec(h))
        return {};
    while (h.next()) {
        // The format has to match what RecordStore::storedTime writes. A text that doesn't parse
        // gives an invalid time, which wireTime sends as empty bytes; the entry and its status
        // stay.
        const QDateTime time
            = QDateTime::fromString(h.value(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm"));
        d.history.append({ RecordStore::wireTime(time), bytes(h.value(1)) });
    }
    return EncodeOrderTrackDetail(d);
}

QByteArray OrderTrackHandlers::alerts(const ClientConnection &connection,
                                      const QByteArray &payload) const
{
    const std::optional<OrderTrackAlerts> a = DecodeOrderTrackAlerts(payload);
    const DirStore &store = m_context.store;
    if (!a || !ownsOrder(store, connection.companyId(), a->orderId))
        return successByte(false);
    // Alerts need an address to go to; an address given must be a plain one.
    if ((a->alerts || !a->email.isEmpty()) && !IsPlainEmailAddress(a->email))
        return successByte(false);
    // The first setting creates the row, with empty shipping texts because those columns are NOT
    // NULL. Later ones change only the two alert columns: switching off order 9001's alerts with
    // an empty address clears the address but keeps its carrier, tracking number and talk_now.
    return successByte(store.execPrepared(
        QStringLiteral("INSERT INTO tracked_order_details (order_id, ship_date, carrier,"
                       " tracking_number, tracking_link, alerts, alert_email, talk_now)"
                       " VALUES (?, '', '', '', '', ?, ?, 0) ON CONFLICT(order_id) DO UPDATE"
                       " SET alerts = excluded.alerts, alert_email = excluded.alert_email"),
        { a->orderId, int(a->alerts), DirStore::textValue(Win1252Codec::toUnicode(a->email)) }));
}

bool OrderTrackHandlers::populate(const DirStore &store)
{
    // The pointers must not be null, since the loop below dereferences some of them; "" stands for
    // no value. link holds a short carrier key from which the loop builds the stored link.
    struct Detail
    {
        int orderId;
        const char *shipDate;
        const char *carrier;
        const char *tracking;
        const char *link;
        bool alerts;
        const char *email;
        bool talkNow;
        QList<QPair<QDateTime, const char *>> history;
    };
    const QString ups = QStringLiteral("https://track.ups-sample.example.com/track?num=");
    // The last step of each history repeats the status and time that RecordsSampler gives the same
    // order: 9001 ends 3 days ago at 16:05 with "Shipped - UPS Ground" in both. Change them
    // together, or the order list and the detail disagree.
    const Detail details[] = {
        { 9001, "", "UPS Ground", "1Z999AA10123456784", "ups", true, "demo@example.com", true,
          { { daysAgo(10, 9, 0), "Order received" },
            { daysAgo(8, 14, 30), "Proof approved" },
            { daysAgo(5, 11, 0), "In production" },
            { daysAgo(3, 16, 5), "Shipped - UPS Ground" } } },
        { 9002, "", "", "", "", false, "", false,
          { { daysAgo(12, 10, 0), "Order received" }, { daysAgo(9, 8, 30), "In production" } } },
        { 9003, "", "FedEx", "7712 3456 7890", "fedex", false, "", false,
          { { daysAgo(20, 9, 15), "Order received" },
            { daysAgo(16, 12, 0), "Proof approved" } } },
        { 9004, "", "UPS Ground", "1Z999AA10123456785", "ups", true, "orders@example.com", false,
          { { daysAgo(35, 9, 0), "Order received" },
            { daysAgo(33, 10, 0), "Proof approved" },
            { daysAgo(31, 11, 0), "In production" },
            { daysAgo(29, 15, 0), "Shipped - UPS Ground" },
            { daysAgo(27, 15, 45), "Delivered" } } },
        { 9005, "", "USPS", "9400 1000 0000 0000 0000 00", "usps", false, "", false,
          { { daysAgo(66, 9, 0), "Order received" },
            { daysAgo(63, 10, 0), "Shipped - USPS" },
            { daysAgo(60, 10, 0), "Delivered" } } },
        // Another distributor's order: demo never sees its detail.
        { 9006, "", "FedEx", "7712 0000 1111", "fedex", true, "buyer@other.example.com", false,
          { { daysAgo(6, 9, 0), "Order received" }, { daysAgo(4, 9, 0), "Shipped - FedEx" } } },
    };
    for (const Detail &d : details) {
        QString link;
        // The view compares the characters, not the pointers. A UPS number is appended as it
        // stands; other carriers lose their spaces, so "7712 3456 7890" ends the link as
        // 771234567890. With an empty key, as for 9002, the link stays empty.
        if (QByteArrayView(d.link) == "ups")
            link = ups + QLatin1String(d.tracking);
        else if (*d.link)
            link = QStringLiteral("https://track.%1-sample.example.com/?n=%2")
                       .arg(QLatin1String(d.link), QString::fromLatin1(d.tracking).remove(u' '));
        const QString shipped = d.history.size() > 2
            ? QLocale::c().toString(d.history[d.history.size() - 1].first.date(),
                                    QStringLiteral("M/d/yyyy"))
            : QString();
        if (!store.execPrepared(
                QStringLiteral("INSERT INTO tracked_order_details (order_id, ship_date, carrier,"
                               " tracking_number, tracking_link, alerts, alert_email, talk_now)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                { d.orderId, DirStore::textValue(*d.shipDate ? QString::fromLatin1(d.shipDate) : shipped),
                  DirStore::textValue(QString::fromLatin1(d.carrier)),
                  DirStore::textValue(QString::fromLatin1(d.tracking)), DirStore::textValue(link),
                  int(d.alerts), DirStore::textValue(QString::fromLatin1(d.email)),
                  int(d.talkNow) }))
            return false;
        // Starts again at 0 for each order, which the key (order_id, seq) allows. The four steps
        // of 9001 get 0 to 3, the order in which detail reads them back.
        int seq = 0;
        for (const auto &[time, status] : d.history) {
            if (!store.execPrepared(QStringLiteral("INSERT INTO tracked_order_history (order_id,"
                                                   " seq, time_stamp, status) VALUES (?, ?, ?, ?)"),
                                    { d.orderId, seq++, RecordStore::storedTime(time),
                                      DirStore::textValue(QString::fromLatin1(status)) }))
                return false;
        }
    }
    return true;
}
