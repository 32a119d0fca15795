// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/ordercodec.h"

#include "common/protocol/orderrecordscodec.h"
#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

namespace {

using TextFields::blanked;

// Turns the order form's data into the tab-separated payloads of its two commands and back, along
// with the dates and type names these need. Fields are known by position alone, so an encoder, its
// decoder and the field counts in the header have to change together. Texts pass through blanked
// before they are written, so that a typed tab cannot shift the fields after it. DecodeOrderRecord
// gives nothing for a single bad number, flag or date, while the two reply decoders check much
// less.
QByteArray flag(bool on)
{
    return on ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

// Adds the block in AddressField order, which is the order blockAt reads it in.
void appendBlock(QList<QByteArray> &fields, const AddressBlock &block)
{
    for (const QByteArray &field : block)
        fields.append(blanked(field));
}

// The caller must have made sure that fields reaches index at + 10; DecodeOrderRecord does so with
// its size check.
AddressBlock blockAt(const QList<QByteArray> &fields, int at)
{
    AddressBlock block;
    for (int i = 0; i < AddressBlockFields; ++i)
        block[i] = fields.at(at + i);
    return block;
}

} // namespace

// Checks the digits by hand and leaves the calendar to QDate, which is invalid for a month 13 or a
// February 30. "1/5/27" gives 5 January 2027.
QDate ShortDateFromWire(QByteArrayView text)
{
    // Month, day and year as digits between two slashes: "1/5/27", "01/05/27", "1/5/2027".
    const QList<QByteArray> parts = text.toByteArray().split('/');
    if (parts.size() != 3)
        return {};
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QByteArray &part = parts[i];
        const bool sized = i == 2 ? part.size() == 2 || part.size() == 4
                                  : part.size() == 1 || part.size() == 2;
        if (!sized)
            return {};
        for (const char c : part) {
            if (c < '0' || c > '9')
                return {};
            // At most four digits get here, so the number cannot overflow.
            numbers[i] = numbers[i] * 10 + (c - '0');
        }
    }
    const int year = parts[2].size() == 2 ? 2000 + numbers[2] : numbers[2];
    return QDate(year, numbers[0], numbers[1]);
}

// DecodeOrderRecord accepts any whole number as a type, so a decoded line can lead to the empty
// text.
QString OrderLineTypeText(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("Catalog");
    case 2:
        return QStringLiteral("Sample");
    case 3:
        return QStringLiteral("RFQ");
    case 4:
        return QStringLiteral("Order");
    }
    return QString();
}

QByteArray EncodeOrderDefaults(const OrderDefaults &d)
{
    QList<QByteArray> fields;
    for (const AddressBlock *block : { &d.billTo, &d.shipTo }) {
        // The empty third field holds the place of the title and pushes the rest of the block one
        // further: AddrStreet is 2 but goes out as the block's field 3.
        fields << blanked(block->at(AddrCompany)) << blanked(block->at(AddrAttention))
               << QByteArray();
        for (int i = AddrStreet; i < AddressBlockFields; ++i)
            fields << blanked(block->at(i));
    }
    fields << (d.residential ? QByteArrayLiteral("R") : QByteArray());
    return TextFields::join(fields);
}

std::optional<OrderDefaults> DecodeOrderDefaults(QByteArrayView reply)
{
    const TabRecord record(reply);
    // Two blocks of 12 make fields 0 to 23; the residential mark in field 24 is not demanded.
    if (record.count() < 2 * (AddressBlockFields + 1))
        return std::nullopt;
    OrderDefaults d;
    for (int b = 0; b < 2; ++b) {
        AddressBlock &block = b == 0 ? d.billTo : d.shipTo;
        // The blocks start at 0 and 12, so the ship-to e-mail is read from 12 + 10 + 1 = 23.
        const int at = b * (AddressBlockFields + 1);
        block[AddrCompany] = record.raw(at).toByteArray();
        block[AddrAttention] = record.raw(at + 1).toByteArray();
        for (int i = AddrStreet; i < AddressBlockFields; ++i)
            block[i] = record.raw(at + i + 1).toByteArray();
    }
    d.residential = record.raw(24) == "R";
    return d;
}

QByteArray EncodeOrderRecord(const OrderRecord &o)
{
    // This order fixes the indexes in DecodeOrderRecord: the leading numbers and the send flag at
    // 0 to 3, bill-to at 4 to 14, ship-to at 15 to 25, the rest of the header at 26 to 37 and the
    // line count at 38.
    QList<QByteArray> fields { QByteArray::number(o.supplierId),
                               QByteArray::number(o.requestNumber), flag(o.send),
                               QByteArray::number(o.productNumber) };
    appendBlock(fields, o.billTo);
    appendBlock(fields, o.shipTo);
    fields << flag(o.blindShip) << flag(o.residential) << blanked(o.poNumber)
           << blanked(o.salesperson) << blanked(o.shipVia) << blanked(o.shipAccount)
           << flag(o.needInHands)
           << (o.needInHandsDate.isValid() ? WireDate(o.needInHandsDate) : QByteArray())
           << blanked(o.notes, true) << QByteArray(1, o.contactPreference)
           << flag(o.callForCharges) << flag(o.deliveryConfirmation)
           << QByteArray::number(o.lines.size());
    for (const OrderLine &l : o.lines) {
        fields << QByteArray::number(l.type) << blanked(l.quantity) << blanked(l.itemNumber)
               << blanked(l.description) << blanked(l.color) << blanked(l.imprintColor)
               << blanked(l.price);
    }
    QByteArray text;
    for (const QByteArray &field : fields)
        text += field + '\t';
    return WireFrame::textPayload(text);
}

