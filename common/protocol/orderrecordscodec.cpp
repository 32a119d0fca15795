// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/orderrecordscodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

namespace {

// Writes and reads the date-range lists of sent requests and tracked orders, the received mark,
// and the dates and code names that go with them. Both list requests begin with the same three
// fields, so rangeHead and decodeRangeHead serve them both. Both list replies put a count in field
// 0 and records of a fixed width behind it, which the decoders limit through wholeRecords to what
// has arrived. A request with an unsound date or number is refused as a whole, whereas a reply
// gives the rows it can.
QByteArray tabEnded(const QList<QByteArray> &fields)
{
    QByteArray out;
    for (const QByteArray &field : fields)
        out += TextFields::noTabs(field) + '\t';
    return out;
}

// How many whole records of width fields follow the count in field 0.
int wholeRecords(const TabRecord &record, int width)
{
    const int announced = record.integer(0);
    if (announced <= 0)
        return 0;
    // Taking the smaller number keeps the callers from reading past the end: with 3 records
    // announced, a width of 9 and 20 fields, (20 - 1) / 9 gives 2.
    return qMin(announced, (record.count() - 1) / width);
}

QString unknownCode(QStringView code)
{
    return QStringLiteral("Unknown (") + code + u')';
}

// Start date, end date and supplier number, each followed by a tab: how both list requests
// begin.
QByteArray rangeHead(const QDate &start, const QDate &end, qint32 supplierId)
{
    return tabEnded({ WireDate(start), WireDate(end), QByteArray::number(supplierId) });
}

struct RangeHead
{
    QDate start;
    QDate end;
    qint32 supplierId = 0;
};

// The range head from a request's first three fields; nothing unless all three are sound.
std::optional<RangeHead> decodeRangeHead(const QList<QByteArray> &f)
{
    // The caller must pass at least three fields.
    const QDate start = DateFromWire(f.at(0)), end = DateFromWire(f.at(1));
    const std::optional<int> supplier = TextFields::strictInt(f.at(2));
    // !supplier is true only for a number that could not be read; 0, which asks for all suppliers,
    // passes.
    if (!start.isValid() || !end.isValid() || !supplier)
        return std::nullopt;
    return RangeHead { start, end, *supplier };
}

} // namespace

// The century is lost here and DateFromWire adds 2000, so only dates from 2000 to 2099 come back
// unchanged. An invalid date gives an empty text.
QByteArray WireDate(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yy")).toLatin1();
}

QDate DateFromWire(QByteArrayView text)
{
    // The size is tested first because text[2] and text[5] need those bytes to exist.
    if (text.size() != 8 || text[2] != '/' || text[5] != '/')
        return {};
    // Reads two digits at a position. Testing each byte refuses the signs and blanks that a
    // general number parser may let through.
    const auto part = [&text](int at) -> std::optional<int> {
        const QByteArrayView digits = text.sliced(at, 2);
        if (digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9')
            return std::nullopt;
        return (digits[0] - '0') * 10 + (digits[1] - '0');
    };
    const auto month = part(0), day = part(3), year = part(6);
    if (!month || !day || !year)
        return {};
    // "02/30/27" has the right form but still gives an invalid date, so callers test isValid().
    return QDate(2000 + *year, *month, *day);
}

QByteArray EncodeRequestHistoryRequest(const RequestHistoryRequest &r)
{
    return WireFrame::textPayload(rangeHead(r.start, r.end, r.supplierId));
}

std::optional<RequestHistoryRequest> DecodeRequestHistoryRequest(QByteArrayView payload)
{
    const auto f = TextFields::splitTabEnded(payload, 3);
    const auto head = f ? decodeRangeHead(*f) : std::nullopt;
    if (!head)
        return std::nullopt;
    return RequestHistoryRequest { head->start, head->end, head->supplierId };
}

QByteArray EncodeRequestHistoryReply(const QList<RequestHistoryRow> &rows)
{
    // The count comes from the rows themselves, unlike in EncodeOrderTrackListReply. A field added
    // to the row below also needs a higher RequestHistoryFieldCount and a new index in the
    // decoder.
    QList<QByteArray> fields { QByteArray::number(rows.size()) };
    for (const RequestHistoryRow &r : rows)
        fields << QByteArray::number(r.requestId)
               << (r.received ? QByteArrayLiteral("1") : QByteArrayLiteral("0")) << r.submitted
               << r.status << r.deliveryMethod << r.destination << r.delivered
               << r.supplierNumber << r.supplierName;
    return WireFrame::textPayload(tabEnded(fields));
}

QList<RequestHistoryRow> DecodeRequestHistoryReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    const int n = wholeRecords(record, RequestHistoryFieldCount);
    QList<RequestHistoryRow> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Field 0 is the count, so the first request starts at field 1 and the second at field 10.
        const int at = RequestHistoryFieldCount * i + 1;
        const auto raw = [&](int k) { return record.raw(at + k).toByteArray(); };
        rows.append({ record.integer(at), record.flag(at + 1), raw(2), raw(3), raw(4), raw(5),
                      raw(6), raw(7), raw(8) });
    }
    return rows;
}

