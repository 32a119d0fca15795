// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/ordertrackcodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

namespace {

// Writes and reads the detail of one tracked order and the setting for its e-mail alerts, and
// tests the form of an e-mail address. The detail starts with fixed fields and ends with pairs of
// time stamp and status, whose number stands just before them. Its decoder puts up with a history
// that was cut short, while the decoder of the alert setting refuses a wrong number of fields.
QByteArray tabEnded(const QList<QByteArray> &fields)
{
    QByteArray out;
    for (const QByteArray &field : fields)
        out += TextFields::noTabs(field) + '\t';
    return out;
}

QByteArray flag(bool on)
{
    return on ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

} // namespace

QByteArray EncodeOrderTrackDetail(const OrderTrackDetail &d)
{
    // The decoder reads these by index, 0 to 12, so a field added here moves its indexes and
    // OrderTrackDetailFixedFields too.
    QList<QByteArray> fields { QByteArray::number(d.supplierId),
                               d.supplierName,
                               d.customerNumber,
                               d.orderNumber,
                               d.poNumber,
                               d.shipDate,
                               d.carrier,
                               d.trackingNumber,
                               d.trackingLink,
                               flag(d.alerts),
                               d.alertEmail,
                               flag(d.talkNow),
                               QByteArray::number(d.history.size()) };
    for (const OrderStatusEntry &e : d.history)
        fields << e.timeStamp << e.status;
    return WireFrame::textPayload(tabEnded(fields));
}

std::optional<OrderTrackDetail> DecodeOrderTrackDetail(QByteArrayView reply)
{
    const TabRecord record(reply);
    // A supplier id of 0 or less counts as no detail at all.
    if (record.count() < OrderTrackDetailFixedFields || record.integer(0) <= 0)
        return std::nullopt;
    OrderTrackDetail d;
    d.supplierId = record.integer(0);
    const auto raw = [&record](int n) { return record.raw(n).toByteArray(); };
    d.supplierName = raw(1);
    d.customerNumber = raw(2);
    d.orderNumber = raw(3);
    d.poNumber = raw(4);
    d.shipDate = raw(5);
    d.carrier = raw(6);
    d.trackingNumber = raw(7);
    d.trackingLink = raw(8);
    d.alerts = record.flag(9);
    d.alertEmail = raw(10);
    d.talkNow = record.flag(11);
    const int announced = record.integer(12);
    // The size check above keeps this from going negative. The division drops a time stamp that
    // has no status: 5 remaining fields hold 2 entries.
    const int whole = (record.count() - OrderTrackDetailFixedFields) / 2;
    const int n = announced <= 0 ? 0 : qMin(announced, whole);
    d.history.reserve(n);
    for (int k = 0; k < n; ++k) {
        const int at = OrderTrackDetailFixedFields + 2 * k;
        d.history.append({ raw(at), raw(at + 1) });
    }
    return d;
}

QByteArray EncodeOrderTrackAlerts(const OrderTrackAlerts &a)
{
    return WireFrame::textPayload(
        tabEnded({ QByteArray::number(a.orderId), flag(a.alerts), a.email }));
}

std::optional<OrderTrackAlerts> DecodeOrderTrackAlerts(QByteArrayView payload)
{
    // The closing tab makes a fourth, empty piece after the id, the flag and the address.
    const auto f = TextFields::split(payload, 4);
    if (!f || !f->at(3).isEmpty())
        return std::nullopt;
    const std::optional<int> id = TextFields::strictInt(f->at(0));
    const std::optional<bool> on = TextFields::strictFlag(f->at(1));
    // !on means that the flag could not be read; alerts switched off pass.
    if (!id || !on)
        return std::nullopt;
    return OrderTrackAlerts { *id, *on, f->at(2) };
}

bool IsPlainEmailAddress(QByteArrayView address)
{
    const qsizetype at = address.indexOf('@');
    // at is -1 without an "@" and 0 with nothing before it; the second search refuses another "@".
    if (at <= 0 || address.indexOf('@', at + 1) >= 0)
        return false;
    const QByteArrayView domain = address.sliced(at + 1);
    const qsizetype dot = domain.indexOf('.');
    // The domain "b.c" passes, while "b", ".c" and "b.c." do not.
    if (dot <= 0 || domain.endsWith('.'))
        return false;
    for (const char c : address) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused like control characters. The punctuation is refused because it belongs to
        // address lists and to names written around an address.
        if (uchar(c) <= ' ' || c == ',' || c == ';' || c == '<' || c == '>' || c == 0x7f)
            return false;
    }
    return true;
}