std::optional<OrderRecord> DecodeOrderRecord(QByteArrayView payload)
{
    const QList<QByteArray> f = WireFrame::replyText(payload).split('\t');
    // Every field ends with a tab: the text splits into one more, empty, piece.
    if (f.size() < OrderHeaderFields + 2 || !f.last().isEmpty())
        return std::nullopt;
    const std::optional<int> count = TextFields::strictInt(f.at(OrderHeaderFields));
    // The header, the count and the last empty piece make 40, plus seven for each line, so two
    // lines need exactly 54. The limit is tested before the multiplication, which a huge count
    // could otherwise overflow.
    if (!count || *count < 0 || *count > OrderLinesLimit
        || f.size() != OrderHeaderFields + 2 + *count * OrderLineFields)
        return std::nullopt;
    OrderRecord o;
    const auto supplier = TextFields::strictInt(f.at(0));
    const auto request = TextFields::strictInt(f.at(1));
    const auto send = TextFields::strictFlag(f.at(2));
    const auto product = TextFields::strictInt(f.at(3));
    const auto blind = TextFields::strictFlag(f.at(26));
    const auto residential = TextFields::strictFlag(f.at(27));
    const auto needInHands = TextFields::strictFlag(f.at(32));
    const auto call = TextFields::strictFlag(f.at(36));
    const auto confirm = TextFields::strictFlag(f.at(37));
    // These are optionals: "!" asks whether the field could be read, not whether it is 0 or false,
    // so a new order's request number 0 and a send flag of "0" both pass.
    if (!supplier || !request || !send || !product || !blind || !residential || !needInHands
        || !call || !confirm)
        return std::nullopt;
    const QByteArray &date = f.at(33);
    const QByteArray &contact = f.at(35);
    // An empty date passes, even when needInHands is set. The length of contact is tested before
    // at(0), which needs a byte to read.
    if ((!date.isEmpty() && !ShortDateFromWire(date).isValid()) || contact.size() != 1
        || !QByteArrayView("PFE").contains(contact.at(0)))
        return std::nullopt;
    o.supplierId = *supplier;
    o.requestNumber = *request;
    o.send = *send;
    o.productNumber = *product;
    o.billTo = blockAt(f, 4);
    o.shipTo = blockAt(f, 15);
    o.blindShip = *blind;
    o.residential = *residential;
    o.poNumber = f.at(28);
    o.salesperson = f.at(29);
    o.shipVia = f.at(30);
    o.shipAccount = f.at(31);
    o.needInHands = *needInHands;
    // An empty field gives an invalid date here, which the encoder writes as an empty field again.
    o.needInHandsDate = ShortDateFromWire(date);
    o.notes = f.at(34);
    o.contactPreference = contact.at(0);
    o.callForCharges = *call;
    o.deliveryConfirmation = *confirm;
    for (int i = 0; i < *count; ++i) {
        // The lines follow the count: the first starts at field 39, the second at 46.
        const int at = OrderHeaderFields + 1 + i * OrderLineFields;
        const auto type = TextFields::strictInt(f.at(at));
        if (!type)
            return std::nullopt;
        o.lines.append({ *type, f.at(at + 1), f.at(at + 2), f.at(at + 3), f.at(at + 4),
                         f.at(at + 5), f.at(at + 6) });
    }
    return o;
}

QByteArray EncodeOrderReply(const OrderReply &r)
{
    // The digit and the message share field 0 with no tab between them: "1Thanks", a tab and "512"
    // for an accepted request 512.
    QByteArray text = (r.accepted ? QByteArrayLiteral("1") : QByteArrayLiteral("0"))
        + blanked(r.message);
    if (r.accepted)
        text += '\t' + QByteArray::number(r.requestNumber);
    return WireFrame::textPayload(text);
}

std::optional<OrderReply> DecodeOrderReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    const QByteArrayView head = record.raw(0);
    if (head.isEmpty())
        return std::nullopt;
    OrderReply r;
    // head has at least one byte here, so the digit can be cut off. The message is kept even if
    // the reply then turns out as refused.
    r.message = head.sliced(1).toByteArray();
    r.requestNumber = record.integer(1);
    r.accepted = head.at(0) == '1' && r.requestNumber > 0;
    return r;
}