QByteArray EncodeReceivedMark(const ReceivedMark &mark)
{
    // Put together by hand because tabEnded would close it with a tab, which this command does not
    // have: "17", a tab and "1".
    const QByteArray text = QByteArray::number(mark.requestId)
        + (mark.received ? QByteArrayLiteral("\t1") : QByteArrayLiteral("\t0"));
    return WireFrame::textPayload(text);
}

std::optional<ReceivedMark> DecodeReceivedMark(QByteArrayView payload)
{
    const auto f = TextFields::split(payload, 2);
    if (!f)
        return std::nullopt;
    const std::optional<int> id = TextFields::strictInt(f->at(0));
    if (!id || (f->at(1) != "0" && f->at(1) != "1"))
        return std::nullopt;
    return ReceivedMark { *id, f->at(1) == "1" };
}

QByteArray EncodeOrderTrackListRequest(const OrderTrackListRequest &r)
{
    const QByteArray head = rangeHead(r.start, r.end, r.supplierId);
    // The customer number's tab and the zero byte stay inside the limit.
    const qsizetype room = qMax<qsizetype>(0, OrderTrackListPayloadLimit - head.size() - 2);
    // The two dates take 18 bytes with their tabs and a supplier number 0 takes 2 more, so 100 -
    // 20 - 2 leaves 78 bytes for the customer number.
    const QByteArray text = head + TextFields::noTabs(r.customerNumber).left(room) + '\t';
    return WireFrame::textPayload(text);
}

std::optional<OrderTrackListRequest> DecodeOrderTrackListRequest(QByteArrayView payload)
{
    const auto f = TextFields::splitTabEnded(payload, 4);
    const auto head = f ? decodeRangeHead(*f) : std::nullopt;
    if (!head)
        return std::nullopt;
    return OrderTrackListRequest { head->start, head->end, head->supplierId, f->at(3) };
}

// The reply does not say which width it uses. The decoder has to be given the same allSuppliers as
// the encoder, or the fields land in the wrong members.
int OrderTrackFieldCount(bool allSuppliers)
{
    return allSuppliers ? 7 : 5;
}

QByteArray EncodeOrderTrackListReply(const OrderTrackList &list, bool allSuppliers)
{
    // list.count is written as it stands instead of rows.size(), because a negative count has a
    // meaning of its own.
    QList<QByteArray> fields { QByteArray::number(list.count) };
    for (const OrderTrackRow &r : list.rows) {
        fields << QByteArray::number(r.orderId);
        if (allSuppliers)
            fields << r.supplierNumber << r.supplierName;
        fields << r.orderNumber << r.poNumber << r.status << r.timeStamp;
    }
    return WireFrame::textPayload(tabEnded(fields));
}

OrderTrackList DecodeOrderTrackListReply(QByteArrayView reply, bool allSuppliers)
{
    const TabRecord record(reply);
    const int width = OrderTrackFieldCount(allSuppliers);
    OrderTrackList list;
    // Kept as sent, so it can be negative or larger than the number of rows decoded below.
    list.count = record.integer(0);
    const int n = wholeRecords(record, width);
    list.rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        // at moves on with each field read, so the supplier's two fields shift the rest: the order
        // number is the record's fourth field with all suppliers and its second with one.
        int at = width * i + 1;
        OrderTrackRow r;
        r.orderId = record.integer(at++);
        if (allSuppliers) {
            r.supplierNumber = record.raw(at++).toByteArray();
            r.supplierName = record.raw(at++).toByteArray();
        }
        r.orderNumber = record.raw(at++).toByteArray();
        r.poNumber = record.raw(at++).toByteArray();
        r.status = record.raw(at++).toByteArray();
        r.timeStamp = record.raw(at).toByteArray();
        list.rows.append(r);
    }
    return list;
}

// The comparison is exact, case included: "w" gives "Unknown (w)".
QString RequestStatusText(QStringView code)
{
    if (code == u"W")
        return QStringLiteral("Pending");
    if (code == u"F")
        return QStringLiteral("Faxed");
    if (code == u"E")
        return QStringLiteral("Emailed");
    if (code == u"P")
        return QStringLiteral("Printed");
    if (code == u"N")
        return QStringLiteral("None");
    return unknownCode(code);
}

// The codes are a set of their own: L is known only here, and W, P and N only to
// RequestStatusText, so the two functions cannot stand in for each other.
QString DeliveryMethodText(QStringView code)
{
    if (code == u"E")
        return QStringLiteral("Email");
    if (code == u"F")
        return QStringLiteral("Fax");
    if (code == u"L")
        return QStringLiteral("Local");
    return unknownCode(code);
}
