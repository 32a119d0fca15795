// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/supplierinfocodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

#include <QList>

using TextFields::noTabs;

namespace {

// Builds and parses the messages a user sends about a supplier, and the replies to some of them.
// Fields are known by position alone, so each encoder and its decoder must keep the same order.
// tabEnded() puts a tab after every field, as the supplier information and the replies need; the
// other messages have tabs only between fields. Request decoders return nullopt when the layout or
// a number does not fit, while reply decoders give a MessageReply whose ok is set only by the
// success mark.
QByteArray flagText(bool on)
{
    return on ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

// Fields each followed by a tab, as a zero-terminated text.
QByteArray tabEnded(const QList<QByteArray> &fields)
{
    QByteArray out;
    for (const QByteArray &field : fields)
        out += noTabs(field) + '\t';
    return WireFrame::textPayload(out);
}

// Both reply encoders end here and differ in the status they pass: "OK" or "ERR" for a save, "1"
// or "0" for a note.
QByteArray messageReply(const QByteArray &status, const MessageReply &reply)
{
    return tabEnded({ status, reply.message });
}

std::optional<qint32> decimal(QByteArrayView field)
{
    return TextFields::strictInt(field);
}

} // namespace

QByteArray EncodeMySupplierInfo(const MySupplierInfo &i)
{
    return tabEnded({ i.supplier, i.contact, i.contactPhone, i.contactEmail, i.note,
                      QByteArray::number(i.prefGroup), i.catalogOnHand, i.catalogRule,
                      i.catalogAmount, i.customerNumber, flagText(i.excluded),
                      flagText(i.otherPricing), i.netRule, i.netAmount, i.pricingNote,
                      i.pricingDetail });
}

std::optional<MySupplierInfo> DecodeMySupplierInfo(QByteArrayView payload)
{
    // The tab after the sixteenth field makes a seventeenth, empty piece, hence the + 1. Text
    // after that last tab is refused.
    const auto fields = TextFields::split(payload, MySupplierInfoFieldCount + 1);
    if (!fields || !fields->last().isEmpty())
        return std::nullopt;
    const QList<QByteArray> &f = *fields;
    const std::optional<int> group = decimal(f[5]);
    if (!group)
        return std::nullopt;
    // The values are matched to the members by position, so adding or moving a member of
    // MySupplierInfo means changing this list and the encoder's together. A flag other than "1"
    // reads as false.
    return MySupplierInfo { f[0], f[1], f[2], f[3], f[4], *group, f[6], f[7], f[8], f[9],
                            f[10] == "1", f[11] == "1", f[12], f[13], f[14], f[15] };
}

QByteArray EncodeSaveReply(const MessageReply &reply)
{
    return messageReply(reply.ok ? QByteArrayLiteral("OK") : QByteArrayLiteral("ERR"), reply);
}

MessageReply DecodeSaveReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    return { record.raw(0) == "OK", record.raw(1).toByteArray() };
}

QByteArray EncodeNoteReply(const MessageReply &reply)
{
    return messageReply(flagText(reply.ok), reply);
}

MessageReply DecodeNoteReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    return { record.flag(0), record.raw(1).toByteArray() };
}

QByteArray EncodeProductsPreferredRequest(const ProductsPreferredRequest &request)
{
    // The decoder splits into exactly two fields, so a tab at the end would make a third and the
    // request would be refused.
    const QByteArray text
        = QByteArray::number(request.supplierId) + '\t' + flagText(request.notPreferred);
    return WireFrame::textPayload(text);
}

std::optional<ProductsPreferredRequest> DecodeProductsPreferredRequest(QByteArrayView payload)
{
    const auto fields = TextFields::split(payload, 2);
    if (!fields)
        return std::nullopt;
    const std::optional<int> id = decimal(fields->at(0));
    const QByteArray &which = fields->at(1);
    // Unlike the flags of the supplier information, a value other than "0" or "1" is refused here
    // and not read as false.
    if (!id || (which != "0" && which != "1"))
        return std::nullopt;
    return ProductsPreferredRequest { *id, which == "1" };
}

QByteArray EncodeOrderTrackingRequest(qint32 supplierId)
{
    return WireFrame::textPayload(QByteArray::number(supplierId));
}

std::optional<qint32> DecodeOrderTrackingRequest(QByteArrayView payload)
{
    // The temporary text lives until the end of the full return expression, long enough for
    // decimal() to read it through its view.
    return decimal(WireFrame::replyText(payload));
}

QByteArray EncodeSupplierNote(const SupplierNote &note)
{
    // No tab may follow the last field, so this uses join() and not tabEnded(), and the texts go
    // through noTabs() one by one.
    return TextFields::join({ QByteArray::number(note.supplierId), noTabs(note.supplierName),
                              noTabs(note.supplierEmail), noTabs(note.subject),
                              noTabs(note.message), flagText(note.notOnIM) });
}

std::optional<SupplierNote> DecodeSupplierNote(QByteArrayView payload)
{
    const auto fields = TextFields::split(payload, 6);
    if (!fields)
        return std::nullopt;
    const QList<QByteArray> &f = *fields;
    const std::optional<int> id = decimal(f[0]);
    // split() has already made sure of six fields, so f[5] exists.
    if (!id || (f[5] != "0" && f[5] != "1"))
        return std::nullopt;
    return SupplierNote { *id, f[1], f[2], f[3], f[4], f[5] == "1" };
}

QByteArray EncodeSupplierCorrection(qint32 supplierId, const QByteArray &subject,
                                    const QByteArray &message)
{
    QByteArray text = QByteArray::number(supplierId) + '\t';
    // The subject has no field of its own. Supplier 12, subject "Fax" and message "New number"
    // give "12\tRe: Fax\r\n\r\nNew number", and the decoder returns everything after the tab as
    // one text.
    if (!subject.isEmpty())
        text += "Re: " + noTabs(subject) + "\r\n\r\n";
    text += noTabs(message);
    return WireFrame::textPayload(text);
}

std::optional<SupplierCorrection> DecodeSupplierCorrection(QByteArrayView payload)
{
    const QByteArray text = WireFrame::replyText(payload);
    // Only the first tab separates; later ones would stay part of the text, which is why the
    // payload is not split into fields.
    const qsizetype tab = text.indexOf('\t');
    if (tab < 0)
        return std::nullopt;
    const std::optional<int> id = decimal(QByteArrayView(text).first(tab));
    if (!id)
        return std::nullopt;
    return SupplierCorrection { *id, text.mid(tab + 1) };
}
